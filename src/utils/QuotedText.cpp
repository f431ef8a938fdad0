/*
 * Small text helpers for quotes, splitting and whole-word checks; those that take a position
 * subtract 1 to reach the string index.
 */
#include "utils/QuotedText.h"
#include <QDir>
#include <QVector>

// Quotes need not pair up: "'abc" gives "abc", and a text of quotes alone gives an empty one.
QString trimQuotes(const QString& text)
{
    qsizetype a = 0, b = text.size();
    auto quote = [](QChar c) { return c == u'\'' || c == u'"'; };
    while (a < b && quote(text.at(a)))
        ++a;
    while (b > a && quote(text.at(b - 1)))
        --b;
    return text.mid(a, b - a);
}

// With `before` = 1, a missing or empty left part gives `c` itself: "/etc" split at '/' returns
// "/". Otherwise the right part is returned, or the whole text without `c`.
QString splitAtLastChar(const QString& text, int before, QChar c)
{
    const qsizetype p = text.lastIndexOf(c);
    if (before == 1) {
        const QString left = p < 0 ? QString() : text.left(p);
        return left.isEmpty() ? QString(c) : left;
    }
    return p < 0 ? text : text.mid(p + 1);
}

bool isOutsideQuotes(const QString& text, const QString& quoteChars, qint64 position)
{
    int count = 0;
    // From the position back to the line's start; the first character of the text counts too.
    for (qint64 p = qMin<qint64>(position, text.size()); p >= 1; --p) {
        const QChar c = text.at(p - 1);
        if (c == u'\r' || c == u'\n')
            break;
        if (quoteChars.contains(c))
            ++count;
    }
    return count % 2 == 0;
}

bool isDelimitedWordAt(const QString& text, const QString& word, const QString& delimiters, qint64 position)
{
    if (word.isEmpty() || position < 1 || position - 1 + word.size() > text.size())
        return false;
    // Line breaks and U+051E delimit whatever the caller passes, as do both ends of the text.
    const QString delims = delimiters + QStringLiteral("\r\n") + QChar(0x051E);
    const qsizetype i = position - 1;
    if (QStringView(text).mid(i, word.size()) != word)
        return false;
    if (i > 0 && !delims.contains(text.at(i - 1)))
        return false;
    const qsizetype after = i + word.size();
    return after >= text.size() || delims.contains(text.at(after));
}
