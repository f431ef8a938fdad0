/*
 * Turns typed text into a line and column: the whole text is checked first, then cut at its first
 * blank and each piece converted.
 */
#include "search/find/GoToInput.h"

namespace {
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// An empty part is 1; a part too big for a position is no position.
std::optional<int> part(const QString& s)
{
    if (s.isEmpty())
        return 1;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
} // namespace

std::optional<LineColumn> parseLineColumn(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    QString joined = text;
    if (blank >= 0)
        joined.remove(blank, 1);
    // Signs and further blanks fail here ("1 2 3" becomes "12 3"), and a lone blank leaves
    // nothing, so the conversions below can fail only on numbers too big for an int.
    if (!allDigits(joined))
        return std::nullopt;
    const QString linePart = blank < 0 ? text : text.left(blank);
    const QString columnPart = blank < 0 ? QString() : text.mid(blank + 1);
    const auto line = part(linePart);
    const auto column = part(columnPart);
    if (!line || !column)
        return std::nullopt;
    return LineColumn{*line, *column};
}
