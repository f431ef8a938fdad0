/*
 * Cuts the stretches of one style out of a list of lines and joins them in one of three groupings,
 * and packs the options for that into eight characters and back. collect() walks each line once,
 * opening a piece at the first matching character and closing it at the next other one or at the
 * line's end. The style test comes in as a function, so nothing here depends on an editor.
 */
#include "editor/commands/StyleTextCollector.h"

namespace {
QChar flag(bool on)
{
    return on ? QLatin1Char('1') : QLatin1Char(' ');
}
QChar firstOrBlank(const QString& s)
{
    return s.isEmpty() ? QLatin1Char(' ') : s.at(0);
}
} // namespace

// The defaults give "1    1 |": display on, four blanks, separator on, numbering off, then the
// number separator.
QString StyleTextOptions::toText() const
{
    QString t(8, QLatin1Char(' '));
    t[0] = flag(toDisplay);
    t[1] = flag(toClipboard);
    t[2] = flag(remove);
    t[3] = grouping == Grouping::RunTogether ? QLatin1Char('1') : grouping == Grouping::EachPiece ? QLatin1Char('2') : QLatin1Char(' ');
    t[4] = firstOrBlank(pieceSeparator);
    t[5] = flag(separatorOn);
    t[6] = flag(numbering);
    t[7] = firstOrBlank(numberSeparator);
    return t;
}

StyleTextOptions StyleTextOptions::fromText(const QString& text)
{
    // Padding and cutting to eight makes each index below valid; positions missing from a short
    // text read as off, per line, or a space.
    const QString t = text.leftJustified(8, QLatin1Char(' '), true);
    StyleTextOptions o;
    o.toDisplay = t[0] == QLatin1Char('1');
    o.toClipboard = t[1] == QLatin1Char('1');
    o.remove = t[2] == QLatin1Char('1');
    o.grouping = t[3] == QLatin1Char('1') ? Grouping::RunTogether : t[3] == QLatin1Char('2') ? Grouping::EachPiece : Grouping::PerLine;
    o.pieceSeparator = QString(t[4]);
    o.separatorOn = t[5] == QLatin1Char('1');
    o.numbering = t[6] == QLatin1Char('1');
    o.numberSeparator = QString(t[7]);
    return o;
}

StyleTextResult StyleTextCollector::collect(const QStringList& lines, const std::function<bool(int, int)>& inStyle,
                                            const StyleTextOptions& o)
{
    using G = StyleTextOptions::Grouping;
    const QString sep = o.separatorOn ? o.pieceSeparator : QString();
    const QString crlf = QStringLiteral("\r\n");
    StyleTextResult r;
    QStringList perLine;
    for (int li = 0; li < lines.size(); ++li) {
        const QString& line = lines[li];
        QString gathered;    // this line's pieces
        QString kept;        // the line without them
        int pieceStart = -1; // 0-based index of the open piece
        auto closePiece = [&](int end) {
            const QString piece = line.mid(pieceStart, end - pieceStart);
            pieceStart = -1;
            ++r.pieces;
            if (o.grouping == G::EachPiece) {
                if (!r.text.isEmpty())
                    r.text += crlf;
                r.text += piece + sep;
                return;
            }
            gathered += piece;
            if (o.grouping == G::PerLine)
                gathered += sep;
        };
        // With digits in the style, "ab12cd3" closes "12" at index 4 and "3" after the loop. Per
        // line with a space as separator, gathered becomes "12 3 " and kept "abcd".
        for (int i = 0; i < line.size(); ++i) {
            const bool in = inStyle(li + 1, i + 1);
            if (in) {
                if (pieceStart < 0)
                    pieceStart = i;
                continue;
            }
            if (pieceStart >= 0)
                closePiece(i);
            kept += line.at(i);
        }
        if (pieceStart >= 0)
            closePiece(int(line.size()));
        // A line is appended even when nothing of it is left, so the line count stays the same.
        if (o.remove)
            r.lines.append(kept);
        if (gathered.isEmpty())
            continue;
        if (o.grouping == G::RunTogether)
            r.text += gathered + sep;
        else if (o.grouping == G::PerLine)
            perLine.append((o.numbering ? QString::number(li + 1) + o.numberSeparator : QString()) + gathered);
    }
    // Run together, the separator follows each line's gathered text, so one too many stands at the
    // end.
    if (o.grouping == G::RunTogether && !sep.isEmpty() && r.text.endsWith(sep))
        r.text.chop(sep.size());
    if (o.grouping == G::PerLine)
        for (const QString& entry : perLine)
            r.text += entry + crlf;
    return r;
}
