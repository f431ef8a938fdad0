/*
 * Cuts delimited blocks out of HTML text in two passes. tagStarts walks the markup once and flags
 * each "<" that opens a real tag; collect then searches for the start and end texts and passes
 * over hits that are not flagged. Both find the end of a tag with tagEnd, so they agree on where a
 * tag with quoted attributes closes.
 */
#include "utils/HtmlBlocks.h"

namespace HtmlBlocks {

namespace {

bool startsWithAt(const QString& text, qsizetype at, QLatin1StringView what)
{
    return text.size() - at >= what.size() && QStringView(text).mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

bool isNameStart(QChar c)
{
    return c.isLetter();
}

// The element name that starts at `at` (just past "<"), lower-cased.
QString elementName(const QString& text, qsizetype at)
{
    qsizetype end = at;
    // The hyphen belongs to the name: "<style-guide>" must not pass for a style element, or
    // tagStarts would skip its content as raw text.
    while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('-')))
        ++end;
    return text.mid(at, end - at).toLower();
}

// Index of the ">" that ends the tag opening at `at`, over quoted attribute values; the text's
// last index when the tag is not closed.
qsizetype tagEnd(const QString& s, qsizetype at)
{
    // Holds the quote character that opened the current value, null outside of one. Only the same
    // character closes it, so the apostrophe in "it's" ends nothing.
    QChar quote;
    for (qsizetype j = at + 1; j < s.size(); ++j) {
        const QChar c = s.at(j);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return j;
        }
    }
    return s.size() - 1;
}

} // namespace

QVector<bool> tagStarts(const QString& s)
{
    QVector<bool> starts(s.size(), false);
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        if (s.at(i) != QLatin1Char('<')) {
            ++i;
            continue;
        }
        if (startsWithAt(s, i, QLatin1StringView("<!--"))) {
            // The search starts behind the four opening characters, so their own dashes cannot
            // serve as the close. An unclosed comment hides the rest of the text.
            const qsizetype close = s.indexOf(QLatin1String("-->"), i + 4);
            i = close < 0 ? n : close + 3;
            continue;
        }
        const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
        const bool endTag = next == QLatin1Char('/') && i + 2 < n && isNameStart(s.at(i + 2));
        if (!isNameStart(next) && !endTag && next != QLatin1Char('!') && next != QLatin1Char('?')) {
            ++i; // a lone "<" of text
            continue;
        }
        starts[i] = true;
        // Stays empty for end tags and declarations, so that "</style>" does not start another raw
        // text skip.
        const QString name = endTag || !isNameStart(next) ? QString() : elementName(s, i + 1);
        i = tagEnd(s, i) + 1;
        // The content of a script or style element is raw text up to its end tag.
        if (name == QLatin1String("script") || name == QLatin1String("style")) {
            const QString close = QLatin1String("</") + name;
            // Stops on the end tag, not behind it, so the next round flags it and collect can find
            // it as an end.
            const qsizetype at = s.indexOf(close, i, Qt::CaseInsensitive);
            i = at < 0 ? n : at;
        }
    }
    return starts;
}

QString withoutCssComments(const QString& css)
{
    QString out;
    out.reserve(css.size());
    qsizetype i = 0;
    while (i < css.size()) {
        const qsizetype open = css.indexOf(QLatin1String("/*"), i);
        if (open < 0) {
            out += QStringView(css).mid(i);
            break;
        }
        out += QStringView(css).mid(i, open - i);
        const qsizetype close = css.indexOf(QLatin1String("*/"), open + 2);
        i = close < 0 ? css.size() : close + 2;
    }
    return out;
}

Result collect(const QString& source, const QString& startTag, const QString& endTag, bool allBlocks, bool wholeTags)
{
    Result r;
    if (startTag.isEmpty() || endTag.isEmpty())
        return r;
    const QVector<bool> tags = tagStarts(source);
    const bool css = startTag.compare(QLatin1String("<style"), Qt::CaseInsensitive) == 0;
    // Start tag of the block being read, or -1 while the next one is sought.
    qsizetype pending = -1;
    qsizetype p = 0;
    while (p < source.size()) {
        if (pending < 0) {
            const qsizetype s = source.indexOf(startTag, p, Qt::CaseInsensitive);
            if (s < 0)
                break;
            if (!tags.at(s)) {
                p = s + 1;
                continue;
            }
            pending = s;
            p = s + startTag.size();
            continue;
        }
        const qsizetype e = source.indexOf(endTag, p, Qt::CaseInsensitive);
        if (e < 0)
            break;
        if (!tags.at(e)) {
            p = e + 1;
            continue;
        }
        // Positions are set only once the end tag is found, so an unclosed last block leaves no
        // trace in the result.
        if (r.firstStart < 0)
            r.firstStart = int(pending);
        r.afterStart = int(pending + startTag.size());
        QString block;
        if (wholeTags) {
            // In "<style>a</style>" the end tag starts at 8 and its ">" is at 15, so 16 characters
            // are taken from 0.
            block = source.mid(pending, tagEnd(source, e) - pending + 1);
        } else {
            const qsizetype gt = tagEnd(source, pending);
            const qsizetype from = gt > e ? pending + startTag.size() : gt + 1;
            block = source.mid(from, e - from);
        }
        r.code += css ? withoutCssComments(block) : block;
        pending = -1;
        if (!allBlocks)
            break;
        p = e + endTag.size();
    }
    return r;
}

} // namespace HtmlBlocks
