#pragma once
// The partner of the bracket right of the caret: counted back to the start of the text for a
// closing bracket, forward to the bottom of the window for an opening one.
#include <optional>

#include "editor/marks/TextLines.h"

namespace BracketMatcher {
struct Pair
{
    LineRange bracket; // the bracket right of the caret
    LineRange partner;
};
// `lastLine`: the forward scan stops after this line (top line + lines in window).
std::optional<Pair> pairAtCaret(const TextLines& text, int caretLine, int caretColumn, int lastLine);
} // namespace BracketMatcher
