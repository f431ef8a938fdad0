/*
 * Finds attributes in a tag's text by scanning it from the left, without building a list of them.
 * find() picks out names, lets readValue() measure each value and goes on after it until the
 * wanted name turns up. value() and linkValue() build on that result, the latter dropping some
 * targets and putting a base before relative ones. No state is kept between calls.
 */
#include "utils/TagAttributes.h"

#include "utils/ReferenceTables.h"

namespace tagAttributes {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

bool isBlank(QChar c)
{
    return c.isSpace(); // line breaks count as blanks
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// The value that starts at `at` (just after "=" and its blanks).
Attribute readValue(const QString& text, qsizetype nameStart, qsizetype at)
{
    Attribute result;
    result.start = nameStart;
    qsizetype end = at;
    if (at < text.size() && isQuote(text.at(at))) {
        result.quote = text.at(at);
        end = at + 1;
        while (end < text.size() && text.at(end) != result.quote && text.at(end) != u'>')
            ++end;
        result.value = text.mid(at + 1, end - at - 1);
        // The closing quote belongs to the length, a ">" does not: a="b" has length 5.
        if (end < text.size() && text.at(end) == result.quote)
            ++end;
    } else {
        while (end < text.size() && !isBlank(text.at(end)) && text.at(end) != u'>')
            ++end;
        result.value = text.mid(at, end - at);
    }
    result.length = end - nameStart;
    // Line breaks go only after the length is set, so start and length still fit the original
    // text.
    result.value.remove(u'\r');
    result.value.remove(u'\n');
    return result;
}

} // namespace

Attribute find(const QString& text, const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (isQuote(c)) { // a quoted value: names inside it are not attributes
            const qsizetype close = text.indexOf(c, i + 1);
            // Without a closing quote the rest of the text counts as quoted, and the search ends
            // with nothing found.
            if (close < 0)
                return {};
            i = close + 1;
            continue;
        }
        const bool startsName = (i == 0 || !isNameChar(text.at(i - 1))) && isNameChar(c);
        if (!startsName) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isNameChar(text.at(end)))
            ++end;
        qsizetype k = end;
        while (k < text.size() && isBlank(text.at(k)))
            ++k;
        // A name without "=", such as the tag's own name, is passed over and never returned.
        if (k >= text.size() || text.at(k) != u'=') {
            i = end;
            continue;
        }
        ++k;
        while (k < text.size() && isBlank(text.at(k)))
            ++k;
        const Attribute attribute = readValue(text, i, k);
        if (QStringView(text).mid(i, end - i).compare(wanted, Qt::CaseInsensitive) == 0)
            return attribute;
        // Going on after the whole value keeps parts of it from passing as names: in href=x?size=3
        // there is no attribute "size".
        i = attribute.start + qMax<qsizetype>(attribute.length, 1);
    }
    return {};
}

QString value(const QString& text, const QString& name)
{
    return find(text, name).value;
}

QString linkValue(const QString& text, const QString& name, const LinkBase& linkBase)
{
    QString result = value(text, name);
    if (result.isEmpty())
        return result;
    if (name.trimmed().compare(u"href", Qt::CaseInsensitive) == 0 && result.startsWith(u"mailto:", Qt::CaseInsensitive))
        return {};
    if (result.startsWith(u"javascript:", Qt::CaseInsensitive) || result.startsWith(u'#'))
        return {};
    // A colon anywhere in the target makes it count as absolute.
    if (linkBase.base.isEmpty() || result.contains(u':') || hasBrowserPrefix(result, linkBase.browserPrefixes))
        return result;
    const bool baseEnds = linkBase.base.endsWith(u'/') || linkBase.base.endsWith(u'\\');
    const bool valueStarts = result.startsWith(u'/') || result.startsWith(u'\\');
    // Exactly one separator stands at the joint: "a/" with "/b" and "a" with "b" both give "a/b".
    if (baseEnds && valueStarts)
        return linkBase.base + result.mid(1);
    return linkBase.base + (baseEnds || valueStarts ? QString() : QStringLiteral("/")) + result;
}

} // namespace tagAttributes
