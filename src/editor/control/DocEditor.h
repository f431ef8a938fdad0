#pragma once
// The document editor: a view of a text, over QScintilla. It keeps what a view has of its own:
// the caret and the selection, scrolling, keys and the clipboard. The text it shows is a
// TextBuffer (buffer()): reading and writing it, positions and the marks that follow edits are
// the buffer's. How it paints is its EditorLook (look()). The QScintilla widget inside stays
// private to the editor control. What the other areas' commands use of it is its EditorView.
//
// Every position at this class's boundary is in UTF-16 code units of the text (as QString
// counts them). Lines and columns are 1-based, as the callers' commands count them; the
// text index (selStart) is 0-based.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/widgets/SearchableText.h"
#include "editor/control/EditorView.h"

class EditorLook;
class IEditorKeyHook;
class QKeyEvent;
class QKeySequence;
class ScintillaText;
class ScintillaView;
class TextBuffer;

class DocEditor final : public QWidget, public SearchableText, public EditorView
{
    Q_OBJECT
public:
    explicit DocEditor(QWidget* parent = nullptr);
    ~DocEditor() override;

    // The editor a widget belongs to (the editor itself, or a widget inside it such as the one
    // QApplication::focusWidget() names), or nullptr.
    static DocEditor* fromWidget(QObject* widget);

    // The text this editor shows: its document's, or one of its own while it shows none.
    TextBuffer& buffer() const override;
    // Shows that text from now on (a document's). With `handOver` the text this editor holds so
    // far becomes that buffer's: an editor filled before its document had a view.
    void setBuffer(TextBuffer& text, bool handOver = false);
    EditorLook& look() const override;

    // Caret and selection.
    int selStart() const override;
    void setSelStart(int index) override; // caret there, nothing selected
    int selLength() const override;
    void setSelLength(int length) override; // selects from selStart
    void selectRange(int anchor, int caret) override;
    bool selAvail() const override;
    QString selectedText() const override; // as the editor holds it
    QString selText() const override;      // in line mode whole lines with their line ends
    // The selection replaced, the caret after it; a caret in virtual space gets its gap filled
    // with spaces first.
    void replaceSelectedText(const QString& text) override;
    // The same; the ten bookmarks stay at their lines and columns (a plain replacement drops
    // the marks of the lines it replaces).
    void replaceSelectionKeepingBookmarks(const QString& text) override;
    void insert(const QString& text); // at the caret, which stays before it
    void selectAll(bool select = true) override;
    int caretX() const override; // includes virtual space past the line end
    int caretY() const override;
    int caretIndex() const override;   // the caret as a text index (never in virtual space)
    BufferCoord caretTextXY() const;   // the caret's line and column, never in virtual space
    int anchorIndex() const override;  // the selection's other end
    void clearSelection() override;    // the caret stays where it is
    void selectWordAtCaret() override; // as a double click selects it
    // The word (letters, digits, "_") at or just left of the caret; "" when none.
    QString wordAtCursor() const override;
    void setCaretX(int x) { setCaretXY({x, caretY()}); }
    void setCaretY(int y) { setCaretXY({caretX(), y}); }
    void setCaretXY(BufferCoord c) override; // clears the selection
    BufferCoord blockBegin() const override;
    BufferCoord blockEnd() const override;
    void setBlockBegin(BufferCoord c) override; // anchor and caret there
    void setBlockEnd(BufferCoord c) override;   // caret there, the anchor stays
    SelectionMode selectionMode() const override;
    void setSelectionMode(SelectionMode mode) override;
    // The run around the caret whose characters share one highlighter attribute; see the .cpp.
    QString attributeSpanAtCaret(bool select, const QString& stopChars, bool atMouse);

