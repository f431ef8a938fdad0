/*
 * Turns the raw text Tidy printed into lines for the output list, or into one reason for a failed
 * run. outputLines() splits the text, cuts it at the summary, parses each line that is not blank,
 * then filters and sorts unless notes are kept. firstError() works on the raw lines instead, so
 * its result keeps Tidy's own wording. Nothing is kept between calls.
 */
#include "tools/tidy/TidyReport.h"
#include "utils/LineEnd.h"

#include <algorithm>

namespace tidyreport {

namespace {
// One message; row and column have a meaning only when `positioned` is set, and serve as the sort
// key.
struct Line
{
    QString text;
    bool positioned = false;
    int row = 0;
    int column = 0;
};

// "line 3 column 12 - message" -> the positioned line; anything else stays as it is.
Line parse(const QString& raw)
{
    // The first " - " ends the position, so later dashes stay in the message.
    const qsizetype dash = raw.indexOf(QStringLiteral(" - "));
    if (dash < 0)
        return {raw};
    const QString head = raw.left(dash).toLower();
    if (!head.startsWith(QStringLiteral("line ")) || !head.contains(QStringLiteral(" column ")))
        return {raw};
    const QStringList words = head.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 4 || words[2] != QStringLiteral("column"))
        return {raw};
    bool rowOk = false, columnOk = false;
    const int row = words[1].toInt(&rowOk);
    const int column = words[3].toInt(&columnOk);
    if (!rowOk || !columnOk)
        return {raw};
    const QString message = raw.mid(dash + 3);
    return {QLatin1Char('[') + QString::number(row) + QLatin1Char(',') + QString::number(column) + QStringLiteral("] - ") + message, true,
            row, column};
}

// "0 warnings, 1 error were found!" of older Tidy, "Tidy found 3 warnings and 0 errors!" of
// newer ones.
bool isSummary(const QString& line)
{
    // The error part must come after the word "warning", which both forms have in that order.
    const QString lower = line.toLower();
    const qsizetype warning = lower.indexOf(QStringLiteral("warning"));
    if (warning < 0)
        return false;
    for (const QString& tail : {QStringLiteral(" error were found!"), QStringLiteral(" errors were found!"), QStringLiteral(" errors!"),
                                QStringLiteral(" error!")})
        if (const qsizetype at = lower.indexOf(tail); at > warning)
            return true;
    return false;
}
} // namespace

QStringList outputLines(const QString& tidyOutput, bool keepNotes)
{
    QStringList raw = splitAtLineBreaks(tidyOutput);
    // The summary goes first; what follows it is Tidy's advertisement, not about the page.
    for (int i = 0; i < raw.size(); ++i)
        if (isSummary(raw[i])) {
            raw = raw.mid(0, i + 1);
            raw.move(i, 0);
            break;
        }
    QList<Line> lines;
    for (const QString& text : raw)
        if (!text.trimmed().isEmpty())
            lines.append(parse(text));
    if (!keepNotes) {
        // The summary has no position, so it goes here as well. Rows compare as numbers (3 before
        // 10), and messages at the same place keep Tidy's order.
        lines.removeIf([](const Line& l) { return !l.positioned; });
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line& a, const Line& b) { return std::pair(a.row, a.column) < std::pair(b.row, b.column); });
    }
    QStringList out;
    for (const Line& l : lines)
        out << QStringLiteral("|1|") + l.text;
    return out;
}

QString firstError(const QString& tidyOutput)
{
    const QStringList lines = splitAtLineBreaks(tidyOutput);
    for (const QString& line : lines)
        if (line.contains(QStringLiteral("Error:")))
            return line.trimmed();
    // At most five lines, blank ones counted.
    return lines.mid(0, 5).join(QLatin1Char('\n')).trimmed();
}

} // namespace tidyreport
