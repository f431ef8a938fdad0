/*
 * Finds the element around the caret in two passes over the lines. The backward pass piles up end
 * tags until it meets an open tag that none of them closes; the forward pass starts inside that
 * tag and counts the nesting until its end tag or block end marker turns up. Names are compared in
 * lower case, while the result is cut from the line as written. Indexes are 0-based inside the
 * scans and become 1-based columns in the result.
 */
#include "editor/marks/TagMatcher.h"

namespace TagMatcher {

// In "<div id>" a start at 1 gives "div" when the blank is among the stops; a stop character right
// at `from` gives an empty name, which the backward scan skips.
QString nameAt(const QString& line, int from, const QString& stops)
{
    int end = from;
    while (end < line.size() && !stops.contains(line.at(end)))
        ++end;
    return line.mid(from, end - from);
}

namespace {

// An empty `what` never matches, so a language without an end prefix or tag end needs no special
// case. The line comes lower-cased and the comparison is exact, so `what` has to be in lower case
// too.
bool startsAt(const QString& lowerLine, int at, const QString& what)
{
    return !what.isEmpty() && QStringView(lowerLine).mid(at).startsWith(what);
}

// Holds references to the caller's text and language, so it must not outlive the call.
struct Scan
{
    const TextLines& text;
    const TagLanguage& lang;
    QString stops;
    QString voids; // " a b " lower-cased
};

// The blanks on both sides make this a whole-name test: "br" is not found in " hr wbr ".
bool isVoid(const Scan& s, const QString& lowerName)
{
    return s.voids.contains(QLatin1Char(' ') + lowerName + QLatin1Char(' '));
}

// Whether `marker` occurs between (line, from) and the caret: the block closed before it.
bool closedBefore(const Scan& s, int line, int from, int caretLine, int caretColumn, const QString& marker)
{
    for (int l = line; l <= caretLine; ++l) {
        QString t = s.text.line(l);
        // Only what stands before the caret counts: caret column 5 keeps the first 4 characters.
        if (l == caretLine)
            t.truncate(qMax(0, caretColumn - 1));
        const int start = l == line ? from : 0;
        if (start <= t.size() && t.indexOf(marker, start) >= 0)
            return true;
    }
    return false;
}

} // namespace

std::optional<EnclosingElement> enclosingElement(const TextLines& text, int caretLine, int caretColumn, const TagScanWindow& window,
                                                 const TagLanguage& language, const QString& delimiters)
{
    const QString& tb = language.tagBegin;
    const QString& te = language.tagEnd;
    const QString& ep = language.endPrefix;
    if (tb.isEmpty() || caretLine < 1 || caretLine > text.count)
        return std::nullopt;
    QString delims = delimiters;
    delims.remove(QLatin1Char('?'));
    delims.remove(QLatin1Char('%'));
    // The tag end and the blank always join the stops, so the name in "<b>" ends before ">" even
    // if the delimiters lack it.
    Scan s{text, language, delims + te + QLatin1Char(' ') + QStringLiteral("\r\n"),
           QLatin1Char(' ') + language.voidTags.toLower().trimmed() + QLatin1Char(' ')};
    if (language.voidTags.trimmed().isEmpty())
        s.voids.clear();

    // Backward: end tags pile up, an open tag of the pile's top name takes it off, any other
    // open tag is the one the caret stands in.
    QStringList endStack;
    const int lastLine = qMax(1, window.topLine - 1);
    std::optional<EnclosingElement> found;
    for (int l = caretLine; l >= lastLine && !found; --l) {
        const QString raw = text.line(l);
        const QString lower = raw.toLower();
        // The scan goes up to the line above the first visible one, that line included.
        int p = l == caretLine ? qMin(int(raw.size()), caretColumn - 1) - 1 : int(raw.size()) - 1;
        // On the caret's line p starts at the character left of the caret: column 6 gives index 4,
        // so a tag that begins right at the caret is not entered.
        for (; p >= 0; --p) {
            if (!startsAt(lower, p, tb))
                continue;
            const int afterTb = p + int(tb.size());
            if (!ep.isEmpty() && startsAt(lower, afterTb, ep)) {
                const QString name = nameAt(lower, afterTb + int(ep.size()), s.stops);
                if (!name.isEmpty() && !isVoid(s, name))
                    endStack.append(name);
                continue;
            }
            const QString name = nameAt(lower, afterTb, s.stops);
            if (name.isEmpty() || isVoid(s, name))
                continue;
            // With the caret after "<div><b>x</b>", the end tag puts "b" on the pile, "<b>" takes
            // it off, and "<div>" meets an empty pile and becomes the result.
            if (!endStack.isEmpty() && endStack.last() == name) {
                endStack.removeLast();
                continue;
            }
            QString blockEnd = language.blockEndOf ? language.blockEndOf(tb + name) : QString();
            // A block whose end marker came before the caret is closed: it holds no caret.
            if (!blockEnd.isEmpty() && !blockEnd.startsWith(tb)
                && closedBefore(s, l, afterTb + int(name.size()), caretLine, caretColumn, blockEnd))
                continue;
            EnclosingElement e;
            e.tagBegin = tb;
            e.name = raw.mid(afterTb, name.size());
            e.blockEnd = blockEnd;
            e.line = l;
            e.tagColumn = p + 1;
            e.nameColumn = afterTb + 1;
            // The tag end is looked for on this line only; a tag that runs on to the next line
            // gives the rest of its first line as its text.
            const qsizetype close = te.isEmpty() ? -1 : raw.indexOf(te, p);
            e.tagText = close < 0 ? raw.mid(p) : raw.mid(p, close + te.size() - p);
            e.openMark = e.blockEnd.isEmpty() ? LineRange{l, e.nameColumn, int(name.size())}
                                              : LineRange{l, e.tagColumn, int(tb.size() + name.size())};
            e.selectionStart = {l, e.tagColumn, 0};
            found = e;
            break;
        }
    }
    if (!found)
        return std::nullopt;

    // Forward: open tags of the same name go deeper, end tags come back up; the block's end
    // marker ends a block.
    EnclosingElement& e = *found;
    const QString openName = e.name.toLower();
    const int lastForward = window.topLine + window.linesInWindow; // the line below the window
    int depth = 1;
    for (int l = e.line; l <= text.count; ++l) {
        const QString raw = text.line(l);
        const QString lower = raw.toLower();
        // Starts at the name, past the open tag's own begin, because depth 1 already stands for
        // that tag.
        int p = l == e.line ? e.nameColumn - 1 : 0;
        const int end = l > lastForward ? qMin(int(raw.size()), 1) : int(raw.size());
        for (; p < end; ++p) {
            if (!startsAt(lower, p, tb)) {
                // The end marker is compared as written and ends the block at whatever depth the
                // count has reached.
                if (!e.blockEnd.isEmpty() && QStringView(raw).mid(p).startsWith(e.blockEnd)) {
                    e.endFound = true;
                    e.endMark = {l, p + 1, int(e.blockEnd.size())};
                    e.selectionEnd = {l, p + 1 + int(e.blockEnd.size()), 0};
                    return found;
                }
                continue;
            }
            int at = p + int(tb.size());
            const bool isEnd = !ep.isEmpty() && startsAt(lower, at, ep);
            if (isEnd)
                at += int(ep.size());
            const QString name = nameAt(lower, at, s.stops);
            if (name != openName)
                continue;
            // From the first tag of "<div><div></div></div>" the depth goes 1, 2, 1, 0, so the
            // last end tag is the match.
            depth += isEnd ? -1 : 1;
            if (depth == 0) {
                e.endFound = true;
                e.endMark = {l, at + 1, int(name.size())};
                int past = at + int(name.size());
                // For "</b>" at column 1 the name is marked at column 3 and the selection ends at
                // column 5; the tag end is included only when it follows the name directly.
                if (startsAt(lower, past, te))
                    past += int(te.size());
                e.selectionEnd = {l, past + 1, 0};
                return found;
            }
        }
        if (l > lastForward)
            break;
    }
    // The scan ended without a match: the open tag is still returned, with endFound false and the
    // end ranges at their zero defaults.
    return found;
}

} // namespace TagMatcher
