/*
 * Works out what typing, Tab, double clicks and clip triggers should do, from the text and the
 * caret alone; the caller makes the change in the editor. A 1-based column is first turned into an
 * offset and held within the line, so a caret beyond the end counts as the end. The tag functions
 * share TagChars and fillEndTagMask(), so a typed ">" and Tab produce the same end tag. An empty
 * string, 0 or nullopt says that there is nothing to do.
 */
#include "editor/typing/TypingAids.h"

#include <QRegularExpression>

#include "editor/lang/BracketPairs.h"

namespace TypingAids {

QString fillEndTagMask(const QString& mask, const QString& name)
{
    QString out = mask;
    out.replace(QStringLiteral("$tag$"), name, Qt::CaseInsensitive);
    return out;
}

bool isElementNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
}

// The line is taken as it stands before the key goes in. For "<b" with the caret at column 3 the
// scan back finds "<" at offset 0, the name is "b", and a mask "</$tag$>" gives "</b>".
QString endTagAfterKey(const QString& line, int caretColumn, QChar key, const TagChars& tags, const QString& identChars, bool xmlMode,
                       const QString& mask)
{
    const QString& tb = tags.tagBegin;
    const QString& te = tags.tagEnd;
    if (line.isEmpty() || key != QLatin1Char('>') || tb.isEmpty() || te.isEmpty())
        return QString();
    // These characters end the name, so "<a href" yields "a". The tag begin's own characters are
    // taken out of the set.
    QString delims = QLatin1Char(' ') + (identChars.isEmpty() ? te : identChars);
    for (QChar c : tb)
        delims.remove(c);
    const int caret = qBound(0, caretColumn - 1, int(line.size()));
    // A tag end after the caret: the tag is complete already.
    const QString stop = delims.trimmed();
    // With a longer delimiter set there is no single character to look for, and this test is
    // skipped.
    if (stop.size() == 1 && line.indexOf(stop, caret) >= 0)
        return QString();
    // Back from the caret: a tag begin before any tag end starts the tag being typed.
    int start = -1;
    for (int p = caret - 1; p >= 0; --p) {
        if (QStringView(line).mid(p).startsWith(te))
            return QString();
        if (QStringView(line).mid(p).startsWith(tb)) {
            start = p;
            break;
        }
    }
    if (start < 0)
        return QString();
    int end = start + int(tb.size());
    while (end < caret && !delims.contains(line.at(end)))
        ++end;
    const QString name = line.mid(start + tb.size(), end - start - tb.size()).trimmed();
    // An end tag being closed earns none of its own.
    if (name.isEmpty() || (!tags.endPrefix.isEmpty() && name.startsWith(tags.endPrefix)))
        return QString();
    // Only an element has an end tag: "<!--", "<!DOCTYPE", "<![CDATA[" and "<?php" have none.
    if (!isElementNameStart(name.at(0)))
        return QString();
    // HTML names have no letter case: "<BR" is as void as "<br".
    const QString voids = QLatin1Char(' ') + tags.voidTags.toLower() + QLatin1Char(' ');
    // The blanks on both sides make this a match of whole names: "b" is not found in "br".
    if (!xmlMode && voids.contains(QLatin1Char(' ') + name.toLower() + QLatin1Char(' ')))
        return QString();
    const QString endTag = fillEndTagMask(mask, name);
    // The key is ">" here; where the tag end is another text, it has to go in before the end tag.
    return key != te ? te + endTag : endTag;
}

// In "</b</b>" with the caret at column 4 the text before the caret plus the key is "</b>", which
// also follows the caret, so 4 is returned.
int endTagTypedOver(const QString& line, int caretColumn, QChar key, const TagChars& tags)
{
    const QString open = tags.tagBegin + tags.endPrefix;
    if (tags.tagBegin.isEmpty() || tags.endPrefix.isEmpty() || tags.tagEnd != QString(key))
        return 0;
    const int caret = qBound(0, caretColumn - 1, int(line.size()));
    const qsizetype start = QStringView(line).left(caret).lastIndexOf(open);
    if (start < 0)
        return 0;
    const QStringView name = QStringView(line).mid(start + open.size(), caret - start - open.size());
    if (name.isEmpty())
        return 0;
    // A blank or a tag character means that the caret is already past the name of that end tag.
    for (QChar c : name)
        if (c.isSpace() || tags.tagBegin.contains(c) || tags.tagEnd.contains(c))
            return 0;
    const QString typed = line.mid(start, caret - start) + key;
    return QStringView(line).mid(caret).startsWith(typed, Qt::CaseInsensitive) ? int(typed.size()) : 0;
}

