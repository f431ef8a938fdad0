#include "documents/compare/TextComparison.h"

#include <algorithm>
#include <functional>

#include "utils/ParallelParts.h"

namespace {

// Below this many lines, a thread costs more than it saves.
constexpr std::size_t kLinesHashedApart = 10000;
constexpr std::size_t kRowsApart = 10000;
// Rows whose changed characters are marked: each takes some microseconds.
constexpr std::size_t kMarkedApart = 100;

// What a line is compared as, beyond trimming: blanks left out, letter case dropped.
QString comparedForm(const QString& shown, const TextComparison::Options& o)
{
    if (!o.lowerCase && !o.removeBlanks)
        return shown;
    QString t = shown;
    if (o.removeBlanks) {
        t.remove(QLatin1Char('\t'));
        t.remove(QLatin1Char(' '));
    }
    return o.lowerCase ? t.toLower() : t;
}

// A run of characters only one side has may stand anywhere among equal neighbours: "line
// fiv[e and mor]e" and "line five[ and more]" say the same. The engine's choice is moved right
// as far as the text allows, so that the run is read as the words added or removed.
std::vector<DiffChange> slidRuns(std::vector<DiffChange> changes)
{
    const auto value = [](const DiffChange& c) { return c.kind == DiffKind::Added ? c.value2 : c.value1; };
    const std::size_t n = changes.size();
    for (std::size_t i = 0; i < n;) {
        const DiffKind kind = changes[i].kind;
        if (kind != DiffKind::Added && kind != DiffKind::Deleted) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && changes[j].kind == kind)
            ++j;
        while (j < n && changes[j].kind == DiffKind::Unchanged && changes[j].value1 == value(changes[i])) {
            // The equal character after the run goes before it; the run's first goes last.
            std::rotate(changes.begin() + std::ptrdiff_t(i), changes.begin() + std::ptrdiff_t(j), changes.begin() + std::ptrdiff_t(j + 1));
            std::rotate(changes.begin() + std::ptrdiff_t(i + 1), changes.begin() + std::ptrdiff_t(i + 2),
                        changes.begin() + std::ptrdiff_t(j + 1));
            ++i;
            ++j;
        }
        i = j;
    }
    return changes;
}

} // namespace

TextComparison::TextComparison() : m_lines(std::make_unique<DiffEngine>())
{
    m_lines->setStopFlag(&m_cancelled);
}

void TextComparison::cancel()
{
    m_cancelled.store(true);
    m_lines->cancel();
}

QStringView TextComparison::shownLine(QStringView line, bool trim)
{
    return TextLines::trimmed(line, trim);
}

std::vector<DiffChange> TextComparison::characterChanges(const DiffEngine& engine)
{
    return slidRuns(engine.changes());
}

bool TextComparison::changedAsWholes(const std::vector<DiffChange>& changes, qsizetype leftLength, qsizetype rightLength)
{
    qsizetype shared = 0, runs = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].kind == DiffKind::Unchanged)
            ++shared;
        else if (i == 0 || changes[i - 1].kind == DiffKind::Unchanged)
            ++runs;
    }
    return runs > 2 && 2 * shared < std::max(leftLength, rightLength);
}

MarkedLines TextComparison::markCharacters(const DiffEngine& engine, const ComparisonMarkers& markers, const QString& left,
                                           const QString& right)
{
    MarkedLines m;
    const std::vector<DiffChange> changes = characterChanges(engine);
    if (changedAsWholes(changes, left.size(), right.size())) {
        m.left = markers.begin + left;
        m.right = markers.begin + right;
        m.spans.push_back({0, int(left.size()), 0, int(right.size())});
        return m;
    }
    // Each side's characters, a marker where its own characters go from unchanged to changed
    // or back; a run of changes is one span, whichever side has its characters.
    struct Side
    {
        QString& text;
        bool marked = false;
        int at = 0;
    };
    Side sides[2] = {{m.left}, {m.right}};
    const auto put = [&](Side& side, bool changed, std::int32_t value, int& spanLength) {
        if (changed != side.marked)
            side.text += changed ? markers.begin : markers.end;
        side.marked = changed;
        side.text += QChar(char16_t(value));
        ++side.at;
        if (changed)
            ++spanLength;
    };
    bool inSpan = false;
    for (const DiffChange& c : changes) {
        const bool changed = c.kind != DiffKind::Unchanged;
        if (changed && !inSpan)
            m.spans.push_back({sides[0].at, 0, sides[1].at, 0});
        inSpan = changed;
        int unused = 0;
        if (c.kind != DiffKind::Added)
            put(sides[0], changed, c.value1, changed ? m.spans.back().leftLength : unused);
        if (c.kind != DiffKind::Deleted)
            put(sides[1], changed, c.value2, changed ? m.spans.back().rightLength : unused);
    }
    return m;
}

QString TextComparison::withoutMarkers(QString text, const ComparisonMarkers& markers)
{
    if (!markers.begin.isEmpty())
        text.remove(markers.begin);
    if (!markers.end.isEmpty())
        text.remove(markers.end);
    return text;
}

