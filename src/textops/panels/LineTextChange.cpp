/*
 * Changes the ends of lines by adding a text or number or by cutting characters off. The overload
 * for a whole text splits it into lines and their breaks, passes the lines to the list overload
 * and joins the results with the same breaks. The struct's fields are only read, so one set-up
 * change can be applied to several texts.
 */
#include "textops/panels/LineTextChange.h"

#include <QRegularExpression>

namespace {
// The index of the first unit after `chars` characters from the start (clamped to the line).
qsizetype indexAfterChars(const QString& line, qsizetype chars)
{
    qsizetype i = 0;
    // A high surrogate followed by its low one advances two units for one character; a lone
    // surrogate counts as one. With a pair followed by "b", one character gives index 2.
    for (qsizetype n = 0; n < chars && i < line.size(); ++n)
        i += (line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) ? 2 : 1;
    return i;
}

// The index `chars` characters before the end (clamped to the line).
qsizetype indexBeforeEnd(const QString& line, qsizetype chars)
{
    qsizetype i = line.size();
    for (qsizetype n = 0; n < chars && i > 0; ++n)
        i -= (line.at(i - 1).isLowSurrogate() && i >= 2 && line.at(i - 2).isHighSurrogate()) ? 2 : 1;
    return i;
}
} // namespace

// Letters act as digits 1 to 26 with no zero, hence the n - 1 in each step. Index 27 starts with n
// = 28: 27 % 26 gives "b", then n = 1 gives "a" in front, so "ab".
QString LineTextChange::letterNumber(int index)
{
    if (index < 0)
        return {};
    QString out;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'a' + (n - 1) % 26));
    return out;
}

QString LineTextChange::insertNumberText(const QString& line, const QString& numberText) const
{
    QString out = line;
    qsizetype at = place == Place::Start ? 0 : line.size();
    // In "abcd", position 2 at the start skips one character and gives "aXbcd"; at the end it
    // counts two back and gives "abXcd". Positions of 0 or less mean the very start or end.
    if (atPosition)
        at = place == Place::Start ? indexAfterChars(line, qMax(0, position - 1)) : indexBeforeEnd(line, qMax(0, position));
    out.insert(at, numberText);
    return out;
}

QStringList LineTextChange::apply(const QStringList& lines) const
{
    QStringList out;
    out.reserve(lines.size());
    const bool start = place == Place::Start;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (operation == Operation::Extend) {
            const QString suffix = appendText ? text : QString();
            switch (extension) {
            case Extension::Text:
                line = start ? text + line : line + text;
                break;
            case Extension::Digits:
                line = insertNumberText(line, QString::number(qint64(i) + offset + 1) + suffix);
                break;
            case Extension::Letters:
                // A line the offset moves before "a" gets no letter.
                if (const QString letters = letterNumber(int(qMin<qint64>(qint64(i) + offset, INT_MAX))); !letters.isEmpty())
                    line = insertNumberText(line, letters + suffix);
                break;
            }
        } else if (!line.isEmpty()) {
            switch (trim) {
            case Trim::Count:
                if (count > 0)
                    line = start ? line.mid(indexAfterChars(line, count)) : line.left(indexBeforeEnd(line, count));
                break;
            case Trim::UpToString:
                if (upTo.isEmpty())
                    break;
                // For "a=b=c" and "=", the start keeps "=b=c", or "b=c" with removeString; the end
                // keeps "a=b=", or "a=b". A line without the string stays whole.
                if (start) {
                    if (const qsizetype at = line.indexOf(upTo); at >= 0)
                        line = line.mid(removeString ? at + upTo.size() : at);
                } else if (const qsizetype at = line.lastIndexOf(upTo); at >= 0) {
                    line = line.left(removeString ? at : at + upTo.size());
                }
                break;
            case Trim::EdgeCharacter:
                // An empty string matches at both ends of any line, so the loops below would not
                // end without this check.
                if (edgeCharacter.isEmpty())
                    break;
                if (start)
                    while (line.startsWith(edgeCharacter))
                        line.remove(0, edgeCharacter.size());
                else
                    while (line.endsWith(edgeCharacter))
                        line.chop(edgeCharacter.size());
                break;
            }
        }
        out << line;
    }
    return out;
}

QString LineTextChange::apply(const QString& source) const
{
    if (source.isEmpty())
        return {};
    // Lines with their own breaks; a text ending in a break has no empty line after it.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    QStringList breaks;
    qsizetype from = 0;
    for (auto it = lineBreak.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        lines << source.mid(from, m.capturedStart() - from);
        breaks << m.captured();
        from = m.capturedEnd();
    }
    // Text after the last break is a line with an empty break, which keeps both lists equally
    // long.
    if (from < source.size()) {
        lines << source.mid(from);
        breaks << QString();
    }
    // The list overload returns one line for each it gets, so the index fits `breaks` too.
    const QStringList changed = apply(lines);
    QString out;
    for (qsizetype i = 0; i < changed.size(); ++i)
        out += changed.at(i) + breaks.at(i);
    return out;
}