    // Scrolling.
    int topLine() const override;
    void setTopLine(int line) override;
    int firstVisibleLine() const override; // 0-based, counted in display lines
    void setFirstVisibleLine(int line0) override;
    int leftChar() const override;
    void setLeftChar(int column) override;
    int horizontalOffset() const; // in pixels
    void setHorizontalOffset(int pixels);
    int linesInWindow() const;
    void ensureCursorPosVisible() override;
    void goToTextEnd() override; // caret at the end of the text, scrolled into view
    // The text position at a point of the viewport (false when outside the text), and back.
    bool coordAtPoint(const QPoint& p, BufferCoord& c) const override;
    QPoint pointAtCoord(BufferCoord c) const override;
    QPoint caretPoint() const override; // the caret's place in the viewport
    int lineHeight() const override;    // in pixels
    // The widget the text is painted on: mouse positions and drops are in its coordinates.
    QWidget* viewport() const override;

    // Modified by an edit, or marked so by a command until the next save.
    bool modified() const override;
    void setModified(bool m);
    bool isReadOnly() const override;
    void setReadOnly(bool on);

    // Update bracket: one undo group and no repaint until the outermost endUpdate; changes
    // inside it are announced by one textChanged at its end.
    void beginUpdate() override;
    void endUpdate() override;
    bool updating() const;

    // Undo and the clipboard: copy and cut put Unicode text with the rectangular flag (and a
    // line flag for a copy in line mode); paste reads the text through the core's clipboard
    // routine, as a column for a rectangular copy, at the line's start for a line copy.
    void undo() override;
    void redo() override;
    void copy();
    void cut();
    void paste();
    bool canPaste() const;

    // Selects the next match from the caret (forward) or before it; false when there is none.
    // From (line0, index) when given.
    bool findFirst(const QString& text, bool regex, bool caseSensitive, bool wholeWord, bool wrap, bool forward = true, int line0 = -1,
                   int index = -1);

    // A dock panel's search looks through the text.
    QString searchableText() const override;
    void searchSelection(qsizetype& start, qsizetype& end) const override;
    void selectFound(qsizetype start, qsizetype end) override;
    void caretToEnd(bool textStart) override;

    // Typing.
    void setTabsToSpaces(bool on);
    bool tabsToSpaces() const;
    // What one level of indentation adds: a TAB, or as many blanks as a TAB is wide when TABs
    // become blanks.
    QString indentUnit() const override;
    void setAutoIndent(bool on);
    void indent(int line0, bool back = false); // by one indentation width, or back by one
    // The caret may stand past the line end, rectangular selections too (or only they).
    void setScrollPastEol(bool on);
    bool scrollPastEol() const { return m_scrollPastEol; }
    // The caret may stand past the line end (or not), and rectangular selections keep to the text.
    void setFreeCaret(bool on);
    bool overwriteMode() const;
    void cancelList(); // an open completion list closes

    // Keys. The editor's own key bindings give up these keys (the first key of each sequence).
    void releaseKeys(const QList<QKeySequence>& keys);
    // Whether the editor's own key bindings hold `key` (its first key).
    bool bindsKey(const QKeySequence& key) const;
    void addKeyHook(IEditorKeyHook* hook);
    void removeKeyHook(IEditorKeyHook* hook);
    // Key and focus events go to the widget inside: a filter on them is installed there.
    void installInputFilter(QObject* filter);
    void removeInputFilter(QObject* filter);
    // Handles a key as if it were typed: the key hooks see it first.
    void typeKey(QKeyEvent* event);

signals:
    // The editor's own bracketed changes are announced once, at endUpdate.
    void textChanged();
    void cursorPositionChanged(int line, int index); // 0-based, as QScintilla counts them
    void selectionChanged();
    void modificationChanged(bool modified);
    void marginClicked(int margin, int line, Qt::KeyboardModifiers modifiers); // line 0-based
    // The view repainted after a change of the text, the selection or the scroll position.
    void viewUpdated();

private:
    // The editor control's own classes reach the QScintilla widget.
    friend class DocPrinter;
    friend class LineNumberMargin;
    friend class EditorBehaviour;
    friend class EditorSearch;
    ScintillaView& view() const { return *m_view; }
    ScintillaText text() const;

    ScintillaView* m_view;
    std::unique_ptr<EditorLook> m_look;
    // The buffer shown (a document's), or null while the editor shows a text of its own, which
    // m_ownText holds once asked for.
    mutable QPointer<TextBuffer> m_text;
    mutable std::unique_ptr<TextBuffer> m_ownText;
    bool m_scrollPastEol = false;
};
