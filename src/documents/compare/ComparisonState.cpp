/*
 * Holds both sides' lines and the rows that pair them, and answers what the grid, the commands and
 * the messages need to know about them. Loading a side pairs the lines by position; a comparison
 * result then replaces the rows, whose indexes point into the stored lines, and later queries go
 * through these rows. Loading again discards the result, so a result belongs to the lines that
 * were set before it. Taking a line over changes nothing here: it yields a description of the edit
 * for the caller to apply.
 */
#include "documents/compare/ComparisonState.h"

#include <algorithm>

#include "core/TextFormat.h"
#include "utils/TextPlaces.h"

void ComparisonState::setLines(ComparisonSide s, const TextLines& lines, bool endsWithLineEnd, const QString& lineEnds)
{
    ComparisonSideState& side = m_sides[int(s)];
    side.lines = lines;
    side.endsWithLineEnd = endsWithLineEnd;
    side.lineEnds = lineEnds;
    side.loaded = true;
    // The grid shows the loaded lines again, row k holding line k of each side; the rows take
    // their texts from the lines when shown (rowText).
    const ComparisonSideState& l = m_sides[0];
    const ComparisonSideState& r = m_sides[1];
    const int count = int(std::max(l.lines.size(), r.lines.size()));
    // With 3 lines on the left and 5 on the right there are five rows; rows 3 and 4 get a right
    // index only, and their left one keeps its default.
    m_rows.assign(std::size_t(count), ComparisonRow{});
    for (int k = 0; k < count; ++k) {
        ComparisonRow& row = m_rows[std::size_t(k)];
        if (k < l.lines.size())
            row.left = k;
        if (k < r.lines.size())
            row.right = k;
    }
    m_counts = {};
    // From here on rowText reads the loaded lines directly and changedSpans returns nothing, until
    // setResult is called.
    m_compared = false;
}

void ComparisonState::setResult(std::vector<ComparisonRow> rows, const ComparisonCounts& counts, bool trimmed)
{
    // The rows are not checked against the stored lines: they must come from a comparison of
    // exactly the texts held now, or their indexes point at other lines.
    m_rows = std::move(rows);
    m_counts = counts;
    m_compared = true;
    // Kept because rowText and takeOver must cut lines the same way the comparison did.
    m_trimmed = trimmed;
}

QString ComparisonState::lineCounts() const
{
    // A side not loaded leaves its half empty, which tells it from a loaded side without lines:
    // "12|" against "12|0".
    const auto part = [](const ComparisonSideState& s) { return s.loaded ? QString::number(s.lines.size()) : QString(); };
    return part(m_sides[0]) + QLatin1Char('|') + part(m_sides[1]);
}

QString ComparisonState::summary(const QString& format) const
{
    // The order of the values is fixed by the format's places: unchanged, modified, added,
    // deleted.
    return fillPlaces(format,
                      {QString::number(m_counts.unchanged), QString::number(m_counts.modified), QString::number(m_counts.added),
                       QString::number(m_counts.deleted)});
}

// The given row itself is not looked at, and the search does not wrap round. Row -1 searching
// forward starts at the first row, and a row past the end searching backward starts at the last;
// -1 means there is no further difference.
int ComparisonState::nextDifference(int row, bool forward) const
{
    const int n = rowCount();
    if (forward) {
        for (int r = std::max(row + 1, 0); r < n; ++r)
            if (m_rows[std::size_t(r)].kind != DiffKind::Unchanged)
                return r;
    } else {
        for (int r = std::min(row - 1, n - 1); r >= 0; --r)
            if (m_rows[std::size_t(r)].kind != DiffKind::Unchanged)
                return r;
    }
    return -1;
}

namespace {

int indexOf(const ComparisonRow& row, ComparisonSide s)
{
    return s == ComparisonSide::Left ? row.left : row.right;
}

} // namespace

int ComparisonState::lineNumberAt(int row, ComparisonSide s) const
{
    // A row without a line on this side takes the number of the nearest line above. If the left
    // indexes are 0, 1, none, none, row 3 gives 2. With nothing above, the result is -1.
    for (int r = std::min(row, rowCount() - 1); r >= 0; --r)
        if (const int i = indexOf(m_rows[std::size_t(r)], s); i >= 0)
            return i + 1;
    return -1;
}

std::vector<ChangedSpan> ComparisonState::changedSpans(int row) const
{
    if (!m_compared || row < 0 || row >= rowCount() || !m_rows[std::size_t(row)].marked)
        return {};
    return m_rows[std::size_t(row)].marked->spans;
}

