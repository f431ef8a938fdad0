/*
 * Works on lists of lines or on plain text and gives back new values, touching no editor or
 * document. splitLines() makes the lists; the caller joins them again with the line end it wants,
 * and the joins here return finished text. Wrapping and breaking take the line end as an argument,
 * since they put breaks into the text themselves.
 */
#include "textops/lineops/LineOperations.h"

#include <QCollator>
#include <QRegularExpression>
#include <algorithm>

#include "utils/TextSearch.h"

namespace {
bool isBlankOrControl(QChar c)
{
    // Tabs and other control characters count too; a no-break space lies above the blank and is
    // kept.
    return c.unicode() <= u' ';
}

QString trimmedStart(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && isBlankOrControl(line.at(i)))
        ++i;
    return line.mid(i);
}

// The UTF-16 units of the character at `i`: two for a surrogate pair.
qsizetype widthAt(const QString& text, qsizetype i)
{
    // A surrogate without its partner counts as one unit, so a walk over damaged text still moves
    // forward.
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

char32_t codePointAt(const QString& text, qsizetype i)
{
    return widthAt(text, i) == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : char32_t(text.at(i).unicode());
}

// A line break after every n characters (code points). Combining marks stay with the letter
// before them: a cut that would fall in front of one moves behind it.
QString breakEvery(const QString& text, int n, const QString& lineEnd)
{
    QString out;
    qsizetype from = 0;
    int counted = 0;
    for (qsizetype i = 0; i < text.size();) {
        i += widthAt(text, i);
        if (++counted < n)
            continue;
        counted = 0;
        // Marks passed here are not counted towards the next group.
        while (i < text.size() && QChar::isMark(codePointAt(text, i)))
            i += widthAt(text, i);
        // No break is added at the very end: with n = 2 "abcd" gives "ab", "cd" and "abcde" gives
        // "ab", "cd", "e".
        if (i < text.size()) {
            out += QStringView(text).mid(from, i - from);
            out += lineEnd;
            from = i;
        }
    }
    out += QStringView(text).mid(from);
    return out;
}

QString trimmedEnd(const QString& line)
{
    qsizetype n = line.size();
    while (n > 0 && isBlankOrControl(line.at(n - 1)))
        --n;
    return line.left(n);
}
} // namespace

namespace LineOperations {

QStringList splitLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // One empty last entry is dropped, not all: "a" followed by two line breaks gives "a" and an
    // empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList sortLines(QStringList lines)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    // The stable sort keeps lines that differ just in case in their former order.
    std::stable_sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return lines;
}

QStringList removeEmptyLines(QStringList lines)
{
    // Just lines of length zero go; a line of blanks stays.
    lines.removeAll(QString());
    return lines;
}

QStringList trimLineStarts(QStringList lines)
{
    for (QString& line : lines)
        line = trimmedStart(line);
    return lines;
}

QStringList trimLineEnds(QStringList lines)
{
    for (QString& line : lines)
        line = trimmedEnd(line);
    return lines;
}

QString join(const QStringList& lines)
{
    return lines.join(QString());
}

QString joinTrimmed(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines)
        out += trimmedEnd(trimmedStart(line));
    return out;
}

QString joinWithBlank(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines)
        out += trimmedEnd(line) + QLatin1Char(' ');
    return out;
}

QString breakAfter(const QString& text, const QString& at, const QString& lineEnd)
{
    // An empty search text is found at every position without moving `from` on, so the loop below
    // would not end.
    if (at.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype i = text.indexOf(at, 0, Qt::CaseInsensitive); i >= 0; i = text.indexOf(at, from, Qt::CaseInsensitive)) {
        out += QStringView(text).mid(from, i - from + at.size());
        out += lineEnd;
        from = i + at.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString wrap(const QString& text, const QString& answer, const QString& lineEnd)
{
    if (answer.isEmpty())
        return text;
    // At least four characters leave room for one between "<#" and ">"; a plain "<#>" is taken as
    // text to replace. For "<#80>" the length is 5 and mid(2, 2) gives "80".
    if (answer.size() >= 4 && answer.startsWith(QLatin1String("<#")) && answer.endsWith(QLatin1Char('>'))) {
        bool ok = false;
        const int n = answer.mid(2, answer.size() - 3).toInt(&ok);
        if (!ok || n < 1)
            return text;
        return breakEvery(text, n, lineEnd);
    }
    return replaceAllText(text, answer, lineEnd, 0);
}

QStringList insertIntoLines(QStringList lines, const LineInsert& op, const QString& text)
{
    // Done first, so the lines inserted below do not get the text at their own start and end.
    if (op.atLineStarts || op.atLineEnds)
        for (QString& line : lines)
            line = (op.atLineStarts ? text : QString()) + line + (op.atLineEnds ? text : QString());
    // The sign is dropped, so "-3" works as 3; text that is no number gives 0 and inserts nothing.
    const qsizetype n = qAbs(op.everyLines.trimmed().toLongLong());
    if (n > 0 && lines.size() >= n) {
        lines.insert(n, text);
        // Each insertion moves the rest down by one, hence the step n + 1. With n = 2 and five
        // lines the text goes in at index 2 and then at 5, before the fifth line. With four lines
        // index 5 is past the end and nothing more is added.
        for (qsizetype at = 2 * n + 1; at <= lines.size() - 1; at += n + 1)
            lines.insert(at, text);
    }
    if (op.atSelectionStart) {
        if (lines.isEmpty())
            lines << text;
        else
            lines[0].prepend(text);
    }
    if (op.atSelectionEnd)
        lines << text;
    return lines;
}

} // namespace LineOperations
