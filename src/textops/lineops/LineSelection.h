#pragma once
// What a line operation works on in an editor: whole lines. A selection that starts or ends
// inside a line takes that whole line; one that ends at the start of a later line leaves that
// line out (its line break before it stays part of the selection).
class EditorView;

namespace LineSelection {

enum class Taken {
    Lines,         // the selection now covers whole lines
    PartOfOneLine, // a part of a single line: a line operation has nothing whole to work on
};

// Widens the editor's selection to whole lines, in every selection mode (a column block takes
// the lines it crosses); nothing selected selects the whole document. A selection inside one
// line that is not the whole line stays as it is and is answered with PartOfOneLine.
Taken takeWholeLines(EditorView& e);

} // namespace LineSelection
