#include "documents/view/ViewState.h"

#include <cstdlib>

#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"

ViewState ViewState::of(const EditorView& e)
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
    for (int n = 0; n < 10; ++n)
        if (const std::optional<BufferCoord> mark = e.buffer().bookmark(n)) {
            v.bookmarkLine[size_t(n)] = mark->Line;
            v.bookmarkColumn[size_t(n)] = mark->Char;
        }
    return v;
}

void ViewState::applyTo(EditorView& e) const
{
    TextBuffer& text = e.buffer();
    for (int n = 0; n < 10; ++n) {
        const int y = bookmarkLine[size_t(n)];
        if (y > 0 && y <= text.lineCount())
            text.setBookmark(n, {bookmarkColumn[size_t(n)], y});
    }
    if (caretLine > 0)
        e.setCaretXY({std::max(1, caretColumn), std::min(caretLine, e.buffer().lineCount())});
    if (selectionLength != 0) {
        // The selection runs back from the caret, or on from it when the caret stood at its start.
        const int caret = e.selStart();
        const int length = std::abs(selectionLength);
        const int start = caretAtSelectionStart ? caret : std::max(0, caret - length);
        e.setSelStart(start);
        e.setSelLength(length);
        if (!caretAtSelectionStart) { // keep the caret at the end, where it was
            e.setBlockBegin(e.buffer().coordFromIndex(start));
            e.setBlockEnd(e.buffer().coordFromIndex(start + length));
        }
    }
    e.setTopLine(std::max(1, topLine));
    // The first column too: putting the caret back may have scrolled a view that is not yet as
    // wide as it will show, to bring the caret into it.
    if (leftChar > 0)
        e.setLeftChar(leftChar);
}
