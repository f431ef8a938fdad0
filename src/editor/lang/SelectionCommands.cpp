/*
 * Finds the range or jump target of a selection command from plain text and a caret; no editor is
 * involved. apply() sends the command to one of four searches: quotes on the caret's line, bracket
 * pairs, tag elements, or paragraphs between blank lines. TextSelection offsets are 0-based, while
 * the at() helpers count from 1 and give a null character outside the text, so in the bracket and
 * tag searches at(sel.start) is the character left of the caret. A search that finds nothing
 * returns false, but bracketPair() may have moved sel by one before that.
 */
#include "editor/lang/SelectionCommands.h"

#include <QList>

#include "editor/lang/LangDefinitions.h"

SelectionLanguage SelectionLanguage::fromDefinitions(LangDefinitions& d, const QString& language)
{
    SelectionLanguage l;
    if (language.isEmpty())
        return l;
    // Only an explicit "0" turns case off; any other value, an empty one included, counts as
    // case-sensitive.
    l.caseSensitive = d.languageDefinitionValue(language, QStringLiteral("CaseSensitive")) != QLatin1String("0");
    l.tagBegin = d.languageDefinitionValue(language, QStringLiteral("TagCharBegin"));
    l.tagEnd = d.languageDefinitionValue(language, QStringLiteral("TagCharEnd"));
    l.endTagPrefix = d.languageDefinitionValue(language, QStringLiteral("EndTagPrefix"));
    l.tagsWithoutEndTag = d.languageDefinitionValue(language, QStringLiteral("TagsWithoutEndTag"));
    return l;
}

namespace SelectionCommands {
namespace {

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}
bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// With only blanks between the caret (0-based) and its line's end: the position just past the
// tag character that ends the line's text, when one does; -1 otherwise.
qint64 lineEndingTagEnd(const QString& t, qint64 caret, const QString& tagEnd)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    for (qint64 k = caret; k < t.size() && !isBreak(t.at(k)); ++k)
        if (!blank(t.at(k)))
            return -1;
    // In "<p>x</p>" followed by two blanks, a caret at 10 steps back to 8, just past the tag.
    qint64 last = caret;
    while (last > 0 && blank(t.at(last - 1)))
        --last;
    return QStringView(t).left(last).endsWith(tagEnd) ? last : -1;
}

// `start` is the 0-based offset in the whole text; `length` leaves out the line break.
struct Line
{
    qint64 start;
    qint64 length;
};

