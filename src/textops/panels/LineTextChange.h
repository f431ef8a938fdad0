#pragma once
// The change the line-text panel makes to every line of a text: a text or a number added at the
// start or the end of the line, or characters cut off there. Pure: the panel reads its controls
// into this struct and applies it. Counts and positions are in characters (a surrogate pair is
// one character and is never split).
#include <QString>
#include <QStringList>

struct LineTextChange
{
    enum class Place { Start, End };
    enum class Operation { Extend, Trim };
    enum class Extension { Text, Digits, Letters };
    enum class Trim { Count, UpToString, EdgeCharacter };

    Place place = Place::Start;
    Operation operation = Operation::Extend;

    Extension extension = Extension::Text;
    QString text;            // added as it is, or behind the numbers with appendText
    int offset = 0;          // digits start at offset + 1, letters at the offset's letter ("a" + offset)
    bool appendText = false; // the numbers are followed by the text
    bool atPosition = false; // numbers go in at `position` rather than at the very start or end
    int position = 0;        // start: before character `position` (below 1 the very start); end: that many characters before the end

    Trim trim = Trim::Count;
    int count = 1;             // characters cut off each non-empty line
    QString upTo;              // everything before its first (start) or after its last (end) occurrence goes
    bool removeString = false; // the occurrence goes with it
    QString edgeCharacter;     // removed from the start or end of a line as long as it stands there

    // Every line changed; numbering counts every line from the first, empty ones included.
    QStringList apply(const QStringList& lines) const;
    // The text's lines changed, each keeping its own line break; the text's last line break
    // (or its absence) stays as it was. An empty text has no line and stays empty.
    QString apply(const QString& text) const;

    // A number text placed in a line: at `position` with atPosition, else in front of the line
    // (start) or behind it (end).
    QString insertNumberText(const QString& line, const QString& numberText) const;
    // The letter numbers: 0 "a" ... 25 "z", then 26 "aa", 27 "ab" ... as spreadsheet columns count.
    static QString letterNumber(int index);
};
