#include "documents/compare/TextComparison.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace {

// Below this many lines a side, a thread costs more than it saves.
constexpr qsizetype kLinesHashedApart = 20000;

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

TextComparison::TextComparison() : m_lines(std::make_unique<DiffEngine>()), m_chars(std::make_unique<DiffEngine>())
{
    m_lines->setStopFlag(&m_cancelled);
    m_chars->setStopFlag(&m_cancelled);
}

void TextComparison::cancel()
{
    m_cancelled.store(true);
    m_lines->cancel();
    m_chars->cancel();
}

QStringView TextComparison::shownLine(QStringView line, bool trim)
{
    return TextLines::trimmed(line, trim);
}

void TextComparison::markCharacters(const DiffEngine& engine, const ComparisonMarkers& markers, QString& left, QString& right)
{
    left.clear();
    right.clear();
    DiffKind previous = DiffKind::Unchanged;
    for (const DiffChange& c : slidRuns(engine.changes())) {
        if (c.kind != previous) {
            const QString& marker = c.kind == DiffKind::Unchanged ? markers.end : markers.begin;
            left += marker;
            right += marker;
            previous = c.kind;
        }
        left += c.kind == DiffKind::Added ? QChar(u' ') : QChar(char16_t(c.value1));
        right += c.kind == DiffKind::Deleted ? QChar(u' ') : QChar(char16_t(c.value2));
    }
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
    std::vector<std::int32_t> sums[2];
    const auto hash = [&options](const TextLines& lines, std::vector<std::int32_t>& out) {
        out.resize(std::size_t(lines.size()));
        for (qsizetype i = 0; i < lines.size(); ++i)
            out[std::size_t(i)] = std::int32_t(lines.checksum(i, options.trim, options.lowerCase, options.removeBlanks));
    };
    // Big texts are hashed side by side, the left one on a thread of its own.
    if (std::min(left.size(), right.size()) >= kLinesHashedApart) {
        std::thread leftSide(hash, std::cref(left), std::ref(sums[0]));
        hash(right, sums[1]);
        leftSide.join();
    } else {
        hash(left, sums[0]);
        hash(right, sums[1]);
    }
    if (m_cancelled.load())
        return false;
    if (!m_lines->compareIntegers(sums[0], sums[1])) {
        m_error = m_lines->isCancelled() || m_cancelled.load() ? QString() : m_lines->errorText();
        return false;
    }
    // The rows hold no text: the page makes the text of a row when it shows it. Only the rows
    // whose two lines differ get their texts here, with the changed characters marked.
    std::vector<std::size_t> differing;
    m_rows.reserve(std::size_t(m_lines->changeCount()));
    for (const DiffChange& c : m_lines->changes()) {
        ComparisonRow row;
        row.kind = c.kind;
        row.left = c.kind != DiffKind::Added ? c.index1 : -1;
        row.right = c.kind != DiffKind::Deleted ? c.index2 : -1;
        // Equal checksums are confirmed by the texts themselves.
        if (row.kind == DiffKind::Unchanged && !left.sameShown(row.left, right, row.right, options.trim)) {
            differing.push_back(m_rows.size());
            if (comparedForm(left.shown(row.left, options.trim), options) != comparedForm(right.shown(row.right, options.trim), options))
                row.kind = DiffKind::Modified;
        } else if (row.kind == DiffKind::Modified) {
            differing.push_back(m_rows.size());
        }
        switch (row.kind) {
        case DiffKind::Unchanged:
            ++m_counts.unchanged;
            break;
        case DiffKind::Added:
            ++m_counts.added;
            break;
        case DiffKind::Deleted:
            ++m_counts.deleted;
            break;
        case DiffKind::Modified:
            ++m_counts.modified;
            break;
        }
        m_rows.push_back(row);
    }
    if (!m_counts.hasDifferences())
        return true;
    // The changed characters of every row whose two lines differ.
    int done = 0;
    for (const std::size_t at : differing) {
        ComparisonRow& row = m_rows[at];
        if ((++done & 0xFF) == 0 && m_cancelled.load())
            return false;
        const QString leftShown = left.shown(row.left, options.trim);
        const QString rightShown = right.shown(row.right, options.trim);
        if (!m_chars->compareChars(leftShown, rightShown)) {
            if (m_cancelled.load())
                return false;
            continue; // a line too long for the engine stays unmarked
        }
        auto marked = std::make_shared<MarkedLines>();
        markCharacters(*m_chars, options.markers, marked->left, marked->right);
        row.marked = std::move(marked);
    }
    m_chars->clear();
    return !m_cancelled.load();
}
