/*
 * Searches HTML-like text with plain index scans, taking the tag characters, end tag prefix and
 * delimiters from the language definitions. Two searches run forward over a copy that is
 * lower-cased when the language ignores case; the names passed in are compared as given, so for
 * such a language they must be lower-case already. The third runs backwards from the caret and
 * pairs end tags with opening tags until one is left unpaired. The functions share no state, and
 * each resets its result before it can give up.
 */
#include "editor/lang/TagParser.h"

#include <QList>

#include "editor/lang/LangDefinitions.h"

namespace TagParser {

qint64 findTagAttribute(LangDefinitions& d, const QString& language, const QString& text, const QString& tagName,
                        const QString& attributeName, QString* value)
{
    if (value)
        value->clear();
    if (text.isEmpty() || attributeName.isEmpty())
        return 0;
    const QString T = d.languageDefinitionValue(language, QStringLiteral("CaseSensitive")) == QLatin1String("0") ? text.toLower() : text;
    const QString open = d.languageDefinitionValue(language, QStringLiteral("TagCharBegin")) + tagName;
    const QString end = d.languageDefinitionValue(language, QStringLiteral("TagCharEnd"));
    const QString delims = d.languageDefinitionValue(language, QStringLiteral("DelimiterChars"));
    const QStringView tv(T);
    const qsizetype L = T.size();
    qsizetype from = 0;
    while (true) {
        const qsizetype start = T.indexOf(open, from);
        if (start < 0)
            return 0;
        qsizetype i = start;
        bool found = false;
        // Looks for the attribute name followed by a delimiter, so a longer name that merely
        // starts the same does not match. The scan ends at the tag end, which keeps it from taking
        // an attribute of a later tag.
        for (; i < L - 1; ++i) {
            if (tv.mid(i).startsWith(attributeName) && i + attributeName.size() < L && delims.contains(T.at(i + attributeName.size()))) {
                found = true;
                break;
            }
            if (!end.isEmpty() && tv.mid(i).startsWith(end))
                break;
        }
        if (!found) {
            // Continues where the scan stopped, but at least one character on, so the loop always
            // advances.
            from = qMax(i, start + 1);
            continue;
        }
        i += attributeName.size();
        while (i < L && (T.at(i) == QLatin1Char('=') || T.at(i) == QLatin1Char(' ')) && !(!end.isEmpty() && tv.mid(i).startsWith(end)))
            ++i;
        // Stays null for an unquoted value, which switches off the closing quote test below.
        QChar quote;
        if (i < L && (T.at(i) == QLatin1Char('\'') || T.at(i) == QLatin1Char('"'))) {
            quote = T.at(i);
            ++i;
        }
        QString copy;
        while (i < L - 1) {
            if (!quote.isNull() && T.at(i) == quote)
                break;
            if (!end.isEmpty() && tv.mid(i).startsWith(end))
                break;
            // Taken from the original text, not the compared copy, so the value keeps its case.
            copy += text.at(i);
            ++i;
        }
        if (copy.endsWith(QLatin1String("\r\n")))
            copy.chop(2);
        if (value)
            *value = copy;
        // With < and > as tag characters and = a delimiter, a href="x" in an a tag at the very
        // start gives value x and position 1.
        return start + 1;
    }
}

bool findTagElement(LangDefinitions& d, const QString& language, const QString& text, const QString& tagName, const QString& endTagName,
                    QString* element)
{
    if (element)
        element->clear();
    if (text.isEmpty())
        return false;
    const QString T = d.languageDefinitionValue(language, QStringLiteral("CaseSensitive")) == QLatin1String("0") ? text.toLower() : text;
    const QString tb = d.languageDefinitionValue(language, QStringLiteral("TagCharBegin"));
    const QString open = tb + tagName;
    const QString close = tb + d.languageDefinitionValue(language, QStringLiteral("EndTagPrefix")) + endTagName;
    const QString delims = d.languageDefinitionValue(language, QStringLiteral("DelimiterChars"));
    const QString end = d.languageDefinitionValue(language, QStringLiteral("TagCharEnd"));
    if (!T.contains(open) || !T.contains(close))
        return false;
    const QStringView tv(T);
    qsizetype p = T.indexOf(open);
    while (p >= 0) {
        const qsizetype after = p + open.size();
        // The name must end at a delimiter, otherwise a search for b would accept body.
        if (after >= T.size() || !delims.contains(T.at(after))) {
            p = T.indexOf(open, p + 1);
            continue;
        }
        qsizetype i = p;
        while (true) {
            // Without an end tag from here on, a later opening tag cannot have one either, so the
            // whole search fails.
            if (i >= T.size())
                return false;
            if (tv.mid(i).startsWith(close) && i + close.size() < T.size() && delims.contains(T.at(i + close.size())))
                break;
            ++i;
        }
        // The element includes the end tag's closing character; if that is absent it runs to the
        // end of the text.
        qsizetype stop = end.isEmpty() ? -1 : T.indexOf(end, i);
        stop = stop < 0 ? T.size() : stop + end.size();
        if (element)
            *element = T.mid(p, stop - p);
        return true;
    }
    return false;
}

OpenTag findOpenTag(LangDefinitions& d, const QString& before)
{
    OpenTag out;
    if (before.isEmpty())
        return out;
    const QString html = QStringLiteral("html");
    QString tb = d.languageDefinitionItem(html, 1);
    QString te = d.languageDefinitionItem(html, 2);
    QString ep = d.languageDefinitionItem(html, 3);
    // Blanks around the list and around the name looked up make the match a whole word.
    const QString voids = QLatin1Char(' ') + d.languageDefinitionItem(html, 5).toLower() + QLatin1Char(' ');
    const QString commentBegin = d.languageDefinitionItem(html, 10);
    const QString commentEnd = d.languageDefinitionValue(html, QStringLiteral("MultiLineCommentEnd"));
    if (tb.isEmpty() || te.isEmpty())
        return out;

    const qsizetype lastOpen = before.lastIndexOf(tb);
    // A tag begun last with no tag end after it means the caret is still inside that tag.
    if (lastOpen >= 0 && before.indexOf(te, lastOpen) < 0) {
        out.result = OpenTag::InsideTag;
        return out;
    }

    // Which characters lie inside comments.
    QList<bool> inComment(before.size(), false);
    if (!commentBegin.isEmpty() && !commentEnd.isEmpty()) {
        qsizetype s = before.indexOf(commentBegin);
        while (s >= 0) {
            qsizetype e = before.indexOf(commentEnd, s + commentBegin.size());
            // An unterminated comment covers everything up to the caret.
            const qsizetype stop = e < 0 ? before.size() : e + commentEnd.size();
            for (qsizetype k = s; k < stop; ++k)
                inComment[k] = true;
            if (e < 0)
                break;
            s = before.indexOf(commentBegin, stop);
        }
    }

    const QString B = before.toLower();
    // End tags met so far, separated by blanks; the leading blank lets the first one match like
    // the others.
    QString stack = QStringLiteral(" ");
    // Going backwards, the first opening tag without a waiting end tag is the innermost open one:
    // for div, b, /b the end tag cancels b and div is found.
    for (qsizetype i = B.size(); i >= 1; --i) {
        if (!QStringView(B).mid(i - 1).startsWith(tb.toLower()) || inComment.at(i - 1))
            continue;
        const qsizetype start = i - 1 + tb.size();
        qsizetype stop = before.indexOf(te, start);
        if (stop < 0)
            stop = before.size();
        const QString tagText = before.mid(start, stop - start);
        QString name;
        for (qsizetype k = start; k < B.size(); ++k) {
            const QChar c = B.at(k);
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
                || QStringView(B).mid(k).startsWith(te))
                break;
            name += c;
        }
        if (name.isEmpty())
            continue;
        // With / as prefix this also catches a name such as br/, which goes on the stack but
        // matches no opening tag, so a self-closed tag is passed over.
        if (!ep.isEmpty() && name.contains(ep)) {
            stack += name + QLatin1Char(' ');
            continue;
        }
        if (name.startsWith(QLatin1Char('?')) || name.startsWith(QLatin1Char('!')) || tb + name == commentBegin)
            continue;
        // The nearest end tag of the same name closes this element.
        const QString closed = QLatin1Char(' ') + ep + name + QLatin1Char(' ');
        const qsizetype at = stack.lastIndexOf(closed);
        if (at >= 0) {
            // One blank is left behind as separator: removing /i from " /b /i " leaves " /b ".
            stack.remove(at, closed.size() - 1);
            continue;
        }
        // Elements that need no end tag are tested after the stack, so one that was closed
        // explicitly still uses up its end tag.
        if (voids.contains(QLatin1Char(' ') + name + QLatin1Char(' ')))
            continue;
        out.result = OpenTag::Found;
        out.name = name;
        out.tagText = tagText;
        return out;
    }
    return out;
}

} // namespace TagParser