QString ComparisonState::rowText(int row, ComparisonSide s) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    if (!m_compared)
        return loadedLine(row, s);
    const ComparisonRow& r = m_rows[std::size_t(row)];
    // A marked row carries its own prepared text for both sides, with the markers in it; other
    // rows are read from the stored lines.
    if (r.marked)
        return s == ComparisonSide::Left ? r.marked->left : r.marked->right;
    const int i = indexOf(r, s);
    return i < 0 ? QString() : m_sides[int(s)].lines.shown(i, m_trimmed);
}

// Gives the line without the trimming that rowText applies, so copied and taken-over text starts
// from what was loaded.
QString ComparisonState::loadedLine(int row, ComparisonSide s) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const int i = indexOf(m_rows[std::size_t(row)], s);
    return m_sides[int(s)].lines.value(i);
}

QString ComparisonState::copyText(QList<int> rows, ComparisonSide s) const
{
    // A selection can name rows in any order and more than once: 5, 2, 5 becomes 2, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList lines;
    // A row where this side has no line is skipped, so the gap does not turn into an empty line in
    // the copied text. An empty line that does exist is kept.
    for (int r : rows)
        if (r >= 0 && r < rowCount() && indexOf(m_rows[std::size_t(r)], s) >= 0)
            lines << loadedLine(r, s);
    return lines.join(crlf());
}

namespace {

// The blanks (characters below code 33) before and after a line's text.
void blanksAround(const QString& line, qsizetype& lead, qsizetype& trail)
{
    lead = 0;
    while (lead < line.size() && line[lead].unicode() < 33)
        ++lead;
    trail = 0;
    // Blanks already counted in front are left out here, so a line of three blanks gives lead 3
    // and trail 0 and the two parts cannot overlap.
    while (trail < line.size() - lead && line[line.size() - 1 - trail].unicode() < 33)
        ++trail;
}

} // namespace

// The result has one of three forms: insert when the target lacks the line, remove when the source
// lacks it, replace when both have it. A replacement is the source's whole line, or with a
// selection in a modified row just the selected part of it.
LineEdit ComparisonState::takeOver(int row, ComparisonSide target, int selStart, int selLength) const
{
    LineEdit edit;
    if (row < 0 || row >= rowCount())
        return edit;
    const ComparisonSide source = otherSide(target);
    const ComparisonRow& r = m_rows[std::size_t(row)];
    const int sourceIndex = indexOf(r, source);
    const int targetIndex = indexOf(r, target);
    const QString sourceLine = loadedLine(row, source);
    if (targetIndex < 0) {
        // The target lacks this line: it goes in after the target's nearest line above.
        if (sourceIndex < 0)
            return edit;
        edit.kind = LineEdit::Kind::InsertAfter;
        edit.line = std::max(lineNumberAt(row, target), 0);
        edit.text = sourceLine;
        return edit;
    }
    edit.line = targetIndex + 1;
    if (sourceIndex < 0) {
        // The other side lacks it: taking that over removes the line.
        edit.kind = LineEdit::Kind::Remove;
        return edit;
    }
    edit.kind = LineEdit::Kind::Replace;
    const QString targetLine = loadedLine(row, target);
    const bool trim = m_trimmed;
    // The selection's positions count characters of the shown form, so both lines are brought to
    // that form before they are compared.
    const QString targetShown = TextComparison::shownLine(targetLine, trim).toString();
    QString core = TextComparison::shownLine(sourceLine, trim).toString();
    if (selLength > 0 && selStart >= 0 && r.kind == DiffKind::Modified) {
        // The selection stands in the source's own line, as the detail view shows it: the
        // character records from its first to its last selected character go over; the target
        // keeps its characters around them. Lines changed as wholes go over whole.
        const bool targetIsLeft = target == ComparisonSide::Left;
        const QString& leftShown = targetIsLeft ? targetShown : core;
        const QString& rightShown = targetIsLeft ? core : targetShown;
        DiffEngine chars;
        // If the character comparison gives no result, core stays the source's whole line.
        if (chars.compareChars(leftShown, rightShown)) {
            const std::vector<DiffChange> changes = TextComparison::characterChanges(chars);
            const int n = int(changes.size());
            // Added records exist on the right side only and deleted ones on the left only. With
            // the left as target, the source thus has all but the deleted records, and the target
            // all but the added ones.
            const auto sourceHas = [&](const DiffChange& c) { return c.kind != (targetIsLeft ? DiffKind::Deleted : DiffKind::Added); };
            const auto targetHas = [&](const DiffChange& c) { return c.kind != (targetIsLeft ? DiffKind::Added : DiffKind::Deleted); };
            int first = -1, last = -1;
            // Here p runs over all records, while at counts just the characters the source has,
            // which is what the selection's positions refer to.
            for (int p = 0, at = 0; p < n; ++p) {
                if (!sourceHas(changes[std::size_t(p)]))
                    continue;
                if (at >= selStart && at < selStart + selLength) {
                    first = first < 0 ? p : first;
                    last = p;
                }
                ++at;
            }
            if (first >= 0) {
                // Characters only the target has, right before or after the selected ones, are
                // part of what is taken over (they are what the source lacks there).
                while (first > 0 && !sourceHas(changes[std::size_t(first - 1)]))
                    --first;
                while (last + 1 < n && !sourceHas(changes[std::size_t(last + 1)]))
                    ++last;
                if (TextComparison::changedAsWholes(changes, leftShown.size(), rightShown.size())) {
                    first = 0;
                    last = n - 1;
                }
                QString taken;
                int targetFrom = 0, targetCount = 0;
                for (int p = 0; p < n; ++p) {
                    const DiffChange& c = changes[std::size_t(p)];
                    if (p >= first && p <= last) {
                        if (sourceHas(c))
                            taken += QChar(char16_t(targetIsLeft ? c.value2 : c.value1));
                        if (targetHas(c))
                            ++targetCount;
                    } else if (p < first && targetHas(c)) {
                        ++targetFrom;
                    }
                }
                // Example with the left as target: records a, b, added X, added Y, c, and the
                // selection on X alone. Two target characters lie before it and none is replaced,
                // so "abc" becomes "ab" + "X" + "c", unless the lines count as changed as wholes.
                core = targetShown.left(targetFrom) + taken + targetShown.mid(targetFrom + targetCount);
            }
        }
    }
    if (trim && !targetShown.isEmpty()) {
        // The document keeps its own indentation and trailing blanks.
        qsizetype lead = 0, trail = 0;
        blanksAround(targetLine, lead, trail);
        // With trimming, a target line "  foo " and a source line "bar" give "  bar ". A target
        // line that shows nothing has no text for blanks to surround, so it takes core alone.
        edit.text = targetLine.left(lead) + core + targetLine.right(trail);
    } else {
        edit.text = core;
    }
    return edit;
}

