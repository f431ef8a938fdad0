#pragma once
// The text arithmetic of the Emmet command, apart from the editor: which part of the caret line
// is the abbreviation, and how an expansion is turned into the text that goes in with the place
// of its caret.
#include <QString>

namespace EmmetInsertion {

struct Span
{
    int start = 0;  // 0-based column in the line
    int length = 0; // 0: there is no abbreviation at the caret
};

// The run of characters above the blank that ends at or runs through the caret (`column`,
// 0-based; past the line's end it counts as the end).
Span abbreviationAt(const QString& line, int column);

// True when the line holds nothing but TABs and blanks.
bool isBlankLine(const QString& line);

struct Insert
{
    QString text;      // without TABs and caret markers, line ends as `lineEnd`
    int caretBack = 0; // characters from the first caret marker to the end of the text
};

// An expansion (CR LF line ends) made ready for a document with `lineEnd` line ends. Tab stops
// of snippets become their text; the first of them or of the caret markers gives the caret.
Insert prepare(const QString& expansion, const QString& lineEnd);

} // namespace EmmetInsertion
