/*
 * Finds the partner of the bracket at the 1-based caret column by scanning away from it, line by
 * line. Brackets of the same kind met on the way raise a nesting count and partners lower it; the
 * partner met at count zero is the result. Other kinds of bracket are ignored.
 */
#include "editor/marks/BracketMatcher.h"

namespace BracketMatcher {

std::optional<Pair> pairAtCaret(const TextLines& text, int caretLine, int caretColumn, int lastLine)
{
    const QString line = text.line(caretLine);
    if (line.isEmpty() || caretColumn < 1 || caretColumn > line.size())
        return std::nullopt;
    const QChar ch = line.at(caretColumn - 1);
    // Partners share an index in the two strings.
    static const QString opening = QStringLiteral("({[");
    static const QString closing = QStringLiteral(")}]");
    const qsizetype open = opening.indexOf(ch);
    const qsizetype close = closing.indexOf(ch);
    if (open < 0 && close < 0)
        return std::nullopt;
    const Pair at{{caretLine, caretColumn, 1}, {}};
    int count = 0;
    if (close >= 0) {
        const QChar o = opening.at(close);
        for (int l = caretLine; l >= 1; --l) {
            const QString t = l == caretLine ? line : text.line(l);
            // Starts left of the bracket on the caret's line and at the last character of earlier
            // lines.
            for (int p = (l == caretLine ? caretColumn - 1 : int(t.size())) - 1; p >= 0; --p) {
                if (t.at(p) == ch) {
                    ++count;
                } else if (t.at(p) == o) {
                    // For (a(b)) from column 6, column 5 raises the count, column 3 lowers it and
                    // column 1 is returned.
                    if (count == 0)
                        return Pair{at.bracket, {l, p + 1, 1}};
                    --count;
                }
            }
        }
        return std::nullopt;
    }
    const QChar c = closing.at(open);
    const int last = qMin(text.count, lastLine);
    for (int l = caretLine; l <= last; ++l) {
        const QString t = l == caretLine ? line : text.line(l);
        // The 1-based caret column, used as a 0-based index, is the character just after the
        // bracket.
        for (int p = l == caretLine ? caretColumn : 0; p < t.size(); ++p) {
            if (t.at(p) == ch) {
                ++count;
            } else if (t.at(p) == c) {
                if (count == 0)
                    return Pair{at.bracket, {l, p + 1, 1}};
                --count;
            }
        }
    }
    return std::nullopt;
}

} // namespace BracketMatcher