QString ComparisonState::lineEndDifference() const
{
    const ComparisonSideState& l = m_sides[0];
    const ComparisonSideState& r = m_sides[1];
    // A single line's text has no line end between lines: only the final one can differ.
    const bool kindsDiffer = !l.lineEnds.isEmpty() && !r.lineEnds.isEmpty() && l.lineEnds != r.lineEnds;
    // Texts that mix kinds may use the same kinds in other places: where each stands counts.
    QList<qsizetype> otherEnds;
    // Lines are compared by position up to the shorter side's count, not by the rows of the
    // comparison.
    for (qsizetype i = 0, n = std::min(l.lines.size(), r.lines.size()); i < n; ++i)
        if (l.lines.lineEnd(i) != r.lines.lineEnd(i))
            otherEnds.append(i);
    if (!kindsDiffer && otherEnds.isEmpty() && l.endsWithLineEnd == r.endsWithLineEnd)
        return {};
    auto describe = [](const ComparisonSideState& side) {
        // A side with no line end at all, such as a single line, shows "-" as its kind.
        QString text = side.lineEnds.isEmpty() ? QStringLiteral("-") : side.lineEnds;
        return text + (side.endsWithLineEnd ? QStringLiteral(", záró sorvéggel") : QStringLiteral(", záró sorvég nélkül"));
    };
    QString text = QStringLiteral("bal: ") + describe(l) + QStringLiteral("; jobb: ") + describe(r);
    // One kind on each side differs on every line; mixed ones name the lines, the first few.
    const bool mixed = l.lineEnds.contains(QLatin1Char('+')) || r.lineEnds.contains(QLatin1Char('+'));
    if (mixed && !otherEnds.isEmpty()) {
        constexpr qsizetype kNamed = 10;
        QStringList numbers;
        for (qsizetype i = 0; i < std::min(otherEnds.size(), kNamed); ++i)
            numbers << QString::number(otherEnds[i] + 1);
        // The count covers all differing lines, while at most ten are named, numbered from 1: with
        // 12 of them the text says 12, lists ten numbers and closes with an ellipsis.
        text += QStringLiteral("; eltérő sorvég ") + QString::number(otherEnds.size()) + QStringLiteral(" sorban: ")
            + numbers.join(QStringLiteral(", ")) + (otherEnds.size() > kNamed ? QStringLiteral("…") : QString());
    }
    return text;
}

QString ComparisonState::wholeText(ComparisonSide s, const QString& lineEnd) const
{
    const ComparisonSideState& side = m_sides[int(s)];
    QString text = side.lines.join(lineEnd);
    // The final line end is added separately: lines "a" and "b" joined by LF give "a", LF, "b",
    // and a closing LF follows only if the loaded text ended with a line end.
    if (side.endsWithLineEnd && !side.lines.isEmpty())
        text += lineEnd;
    return text;
}
