/*
 * Builds the mask in one forward pass over the page, with no document tree. mask() looks for "<",
 * lets endOf() or readTag() find where that markup ends, then hands the plain run before it to
 * markText(); readTag() does the same with the attribute values worth reading. Bits begin cleared
 * and are set in markText() alone, so whatever is not passed to it stays unreadable. Positions are
 * UTF-16 indexes into the whole page, and an end is one past the last character. Markup that is
 * never closed runs to the end of the page.
 */
#include "editor/spelling/ReadableHtmlText.h"

#include <QFileInfo>

namespace {

bool startsWithAt(QStringView page, qsizetype at, QLatin1StringView what)
{
    // Near the end of the page mid() gives a shorter piece, which compares unequal, so `at` needs
    // no check of the room left.
    return page.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

// The end (one past) of a character reference at `at` ("&name;", "&#233;", "&#xE9;"), or `at`
// when the "&" starts none.
qsizetype referenceEnd(QStringView page, qsizetype at)
{
    qsizetype i = at + 1;
    if (i < page.size() && page.at(i) == u'#')
        ++i;
    const qsizetype nameStart = i;
    // Letters and digits are taken up to 32 units. "&amp;" at 0 stops at the ";" at 4 and gives 5;
    // "AT&T " stops at the blank and counts as no reference.
    while (i < page.size() && page.at(i).isLetterOrNumber() && i - nameStart < 32)
        ++i;
    if (i == nameStart || i >= page.size() || page.at(i) != u';')
        return at;
    return i + 1;
}

// The end of a web address at `at` (it runs to a blank, a quote or a tag), or `at` when none
// starts there.
qsizetype addressEnd(QStringView page, qsizetype at)
{
    if (at > 0 && isNameCharacter(page.at(at - 1)))
        return at; // inside a word
    static const QLatin1StringView starts[] = {QLatin1StringView("http://"), QLatin1StringView("https://"), QLatin1StringView("ftp://"),
                                               QLatin1StringView("mailto:"), QLatin1StringView("file://"),  QLatin1StringView("www.")};
    bool address = false;
    for (QLatin1StringView s : starts)
        address = address || startsWithAt(page, at, s);
    if (!address)
        return at;
    qsizetype i = at;
    while (i < page.size() && !page.at(i).isSpace() && page.at(i) != u'<' && page.at(i) != u'"' && page.at(i) != u'\'')
        ++i;
    return i;
}

// Whether the reference [at, end) stands for a letter ("&eacute;", "&#337;"): a word written
// with one is not the word the dictionary knows, so it is left out whole.
bool isLetterReference(QStringView page, qsizetype at, qsizetype end)
{
    // Leaves off the "&" and the ";": for "&eacute;" at 0 the end is 8, and 6 characters from 1
    // give "eacute".
    const QStringView name = page.mid(at + 1, end - at - 2);
    if (name.startsWith(u'#')) {
        bool ok = false;
        // "#xE9" is read from its third character as hexadecimal, 233; "#337" from its second as
        // decimal. A number that does not parse leaves `ok` false and counts as no letter.
        const uint code = name.startsWith(u"#x", Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
        return ok && QChar::isLetter(char32_t(code));
    }
    static const QLatin1StringView marks[] = {QLatin1StringView("acute"), QLatin1StringView("grave"), QLatin1StringView("uml"),
                                              QLatin1StringView("circ"),  QLatin1StringView("tilde"), QLatin1StringView("ring"),
                                              QLatin1StringView("cedil"), QLatin1StringView("slash"), QLatin1StringView("dblac"),
                                              QLatin1StringView("lig"),   QLatin1StringView("caron"), QLatin1StringView("ogon")};
    // The name must be longer than the mark: "&eacute;" is a letter, while "&acute;" is the bare
    // accent.
    for (QLatin1StringView mark : marks)
        if (name.size() > mark.size() && name.endsWith(mark))
            return true;
    return name == u"szlig" || name == u"eth" || name == u"thorn";
}

bool isSpellingWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// Marks [from, to) of `page` readable, leaving out references and addresses.
void markText(QStringView page, qsizetype from, qsizetype to, QBitArray& bits)
{
    // The loop has no step of its own: each turn either jumps to `skip` or marks one character and
    // moves on by one.
    for (qsizetype i = from; i < to;) {
        const QChar c = page.at(i);
        qsizetype skip = i;
        if (c == u'&') {
            skip = referenceEnd(page, i);
            if (skip > i && isLetterReference(page, i, skip)) {
                // The letters before the reference were marked in earlier turns and are taken
                // back. In "caf&eacute;s" bits 0 to 2 are cleared, then `skip` goes from 11 over
                // the "s" to 12.
                for (qsizetype back = i - 1; back >= from && isSpellingWordCharacter(page.at(back)); --back)
                    bits.clearBit(back);
                // Further references are passed as part of the same word; qMax() moves past an "&"
                // that starts none, which would otherwise hold the loop forever.
                while (skip < to && (isSpellingWordCharacter(page.at(skip)) || page.at(skip) == u'&'))
                    skip = page.at(skip) == u'&' ? qMax(skip + 1, referenceEnd(page, skip)) : skip + 1;
            }
        } else if (c.isLetter()) {
            skip = addressEnd(page, i);
        }
        if (skip > i) {
            i = qMin(skip, to);
            continue;
        }
        bits.setBit(i);
        ++i;
    }
}

qsizetype endOf(QStringView page, qsizetype from, QLatin1StringView closing)
{
    const qsizetype at = page.indexOf(closing, from, Qt::CaseInsensitive);
    return at < 0 ? page.size() : at + closing.size();
}

// Reads the tag at `at` ("<" of a start or end tag): marks the values of its alt and title
// attributes, returns the tag's end and its name in `name` (lower case, "/name" for an end tag).
qsizetype readTag(QStringView page, qsizetype at, QString& name, QBitArray& bits)
{
    qsizetype i = at + 1;
    const qsizetype nameStart = i;
    // The slash stays in the name, so mask() does not take "/script" for the start of a script
    // element.
    if (i < page.size() && page.at(i) == u'/')
        ++i;
    while (i < page.size() && isNameCharacter(page.at(i)))
        ++i;
    name = page.mid(nameStart, i - nameStart).toString().toLower();
    // Quoted values are jumped over whole below, so a ">" inside one does not end the tag.
    while (i < page.size() && page.at(i) != u'>') {
        const QChar c = page.at(i);
        if (!isNameCharacter(c)) {
            ++i;
            continue;
        }
        const qsizetype attributeStart = i;
        while (i < page.size() && isNameCharacter(page.at(i)))
            ++i;
        const QString attribute = page.mid(attributeStart, i - attributeStart).toString().toLower();
        qsizetype j = i;
        while (j < page.size() && page.at(j).isSpace())
            ++j;
        // An attribute without a value: `i` is already past its name, and the outer loop goes on
        // from there.
        if (j >= page.size() || page.at(j) != u'=')
            continue;
        ++j;
        while (j < page.size() && page.at(j).isSpace())
            ++j;
        qsizetype valueStart = j;
        qsizetype valueEnd = j;
        if (j < page.size() && (page.at(j) == u'"' || page.at(j) == u'\'')) {
            const qsizetype close = page.indexOf(page.at(j), j + 1);
            valueStart = j + 1;
            // Without a closing quote the rest of the page is the value, and the tag ends with the
            // page.
            valueEnd = close < 0 ? page.size() : close;
            i = close < 0 ? page.size() : close + 1;
        } else {
            while (valueEnd < page.size() && !page.at(valueEnd).isSpace() && page.at(valueEnd) != u'>')
                ++valueEnd;
            i = valueEnd;
        }
        if (attribute == QLatin1String("alt") || attribute == QLatin1String("title"))
            markText(page, valueStart, valueEnd, bits);
    }
    return i < page.size() ? i + 1 : page.size();
}

} // namespace

namespace ReadableHtmlText {

QBitArray mask(QStringView page)
{
    QBitArray bits(page.size());
    qsizetype textStart = 0;
    qsizetype i = 0;
    while (i < page.size()) {
        if (page.at(i) != u'<') {
            ++i;
            continue;
        }
        // At the page's end this is a null character, which matches no case below, so a final "<"
        // is text.
        const QChar next = i + 1 < page.size() ? page.at(i + 1) : QChar();
        qsizetype end = i;
        QString name;
        // Has to come before the plain "!" case, which would end "<!-- a > b -->" at its first
        // ">".
        if (startsWithAt(page, i, QLatin1StringView("<!--")))
            end = endOf(page, i + 4, QLatin1StringView("-->"));
        else if (next == u'!')
            end = endOf(page, i + 2, QLatin1StringView(">"));
        else if (next == u'?')
            end = endOf(page, i + 2, QLatin1StringView("?>"));
        else if (next == u'%')
            end = endOf(page, i + 2, QLatin1StringView("%>"));
        else if (next.isLetter() || next == u'/')
            end = readTag(page, i, name, bits);
        else {
            ++i; // a lone "<" is text
            continue;
        }
        // In "<p>Hi</p>" the second tag marks [3, 5), the "Hi". The run before a lone "<" is not
        // cut, as `textStart` stays where it was.
        markText(page, textStart, i, bits);
        // The contents of script and style elements are code, up to their end tag.
        if (name == QLatin1String("script") || name == QLatin1String("style")) {
            // Stops at the "<" of the end tag, not after it, so the next turn reads that tag like
            // any other.
            const qsizetype close = page.indexOf(QStringLiteral("</") + name, end, Qt::CaseInsensitive);
            end = close < 0 ? page.size() : close;
        }
        i = end;
        textStart = end;
    }
    // The text after the last tag has no "<" to trigger its marking.
    markText(page, textStart, page.size(), bits);
    return bits;
}

bool isHtmlDocument(const QString& fileName, QStringView text)
{
    static const QStringList kinds = {QStringLiteral("htm"),   QStringLiteral("html"), QStringLiteral("xhtml"),
                                      QStringLiteral("shtml"), QStringLiteral("php"),  QStringLiteral("asp"),
                                      QStringLiteral("aspx"),  QStringLiteral("jsp"),  QStringLiteral("hta")};
    // A file name decides alone: "page.html.bak" has the suffix "bak" and is no page, whatever its
    // text starts with.
    if (!fileName.isEmpty())
        return kinds.contains(QFileInfo(fileName).suffix().toLower());
    const QStringView start = text.trimmed().left(256);
    return start.startsWith(u"<!doctype html", Qt::CaseInsensitive) || start.startsWith(u"<html", Qt::CaseInsensitive);
}

} // namespace ReadableHtmlText