// "br" as a void name gives "<br />" with a tail of 2; "b" gives "<b></b>" with a tail of 4.
std::optional<TagPair> tagPairFor(const QString& word, const TagChars& tags, const QString& mask)
{
    if (word.isEmpty() || tags.tagBegin.isEmpty())
        return std::nullopt;
    const QString voids = QLatin1Char(' ') + tags.voidTags.toLower() + QLatin1Char(' ');
    if (voids.contains(QLatin1Char(' ') + word.toLower() + QLatin1Char(' '))) {
        const QString tail = tags.endPrefix + tags.tagEnd;
        return TagPair{tags.tagBegin + word + QLatin1Char(' ') + tail, int(tail.size())};
    }
    const QString tail = fillEndTagMask(mask, word);
    return TagPair{tags.tagBegin + word + tags.tagEnd + tail, int(tail.size())};
}

QString wordBeforeCaret(const QString& line, int caretColumn, const std::function<bool(QChar)>& isWordChar)
{
    int end = qBound(0, caretColumn - 1, int(line.size()));
    int start = end;
    while (start > 0 && isWordChar(line.at(start - 1)))
        --start;
    return line.mid(start, end - start);
}

bool isLooseWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() > 126;
}

// Goes left from the character before the caret to the nearest bracket or quote. In id="x1" with
// the caret at column 6 that is the quote at offset 3, the next one is at 6, and the span is
// offset 4, length 2.
DoubleClickSpan ctrlDoubleClickSpan(const QString& line, int caretColumn)
{
    DoubleClickSpan none;
    int p = qMin(int(line.size()), caretColumn - 1) - 1;
    for (; p >= 0; --p) {
        const QChar c = line.at(p);
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('\'') || c == QLatin1Char('"'))
            break;
    }
    if (p < 0)
        return none;
    if (line.at(p) == QLatin1Char('<')) {
        const qsizetype close = line.indexOf(QLatin1Char('>'), p + 1);
        if (close < 0)
            return none;
        return {DoubleClickSpan::Tag, p, int(close - p + 1)};
    }
    static const QRegularExpression quote(QStringLiteral("['\"]"));
    const qsizetype close = line.indexOf(quote, p + 1);
    if (close < 0)
        return none;
    return {DoubleClickSpan::Quoted, p + 1, int(close - p - 1)};
}

QString closingCharOf(QChar opening)
{
    // The two strings run in parallel: the index in one is the index of the partner in the other.
    static const QString open = QStringLiteral("(<[{'\"");
    static const QString close = QStringLiteral(")>]}'\"");
    const qsizetype i = open.indexOf(opening);
    return i < 0 ? QString() : QString(close.at(i));
}

// For "(a+b)" and start 1 the partner is at offset 4, so the length is 3. An empty pair gives 0,
// which is not the same as nullopt.
std::optional<int> partnerSelectionLength(const QString& text, int selectionStart)
{
    if (selectionStart < 1 || selectionStart > text.size())
        return std::nullopt;
    const QString partner = closingCharOf(text.at(selectionStart - 1));
    if (partner.isEmpty())
        return std::nullopt;
    const qsizetype at = text.indexOf(partner, selectionStart);
    if (at < 0)
        return std::nullopt;
    return int(at - selectionStart);
}

QString runAroundCaret(const QString& line, int caretColumn)
{
    if (line.isEmpty())
        return QString();
    // Column 5 of "ab cd" gives offset 3, the "c" left of the caret; column 1 is held at offset 0.
    const int at = qBound(0, caretColumn - 2, int(line.size()) - 1);
    if (line.at(at).isSpace())
        return QString();
    int from = at, to = at + 1;
    while (from > 0 && !line.at(from - 1).isSpace())
        --from;
    while (to < line.size() && !line.at(to).isSpace())
        ++to;
    return line.mid(from, to - from);
}

ClipRequest clipRequest(const QString& run, const QString& trigger)
{
    if (trigger.isEmpty() || run.isEmpty())
        return ClipRequest::None;
    // Tested first, since a doubled trigger also starts with the trigger.
    if (run == trigger + trigger)
        return ClipRequest::LibraryMenu;
    if (run.startsWith(trigger.at(0)))
        return ClipRequest::ClipByName;
    return ClipRequest::None;
}

void widenToToken(const QString& line, int& from, int& to)
{
    auto inside = [](QChar c) { return !c.isSpace() && c.unicode() >= 32 && BracketPairs::startsWithWordCharacter(QString(c)); };
    // Both ends are brought into the line, "to" not before "from", before they index it.
    from = qBound(0, from, int(line.size()));
    to = qBound(from, to, int(line.size()));
    while (from > 0 && inside(line.at(from - 1)))
        --from;
    while (to < line.size() && inside(line.at(to)))
        ++to;
}

} // namespace TypingAids
