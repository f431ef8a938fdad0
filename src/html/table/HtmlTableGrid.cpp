/*
 * Turns the HTML code of a table into cell texts in two steps. reduce() can strip the code to text
 * plus row and cell tags and rename header cells to data cells; read() then walks from tag to tag
 * and stores what lies between a cell's start and end tag. Since read() knows data cells only,
 * header cells reach the grid only if reduce() has renamed them first.
 */
#include "html/table/HtmlTableGrid.h"

#include <QRegularExpression>
#include <algorithm>

#include "html/table/TableModel.h"

namespace htmlTableGrid {
namespace {
// Whether the "<" at `at` opens a row or cell tag: the next characters name it and a blank or
// ">" ends the name.
bool opensTableTag(const QString& code, qsizetype at)
{
    // The closing character is part of each entry, so "<thead>" or "<track>" does not pass for a
    // cell or row. Four characters are enough for the longest, "/td ".
    static const char* const kTags[] = {"td ", "td>", "/td ", "/td>", "tr ", "tr>", "/tr ", "/tr>", "th ", "th>", "/th ", "/th>"};
    const QString next = code.mid(at + 1, 4).toLower();
    if (next.size() < 3)
        return false;
    return std::any_of(std::begin(kTags), std::end(kTags), [&](const char* tag) { return next.startsWith(QLatin1String(tag)); });
}
} // namespace

QString reduce(const QString& code, bool tableTagsOnly, bool headersToCells)
{
    QString out = code;
    if (tableTagsOnly) {
        out.clear();
        out.reserve(code.size());
        // Counts open "<": text is kept at depth 0, and inside a tag only when it is a row or cell
        // tag. "<b>x</b><td>" becomes "x<td>". A ">" at depth 0 is plain text and stays.
        int depth = 0;
        bool inTableTag = false;
        for (qsizetype i = 0; i < code.size(); ++i) {
            const QChar c = code.at(i);
            if (c == QLatin1Char('<')) {
                ++depth;
                inTableTag = opensTableTag(code, i);
                if (inTableTag)
                    out += c;
            } else if (c == QLatin1Char('>')) {
                if (inTableTag || depth == 0)
                    out += c;
                depth = std::max(0, depth - 1);
                inTableTag = false;
            } else if (depth == 0 || inTableTag) {
                out += c;
            }
        }
    }
    if (headersToCells) {
        // The blank or ">" is captured and put back, so attributes survive and "<thead>" is left
        // alone.
        static const QRegularExpression header(QStringLiteral("<(/?)th([ >])"), QRegularExpression::CaseInsensitiveOption);
        out.replace(header, QStringLiteral("<\\1td\\2"));
    }
    return out;
}

void read(TableModel& grid, const QString& code, bool withHeader)
{
    const int first = withHeader ? 1 : 0;
    grid.resize(withHeader ? 2 : 1, 2);
    grid.clearAll();
    int row = first;
    int column = first;
    qsizetype cellStart = 0;
    qsizetype at = 0;
    while (true) {
        const qsizetype lt = code.indexOf(QLatin1Char('<'), at);
        const qsizetype gt = lt < 0 ? -1 : code.indexOf(QLatin1Char('>'), lt);
        // No further complete tag: the cells stored so far stand.
        if (gt < 0)
            return;
        QString tag = code.mid(lt + 1, gt - lt - 1).trimmed();
        const qsizetype blank = tag.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            tag.truncate(blank);
        tag = tag.toUpper();
        at = gt + 1;
        if (tag == QLatin1String("TR")) {
            column = first;
        } else if (tag == QLatin1String("/TR")) {
            ++row;
        } else if (tag == QLatin1String("TD")) {
            cellStart = at;
        } else if (tag == QLatin1String("/TD")) {
            // The grid grows in either direction only when a cell lands outside it, and keeps at
            // least its present size in the other.
            if (column >= grid.columns() || row >= grid.rows())
                grid.resize(std::max(grid.columns(), column + 1), std::max(grid.rows(), row + 1));
            grid.setText(column, row, code.mid(cellStart, lt - cellStart));
            ++column;
        } else if (tag == QLatin1String("/TABLE")) {
            return;
        }
    }
}
} // namespace htmlTableGrid
