#pragma once
// The line operations of the "Sorműveletek" menu as routines over a list of lines: sort, empty
// removal, the joins, wrapping, trimming, and the user's line inserts. The feature takes the
// lines from the selection (or the run text of a set) and writes the result back.
#include <QString>
#include <QStringList>

namespace LineOperations {

// The operation of a built-in line command, by the Tag its action carries.
enum Tag {
    Duplicate = 0,
    MoveUp = 2,
    MoveDown = 3,
    Sort = 51,
    RemoveEmpty = 52,
    Join = 53,
    JoinBreakingAt = 531,
    JoinTrimmed = 532,
    JoinWithBlank = 533,
    Wrap = 54,
    TrimStart = 55,
    TrimEnd = 56,
    UserInsert = -1,
};

// CR, LF and CR LF each end a line; a final line break opens no further line.
QStringList splitLines(const QString& text);

// Case ignored, the locale's character comparison (not numeric: "10" before "9").
QStringList sortLines(QStringList lines);
QStringList removeEmptyLines(QStringList lines);
// Characters up to and including the blank are cut from the start or the end of every line.
QStringList trimLineStarts(QStringList lines);
QStringList trimLineEnds(QStringList lines);
// The joins: nothing between the lines; each line trimmed on both sides first; trailing white
// space cut from every line and one blank after each, the last too.
QString join(const QStringList& lines);
QString joinTrimmed(const QStringList& lines);
QString joinWithBlank(const QStringList& lines);
// A line break after every occurrence of `at` (case ignored); an empty `at` changes nothing.
QString breakAfter(const QString& text, const QString& at, const QString& lineEnd);
// The wrap answer: "<#n>" (n >= 1) breaks after every n characters (code points, never inside a
// surrogate pair, combining marks kept with their letter); any other non-empty text is
// replaced by a line break wherever it occurs (case ignored). An empty answer, or a "<#...>"
// code without a whole number of at least 1, leaves the text as it is.
QString wrap(const QString& text, const QString& answer, const QString& lineEnd);

// One user line-insert operation as its settings row holds it.
struct LineInsert
{
    QString everyLines; // "0" or empty: never
    bool atSelectionStart = false;
    bool atSelectionEnd = false;
    bool atLineStarts = false;
    bool atLineEnds = false;
};
// Inserts `text` as the operation says: at the start and end of every line, as a line after
// every n lines (never appended at the very end except the first time), before the first line
// and as a new last line.
QStringList insertIntoLines(QStringList lines, const LineInsert& op, const QString& text);

} // namespace LineOperations