bool TextComparison::run(const TextLines& left, const TextLines& right, const Options& options)
{
    // A cancel that came before the run counts: one comparison object serves one run.
    m_rows.clear();
    m_counts = {};
    m_error.clear();
    // The checksums of the lines as shown (UTF-8 bytes, so no two different lines hash alike
    // through a narrower code page), taken from a file's own bytes where they are UTF-8.
    // Both texts' lines are hashed as one row of work cut into parts side by side.
    std::vector<std::int32_t> sums[2];
    sums[0].resize(std::size_t(left.size()));
    sums[1].resize(std::size_t(right.size()));
    const std::size_t all = std::size_t(left.size() + right.size());
    const int parts = ParallelParts::count(all, kLinesHashedApart);
    ParallelParts::runRanges(all, parts, [&](int, std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; ++at) {
            const bool first = at < sums[0].size();
            const TextLines& lines = first ? left : right;
            const auto i = qsizetype(first ? at : at - sums[0].size());
            sums[first ? 0 : 1][std::size_t(i)] = std::int32_t(lines.checksum(i, options.trim, options.lowerCase, options.removeBlanks));
        }
    });
    if (m_cancelled.load())
        return false;
    // While the lines are aligned, the rows they need at least (one a line of the longer text)
    // are made on another core: their memory's first touch costs as much as a pass over them.
    m_rows.reserve(std::size_t(left.size() + right.size()));
    bool compared = false;
    ParallelParts::run(std::max(left.size(), right.size()) >= qsizetype(kRowsApart) ? 2 : 1, [&](int part) {
        if (part == 0)
            compared = m_lines->compareIntegers(sums[0], sums[1]);
        else
            m_rows.resize(std::size_t(std::max(left.size(), right.size())));
    });
    if (!compared) {
        m_rows.clear();
        m_error = m_lines->isCancelled() || m_cancelled.load() ? QString() : m_lines->errorText();
        return false;
    }
    // The rows hold no text: the page makes the text of a row when it shows it. Only the rows
    // whose two lines differ get their texts here, with the changed characters marked. The rows
    // are made in parts side by side, each part listing its differing rows in order.
    const std::vector<DiffChange>& changes = m_lines->changes();
    m_rows.resize(changes.size());
    const int rowParts = ParallelParts::count(changes.size(), kRowsApart);
    std::vector<std::vector<std::size_t>> differingOf(static_cast<std::size_t>(rowParts));
    std::vector<ComparisonCounts> countsOf(static_cast<std::size_t>(rowParts));
    ParallelParts::runRanges(changes.size(), rowParts, [&](int part, std::size_t from, std::size_t to) {
        std::vector<std::size_t>& differing = differingOf[std::size_t(part)];
        ComparisonCounts& counts = countsOf[std::size_t(part)];
        for (std::size_t at = from; at < to; ++at) {
            const DiffChange& c = changes[at];
            ComparisonRow& row = m_rows[at];
            row.kind = c.kind;
            row.left = c.kind != DiffKind::Added ? c.index1 : -1;
            row.right = c.kind != DiffKind::Deleted ? c.index2 : -1;
            // Equal checksums are confirmed by the texts themselves.
            if (row.kind == DiffKind::Unchanged && !left.sameShown(row.left, right, row.right, options.trim)) {
                differing.push_back(at);
                if (comparedForm(left.shown(row.left, options.trim), options)
                    != comparedForm(right.shown(row.right, options.trim), options))
                    row.kind = DiffKind::Modified;
            } else if (row.kind == DiffKind::Modified) {
                differing.push_back(at);
            }
            counts.add(row.kind);
        }
    });
    std::vector<std::size_t> differing;
    for (int part = 0; part < rowParts; ++part) {
        m_counts += countsOf[std::size_t(part)];
        differing.insert(differing.end(), differingOf[std::size_t(part)].begin(), differingOf[std::size_t(part)].end());
    }
    if (!m_counts.hasDifferences())
        return true;
    // The changed characters of every row whose two lines differ, in parts with an engine each.
    const int markParts = ParallelParts::count(differing.size(), kMarkedApart);
    ParallelParts::runRanges(differing.size(), markParts, [&](int, std::size_t from, std::size_t to) {
        DiffEngine chars;
        chars.setStopFlag(&m_cancelled);
        for (std::size_t i = from; i < to && !m_cancelled.load(); ++i) {
            ComparisonRow& row = m_rows[differing[i]];
            const QString leftShown = left.shown(row.left, options.trim);
            const QString rightShown = right.shown(row.right, options.trim);
            if (!chars.compareChars(leftShown, rightShown))
                continue; // cancelled, or a line too long for the engine stays unmarked
            row.marked = std::make_shared<MarkedLines>(markCharacters(chars, options.markers, leftShown, rightShown));
        }
    });
    return !m_cancelled.load();
}
