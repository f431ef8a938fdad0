/*
 * Measures the selection first and moves its block ends only afterwards, so a refused part of a
 * line leaves the editor untouched.
 */
#include "textops/lineops/LineSelection.h"

#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"

namespace LineSelection {

Taken takeWholeLines(EditorView& e)
{
    if (!e.selAvail()) {
        e.selectAll(true);
        return Taken::Lines;
    }
    const BufferCoord begin = e.blockBegin();
    const BufferCoord end = e.blockEnd();
    const bool endsAtLineStart = end.Char == 1 && end.Line > begin.Line;
    const int endLineLength = int(e.buffer().lineText(end.Line).size());
    // For the line "abc", columns 1 to 4 count as whole (4 > 3), while 1 to 3 is a part.
    if (begin.Line == end.Line && (begin.Char > 1 || end.Char <= endLineLength))
        return Taken::PartOfOneLine;
    const BufferCoord wholeEnd = endsAtLineStart ? end : BufferCoord{endLineLength + 1, end.Line};
    e.setBlockBegin({1, begin.Line});
    e.setBlockEnd(wholeEnd);
    return Taken::Lines;
}

} // namespace LineSelection
