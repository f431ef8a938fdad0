#pragma once
// What the commands and panels of other areas need of the editor the user works in: the text it
// shows, the caret and the selection, scrolling and the edit bracket. DocEditor implements it;
// code that needs no more of the view includes this header rather than the widget's, and so
// does not depend on the widget's own members. The conventions of positions are DocEditor's:
// UTF-16 code units, 1-based lines and columns, a 0-based text index.
#include <QString>

#include "editor/control/SelectionMode.h"
#include "editor/control/TextCoord.h"

class EditorLook;
class QPoint;
class QWidget;
class TextBuffer;

class EditorView
{
public:
    virtual ~EditorView() = default;

    // The text shown, and how it is painted.
    virtual TextBuffer& buffer() const = 0;
    virtual EditorLook& look() const = 0;

    // Caret and selection.
    virtual int selStart() const = 0;
    virtual void setSelStart(int index) = 0; // caret there, nothing selected
    virtual int selLength() const = 0;
    virtual void setSelLength(int length) = 0; // selects from selStart
    virtual void selectRange(int anchor, int caret) = 0;
    virtual bool selAvail() const = 0;
    virtual QString selectedText() const = 0; // as the editor holds it
    virtual QString selText() const = 0;      // in line mode whole lines with their line ends
    // The selection replaced, the caret after it.
    virtual void replaceSelectedText(const QString& text) = 0;
    // The same; the ten bookmarks stay at their lines and columns.
    virtual void replaceSelectionKeepingBookmarks(const QString& text) = 0;
    virtual void selectAll(bool select = true) = 0;
    virtual int caretX() const = 0; // includes virtual space past the line end
    virtual int caretY() const = 0;
    BufferCoord caretXY() const { return {caretX(), caretY()}; }
    virtual int caretIndex() const = 0;  // the caret as a text index (never in virtual space)
    virtual int anchorIndex() const = 0; // the selection's other end
    virtual void clearSelection() = 0;   // the caret stays where it is
    virtual void selectWordAtCaret() = 0;
    virtual QString wordAtCursor() const = 0;   // "" when none
    virtual void setCaretXY(BufferCoord c) = 0; // clears the selection
    virtual BufferCoord blockBegin() const = 0;
    virtual BufferCoord blockEnd() const = 0;
    virtual void setBlockBegin(BufferCoord c) = 0; // anchor and caret there
    virtual void setBlockEnd(BufferCoord c) = 0;   // caret there, the anchor stays
    virtual SelectionMode selectionMode() const = 0;
    virtual void setSelectionMode(SelectionMode mode) = 0;

    // Scrolling and where things stand in the viewport.
    virtual int topLine() const = 0;
    virtual void setTopLine(int line) = 0;
    virtual int firstVisibleLine() const = 0; // 0-based, counted in display lines
    virtual void setFirstVisibleLine(int line0) = 0;
    virtual int leftChar() const = 0;
    virtual void setLeftChar(int column) = 0;
    virtual void ensureCursorPosVisible() = 0;
    virtual void goToTextEnd() = 0;
    virtual bool coordAtPoint(const QPoint& p, BufferCoord& c) const = 0;
    virtual QPoint pointAtCoord(BufferCoord c) const = 0;
    virtual QPoint caretPoint() const = 0;
    virtual int lineHeight() const = 0;
    virtual QWidget* viewport() const = 0;

    virtual bool modified() const = 0;
    virtual bool isReadOnly() const = 0;
    // What one level of indentation adds: a TAB, or as many blanks as a TAB is wide.
    virtual QString indentUnit() const = 0;

    // One undo group, announced as one change at the outermost endUpdate.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;

    // The keyboard focus to the widget that shows this view.
    void takeFocus();
};
