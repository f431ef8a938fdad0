#pragma once
// What happens to a clip's text on its way into the document: the one repeated block between
// "repeat_begin" and "repeat_end" (with "repeat_index" as the running number), and the caret
// place "|" that takes the document's selected text.
#include <QString>

namespace ClipExpansion {

// A count beyond this is capped, so that a typo cannot make a clip expand without end.
inline constexpr int kMaxRepeats = 1000;
// From this count on the user confirms the insertion.
inline constexpr int kConfirmRepeats = 100;

struct RepeatBlock
{
    bool found = false;
    QString text; // the clip without the markers and the unit
    int at = -1;  // where the first marker stood in `text`
    QString unit; // the repeated text, line breaks removed
};
RepeatBlock findRepeat(const QString& clip);

// The answer of the count box.
enum class CountCheck { Empty, NotANumber, Ok, Confirm };
// Reads the answer; `count` is capped at kMaxRepeats (a negative count is 0). Confirm: the
// count is large (or was capped) and the user is asked first.
CountCheck readCount(const QString& answer, int& count);
// The block's text with `count` copies of the unit, one a line, "repeat_index" numbered from 1.
QString applyRepeat(const RepeatBlock& block, int count);

struct Placed
{
    QString text;
    bool placeCaret = false; // the text held a "|"
    int caretBack = 0;       // characters from the caret place to the text's end
};
// The first "|" becomes the selected text and marks the caret place (where the "|" stood);
// `suffix` (the library's value prefix) goes after the text.
Placed placeSelection(const QString& clip, const QString& selected, const QString& suffix);

} // namespace ClipExpansion
