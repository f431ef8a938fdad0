#include "documents/view/ViewState.h"

#include <cstdlib>

#include "editor/control/DocEditor.h"

ViewState ViewState::of(const DocEditor& e)
{
    ViewState v;
    const BufferCoord caret = e.caretXY();
    v.caretLine = caret.Line;
    v.caretColumn = caret.Char;
    v.topLine = e.topLine();
    v.leftChar = e.leftChar();
    if (e.selAvail()) {
        v.selectionLength = e.selLength();
        v.caretAtSelectionStart = e.caretXY() == e.blockBegin();
    }
    for (int n = 0; n < 10; ++n) {
        int x = 0, y = 0;
        if (e.getBookMark(n, x, y)) {
            v.bookmarkLine[size_t(n)] = y;
            v.bookmarkColumn[size_t(n)] = x;
        }
    }
    return v;
}

void ViewState::applyTo(DocEditor& e) const
{
    for (int n = 0; n < 10; ++n) {
        const int y = bookmarkLine[size_t(n)];
        if (y > 0 && y <= e.lineCount())
            e.setBookMark(n, bookmarkColumn[size_t(n)], y);
    }
    if (caretLine > 0)
        e.setCaretXY({std::max(1, caretColumn), std::min(caretLine, e.lineCount())});
    if (selectionLength != 0) {
        // The selection runs back from the caret, or on from it when the caret stood at its start.
        const int caret = e.selStart();
        const int length = std::abs(selectionLength);
        const int start = caretAtSelectionStart ? caret : std::max(0, caret - length);
        e.setSelStart(start);
        e.setSelLength(length);
        if (!caretAtSelectionStart) { // keep the caret at the end, where it was
            e.setBlockBegin(e.coordFromIndex(start));
            e.setBlockEnd(e.coordFromIndex(start + length));
        }
    }
    e.setTopLine(std::max(1, topLine));
    // The first column too: putting the caret back may have scrolled a view that is not yet as
    // wide as it will show, to bring the caret into it.
    if (leftChar > 0)
        e.setLeftChar(leftChar);
}
