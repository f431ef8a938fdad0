#pragma once
// The lines of the command-output list: Tidy's blocks ("|[Tidy - cfg]> file" ... "< file"),
// its message lines ("|1|[line,col] - Warning: text"), coloured lines of user commands
// ("|RRGGBB|text") and plain text. What a line shows, where it jumps and how the list is walked.
#include <QString>
#include <QStringList>
#include <optional>

namespace outputlines {

enum class Tone { Text, Info, Warning, Error, Custom };

// How a line is drawn: an optional marker ("!", "?", "*") before the text, in a tone.
struct LineLook
{
    QString marker;
    QString text;
    Tone tone = Tone::Text;
    QString colour; // "RRGGBB" for Tone::Custom
    bool boldMarker = false;
};
LineLook lookOf(const QString& line);

// Tidy block lines.
QString blockOpening(const QString& configuration, const QString& fileName);
QString blockClosing(const QString& configuration, const QString& fileName);
bool isBlockOpening(const QString& line);

// Where a message line points: line and column from 1; the column is 0 when it is not a
// number. Nothing for lines without a position.
struct Position
{
    int line = 0;
    int column = 0;
};
std::optional<Position> positionOf(const QString& line);
// The file of the Tidy block `index` belongs to: the nearest opening line above it; empty when
// there is none.
QString blockFileOf(const QStringList& lines, int index);
// The nearest error line after (forward) or before `from`; -1 when there is none.
int nextError(const QStringList& lines, int from, bool forward);
// The nearest block opening line after or before `from`; -1 when there is none.
int nextBlock(const QStringList& lines, int from, bool forward);
// The text a web search of the line looks for: after its first ": "; empty without one.
QString searchTextOf(const QString& line);

} // namespace outputlines