// CR, LF and CRLF each end one line: "a", CRLF, "b" gives {0, 1} and {3, 1}. The piece after the
// last break is added even when empty, so the list has at least one entry, which lineOf() and its
// callers rely on.
QList<Line> splitLines(const QString& t)
{
    QList<Line> lines;
    qint64 s = 0;
    for (qint64 i = 0; i < t.size(); ++i) {
        if (isBreak(t.at(i))) {
            lines.append({s, i - s});
            if (t.at(i) == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
                ++i;
            s = i + 1;
        }
    }
    lines.append({s, t.size() - s});
    return lines;
}

int lineOf(const QList<Line>& lines, qint64 pos)
{
    int lo = 0, hi = int(lines.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (lines.at(mid).start <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// The nearest quote to the left opens the text, and the next one of the same kind on the line
// closes it. In a="bc" with the caret between b and c, x is 5, the quotes are at 3 and 6, and the
// selection is {3, 2}; with delimiters it is {2, 4}.
bool quotedText(SelectionCommand cmd, const QString& text, TextSelection& sel, bool withDelims)
{
    const QList<Line> lines = splitLines(text);
    const Line line = lines.at(lineOf(lines, sel.start));
    const QString S = text.mid(line.start, line.length);
    if (S.isEmpty())
        return false;
    const qint64 x = sel.start - line.start + 1; // 1-based caret column
    auto at = [&](qint64 i) { return i >= 1 && i <= S.size() ? S.at(i - 1) : QChar(); };
    qint64 i = x;
    while (i >= 1 && !isQuote(at(i)))
        --i;
    if (i < 1)
        return false;
    const QChar q = at(i);
    qint64 start = i + 1;
    qint64 j = x;
    while (j < S.size() && at(j) != q)
        ++j;
    if (at(j) != q)
        return false;
    switch (cmd) {
    case SelectionCommand::Goto1:
        sel = {line.start + start - 1, 0};
        break;
    case SelectionCommand::Goto2:
        sel = {line.start + j - 1, 0};
        break;
    default:
        if (withDelims) {
            start -= 1;
            j += 1;
        }
        sel = {line.start + start - 1, j - start};
        break;
    }
    return true;
}

// `pairs` holds each opener directly followed by its closer, so by 1-based position an odd k is an
// opener and an even k a closer. The string needs an even length, as the partner is read from the
// neighbouring place.
bool bracketPair(SelectionCommand cmd, const QString& T, TextSelection& sel, bool withDelims, const QString& pairs)
{
    const qint64 L = T.size();
    auto at = [&](qint64 i) { return i >= 1 && i <= L ? T.at(i - 1) : QChar(); };
    auto pairPos = [&](QChar c) -> qint64 { return c.isNull() ? 0 : pairs.indexOf(c) + 1; };
    qint64 p = sel.start;
    qint64 start = sel.start;
    qint64 k = pairPos(at(p));
    if (k == 0 && pairPos(at(p + 1)) > 0) {
        p += 1;
        start = p;
        sel = {start, 0};
        k = pairPos(at(p));
    }
    // With no bracket beside the caret, both sides are searched outwards, one character further
    // each round. A closer met on the left rules out openers beyond it, since they may belong to
    // that pair; an opener on the right does the same for closers. In "(a[0] + b)" with the caret
    // at 8, the ")" is met at d = 1.
    if (k == 0) {
        bool leftActive = true, rightActive = true, found = false;
        for (qint64 d = 0; d < p && p + d < L; ++d) {
            const QChar left = at(p - d);
            const qint64 lk = pairPos(left);
            if (leftActive && lk > 0 && lk % 2 == 1) {
                start = p - d;
                p = p - d;
                k = lk;
                found = true;
                break;
            }
            if (lk > 0 && lk % 2 == 0) {
                leftActive = false;
                continue;
            }
            const QChar right = at(p + d + 1);
            const qint64 rk = pairPos(right);
            if (rightActive && rk > 0 && rk % 2 == 0) {
                start = p + d;
                p = p + d + 1;
                k = rk;
                found = true;
                break;
            }
            if (rk > 0 && rk % 2 == 1)
                rightActive = false;
        }
        if (!found)
            return false;
    }
    qint64 contentStart, contentEnd; // 0-based: content is [contentStart, contentEnd)
    // Only brackets of the same kind change the depth. For "f(a(b)c)" from the first "(", the
    // depth goes 2, 1, 0 at characters 4, 6 and 8, and the content is [2, 7).
    if (k % 2 == 1) {
        const QChar open = pairs.at(k - 1), close = pairs.at(k);
        int depth = 1;
        const qint64 bracket = p;
        do {
            ++p;
            if (at(p) == open)
                ++depth;
            else if (at(p) == close)
                --depth;
        } while (depth != 0 && p < L);
        if (depth != 0)
            return false;
        contentStart = bracket;
        contentEnd = p - 1;
    } else {
        const QChar close = pairs.at(k - 1), open = pairs.at(k - 2);
        int depth = 1;
        const qint64 bracket = p;
        do {
            --p;
            if (at(p) == close)
                ++depth;
            else if (at(p) == open)
                --depth;
        } while (depth != 0 && p >= 1);
        if (depth != 0)
            return false;
        contentStart = p;
        contentEnd = bracket - 1;
    }
    Q_UNUSED(start);
    switch (cmd) {
    case SelectionCommand::Goto3:
        sel = {contentStart, 0};
        break;
    case SelectionCommand::Goto4:
        sel = {contentEnd, 0};
        break;
    default:
        sel = {contentStart, contentEnd - contentStart};
        if (withDelims)
            sel = {contentStart - 1, contentEnd - contentStart + 2};
        break;
    }
    return true;
}

bool element(SelectionCommand cmd, const QString& text, TextSelection& sel, const SelectionLanguage& lang)
{
    if (lang.tagBegin.isEmpty() || lang.tagEnd.isEmpty())
        return false;
    const QString T = lang.caseSensitive ? text : text.toLower();
    const qint64 L = T.size();
    const QString tb = lang.tagBegin, te = lang.tagEnd, ep = lang.endTagPrefix;
    // The blanks at both ends allow a whole-word search: " b " is not found in " br hr ", while "
    // br " is.
    const QString voids =
        QLatin1Char(' ') + (lang.caseSensitive ? lang.tagsWithoutEndTag : lang.tagsWithoutEndTag.toLower()) + QLatin1Char(' ');
    const QStringView tv(T);
    auto at = [&](qint64 i) { return i >= 1 && i <= L ? T.at(i - 1) : QChar(); };
    // An empty string never matches. Without an EndTagPrefix no end tag is recognised, so only the
    // elements of TagsWithoutEndTag can be found.
    auto startsAt = [&](qint64 i, const QString& s) { return !s.isEmpty() && i >= 1 && i <= L && tv.mid(i - 1).startsWith(s); };
    // Even count of quotes on the line up to i: i is outside a quoted value.
    auto outsideQuotes = [&](qint64 i) {
        int n = 0;
        for (qint64 k = qMin(i, L); k >= 1; --k) {
            const QChar c = at(k);
            if (isBreak(c))
                break;
            if (isQuote(c))
                ++n;
        }
        return n % 2 == 0;
    };
    auto tagStartBefore = [&](qint64 k) {
        while (k >= 1 && !(startsAt(k, tb) && outsideQuotes(k)))
            --k;
        return k;
    };
    // The name ends at a blank, a line break, the closing character, the end tag prefix or a
    // quote. With "/" as prefix, "<br/>" gives "br", and a start right on the prefix gives an
    // empty name.
    auto nameAt = [&](qint64 k) {
        QString w;
        for (; k < L; ++k) {
            const QChar c = at(k);
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || isBreak(c) || startsAt(k, te) || startsAt(k, ep) || !outsideQuotes(k))
                break;
            w += c;
        }
        return w;
    };
    qint64 i = tagStartBefore(sel.start);
    // Past a line's end (after its last character or in virtual space) the caret belongs to the
    // line: a line that ends with an end tag gives the element that tag closes, as a caret inside
    // the line would.
    if (i >= 1 && !ep.isEmpty() && startsAt(i + tb.size(), ep)) {
        const qint64 endTag = i;
        const QString closed = nameAt(endTag + tb.size() + ep.size());
        const qint64 lineEnd = lineEndingTagEnd(T, sel.start, te);
        if (!closed.isEmpty() && lineEnd >= 0 && T.indexOf(te, endTag - 1) + te.size() == lineEnd) {
            // Walking backwards, end tags of the same name go deeper and start tags come back up,
            // so nested elements of that name are passed over. For "<p>x</p>" with the caret at 8,
            // i moves from 5 to 1. If no start tag fits, i stays on the end tag and the empty name
            // below ends the search.
            int depth = 1;
            for (qint64 k = tagStartBefore(endTag - 1); k >= 1 && depth > 0; k = tagStartBefore(k - 1)) {
                const bool isEnd = startsAt(k + tb.size(), ep);
                if (nameAt(k + tb.size() + (isEnd ? ep.size() : 0)) != closed)
                    continue;
                depth += isEnd ? 1 : -1;
                if (depth == 0)
                    i = k;
            }
        }
    }
    if (i < 1)
        return false;
    const qint64 r = i - 1;
    const QString name = nameAt(i + tb.size());
    if (name.isEmpty())
        return false;
    const qint64 n = name.size();
    const qint64 afterName = i + tb.size() + n;
    // Keeps "<b" from matching "<body": a blank or the tag's end has to follow the name.
    auto blankOrEnd = [&](qint64 k) { return at(k) == QLatin1Char(' ') || startsAt(k, te); };
    if (!voids.contains(QLatin1Char(' ') + name + QLatin1Char(' '))) {
        int depth = 1;
        qint64 contentStart = 0;
        qint64 j = afterName;
        // The offsets count one character for the tag start and one for the prefix; tv is 0-based,
        // so mid(j) begins right after a tag start at j. When the depth reaches 0, ++j still runs
        // and leaves j one past the end tag's start.
        for (; j < L && depth >= 1; ++j) {
            const bool isTb = startsAt(j, tb);
            if (isTb && startsAt(j + 1, ep) && tv.mid(j + 1).startsWith(name) && blankOrEnd(j + n + 2) && outsideQuotes(j)) {
                --depth;
            } else if (isTb && tv.mid(j).startsWith(name) && blankOrEnd(j + n + 1) && outsideQuotes(j)) {
                ++depth;
            } else if (cmd == SelectionCommand::Sel5 && contentStart == 0 && startsAt(j, te) && outsideQuotes(j)) {
                contentStart = j;
            }
        }
        if (depth != 0)
            return false;
        if (cmd == SelectionCommand::Sel5) {
            if (contentStart == 0)
                return false;
            // For "<b>hi</b>" contentStart is 3 and j is 7, so the length is 7 - 3 - 2 = 2 and
            // "hi" is selected.
            sel = {contentStart, j - contentStart - 2};
            return true;
        }
        j = j + n + 1;
        switch (cmd) {
        case SelectionCommand::Goto5:
            sel = {r, 0};
            break;
        case SelectionCommand::Goto6:
            sel = {j, 0};
            break;
        default:
            sel = {r, j - r};
            break;
        }
        return true;
    }
    if (cmd == SelectionCommand::Sel5)
        return false;
    qint64 j = afterName;
    // A closing character inside a quoted value does not end the tag, as in alt="a>b".
    while (j <= L && !(startsAt(j, te) && outsideQuotes(j)))
        ++j;
    if (j > L)
        return false;
    switch (cmd) {
    case SelectionCommand::Goto5:
        sel = {r, 0};
        break;
    case SelectionCommand::Goto6:
        sel = {j, 0};
        break;
    default:
        sel = {r, j - r};
        break;
    }
    return true;
}

// Blank lines, those holding only white space included, part the paragraphs. `up` is the nearest
// blank line at or above the caret, -1 when there is none; a caret on a blank line therefore takes
// the paragraph below it.
bool paragraph(SelectionCommand cmd, const QString& text, TextSelection& sel)
{
    const QList<Line> lines = splitLines(text);
    auto blank = [&](int i) { return text.mid(lines.at(i).start, lines.at(i).length).trimmed().isEmpty(); };
    int up = lineOf(lines, sel.start);
    while (up >= 0 && !blank(up))
        --up;
    const int first = up + 1;
    int down = first;
    while (down < lines.size() && !blank(down))
        ++down;
    const int count = int(lines.size());
    switch (cmd) {
    case SelectionCommand::Goto7:
        sel = {lines.at(qMax(0, up)).start, 0};
        break;
    case SelectionCommand::Goto8: {
        const Line& l = lines.at(qMin(down, count - 1));
        sel = {l.start + l.length, 0};
        break;
    }
    default: {
        if (first >= count)
            return false;
        const qint64 b = lines.at(first).start;
        // The end is the start of the blank line, so the paragraph's last line break is included:
        // for the lines "a", "b", an empty one and "c", each break a single LF, the range is {0,
        // 4}.
        const qint64 e = down < count ? lines.at(down).start : lines.last().start + lines.last().length;
        sel = {b, e - b};
        break;
    }
    }
    return true;
}
} // namespace

bool supportsDelimiters(SelectionCommand cmd)
{
    return cmd == SelectionCommand::Sel1 || cmd == SelectionCommand::Sel2 || cmd == SelectionCommand::Sel5;
}

// The match is exact, and *cmd is written only on a match, so the caller's value survives a
// failure.
bool fromActionName(const QString& name, SelectionCommand* cmd)
{
    static const QList<QPair<QString, SelectionCommand>> names = {
        {QStringLiteral("mi_sel1"), SelectionCommand::Sel1},   {QStringLiteral("mi_sel2"), SelectionCommand::Sel2},
        {QStringLiteral("mi_sel3"), SelectionCommand::Sel3},   {QStringLiteral("mi_sel4"), SelectionCommand::Sel4},
        {QStringLiteral("mi_sel5"), SelectionCommand::Sel5},   {QStringLiteral("mi_goto1"), SelectionCommand::Goto1},
        {QStringLiteral("mi_goto2"), SelectionCommand::Goto2}, {QStringLiteral("mi_goto3"), SelectionCommand::Goto3},
        {QStringLiteral("mi_goto4"), SelectionCommand::Goto4}, {QStringLiteral("mi_goto5"), SelectionCommand::Goto5},
        {QStringLiteral("mi_goto6"), SelectionCommand::Goto6}, {QStringLiteral("mi_goto7"), SelectionCommand::Goto7},
        {QStringLiteral("mi_goto8"), SelectionCommand::Goto8}};
    for (const auto& p : names)
        if (p.first == name) {
            *cmd = p.second;
            return true;
        }
    return false;
}

bool apply(SelectionCommand cmd, const QString& text, TextSelection& sel, bool withDelimiters, const QString& bracketPairs,
           const SelectionLanguage& lang)
{
    if (text.isEmpty())
        return false;
    if (!supportsDelimiters(cmd))
        withDelimiters = false;
    switch (cmd) {
    case SelectionCommand::Sel1:
    case SelectionCommand::Goto1:
    case SelectionCommand::Goto2:
        return quotedText(cmd, text, sel, withDelimiters);
    case SelectionCommand::Sel2:
    case SelectionCommand::Goto3:
    case SelectionCommand::Goto4:
        return bracketPair(cmd, text, sel, withDelimiters, bracketPairs.isEmpty() ? QStringLiteral("<>{}[]()") : bracketPairs);
    case SelectionCommand::Sel4:
    case SelectionCommand::Goto7:
    case SelectionCommand::Goto8:
        return paragraph(cmd, text, sel);
    default:
        return element(cmd, text, sel, lang);
    }
}

} // namespace SelectionCommands
