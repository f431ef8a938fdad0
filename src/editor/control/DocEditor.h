#pragma once
// The document editor: our layer over QScintilla. The QScintilla widget inside it stays private
// to the editor control; the rest of the program speaks this class's words alone.
//
// Every position at this class's boundary is in UTF-16 code units of the text (as QString
// counts them). Lines and columns are 1-based, as the callers' commands count them; the
// text index (selStart) is 0-based. QScintilla itself works in UTF-8 bytes: the conversion
// lives here alone.
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <QFont>
#include <optional>
#include <utility>
#include <functional>
#include <memory>

#include "core/widgets/SearchableText.h"
#include "utils/LineEnd.h"

class QKeyEvent;
class QKeySequence;
class QsciDocument;
class QsciLexer;
class SearchEngine;
class ScintillaView;
class DocEditor;

// A text position: column and line, both 1-based, the column in UTF-16 units.
struct BufferCoord
{
    int Char = 1;
    int Line = 1;
    bool operator==(const BufferCoord&) const = default;
};

// Line and column modes hold for mouse drags and Shift+movement keys alike.
enum class SelectionMode { Normal, Line, Column };

// The clipboard format that marks a copy made in line mode.
inline constexpr const char* kLineSelectionMime = "application/x-norvane-line-selection";

// The search options as bits, in the order the find window sets them.
enum SearchOption : int {
    FindMatchCase = 1,
    FindWholeWord = 2,
    FindBackwards = 4,
    FindEntireScope = 8,
    FindSelectedOnly = 16,
    FindReplaceOne = 32,
    FindReplaceAll = 64,
    FindPrompt = 128,
};

// The answer of the prompt before one replacement.
enum class ReplaceAction { Replace, Skip, ReplaceAll, Cancel };

// The highlighter attribute of a token: the style number is its identity.
struct TokenAttribute
{
    bool valid = false;
    int style = -1;
    QString name;
    QColor foreground;
    QColor background;
    int fontStyle = 0; // bits: 1 bold, 2 italic, 4 underline, 8 strike-out
};

// Something that wants the editor's keys: first (an open completion list, key commands), and
// after the editor typed them (typing aids).
class IEditorKeyHook
{
public:
    virtual ~IEditorKeyHook() = default;
    // True when the key was handled and the editor must not see it.
    virtual bool filterKey(DocEditor* editor, QKeyEvent* event) = 0;
    virtual void keyProcessed(DocEditor* /*editor*/, QKeyEvent* /*event*/) {}
    // The editor is being destroyed and is still whole: the last moment to let go of it.
    virtual void editorGoing(DocEditor* /*editor*/) {}
};

class DocEditor : public QWidget, public SearchableText
{
    Q_OBJECT
public:
    explicit DocEditor(QWidget* parent = nullptr);
    ~DocEditor() override;

    // The editor a widget belongs to (the editor itself, or a widget inside it such as the one
    // QApplication::focusWidget() names), or nullptr.
    static DocEditor* fromWidget(QObject* widget);

    // Text.
    int lineCount() const;
    QString lineText(int line) const; // without its line end; "" outside the text
    int textLength() const;           // in UTF-16 units
    QString textRange(int index, int length) const;
    // The text from the start to a position, and `units` UTF-16 units from a position on (across
    // line ends): asked by line and column, they need no index counted from the text's start.
    QString textBefore(BufferCoord c) const;
    QString textAfter(BufferCoord c, int units) const;
    void setLineText(int line, const QString& text); // replaces the line, not its line end
    // The word (letters, digits, "_") at or just left of a position; "" when none.
    QString wordAtRowCol(BufferCoord c) const;
    QString wordAtCursor() const { return wordAtRowCol(caretXY()); }
    BufferCoord wordStartAt(BufferCoord c) const;
    BufferCoord wordEndAt(BufferCoord c) const;

    // Position mapping (UTF-16 index <-> QScintilla byte position).
    int byteFromIndex(int index) const; // an index inside a surrogate pair maps to its start
    int indexFromByte(int bytePos) const;
    int indexFromCoord(BufferCoord c) const; // column clamped to the line's end
    BufferCoord coordFromIndex(int index) const;
    int byteFromCoord(BufferCoord c) const; // column clamped to the line's end
    BufferCoord coordFromByte(int bytePos) const;

    // Caret and selection.
    int selStart() const;
    void setSelStart(int index); // caret there, nothing selected
    int selLength() const;
    void setSelLength(int length); // selects from selStart
    void selectRange(int anchor, int caret);
    bool selAvail() const;
    QString selText() const;              // in line mode whole lines with their line ends
    void setSelText(const QString& text); // replaces the selection, caret after it
    // The selection replaced; a caret in virtual space gets its gap filled with spaces first.
    void replaceSelectedText(const QString& text);
    int caretX() const; // includes virtual space past the line end
    int caretY() const;
    BufferCoord caretXY() const { return {caretX(), caretY()}; }
    int caretIndex() const;          // the caret as a text index (never in virtual space)
    BufferCoord caretTextXY() const; // the caret's line and column, never in virtual space
    int anchorIndex() const;         // the selection's other end
    void clearSelection();           // the caret stays where it is
    void selectWordAtCaret();        // as a double click selects it
    bool canPaste() const;
    void setCaretX(int x) { setCaretXY({x, caretY()}); }
    void setCaretY(int y) { setCaretXY({caretX(), y}); }
    void setCaretXY(BufferCoord c); // clears the selection
    BufferCoord blockBegin() const;
    BufferCoord blockEnd() const;
    void setBlockBegin(BufferCoord c); // anchor and caret there
    void setBlockEnd(BufferCoord c);   // caret there, the anchor stays
    SelectionMode selectionMode() const { return m_selectionMode; }
    void setSelectionMode(SelectionMode mode);

    // View.
    int topLine() const;
    void setTopLine(int line);
    int leftChar() const;
    void setLeftChar(int column);
    int linesInWindow() const;
    int horizontalOffset() const; // in pixels
    void setHorizontalOffset(int pixels);
    void ensureCursorPosVisible();
    void goToTextEnd(); // caret at the end of the text, scrolled into view
    // The text position at a point of the viewport (false when outside the text), and back.
    bool coordAtPoint(const QPoint& p, BufferCoord& c) const;
    QPoint pointAtCoord(BufferCoord c) const;
    QPoint caretPoint() const; // the caret's place in the viewport
    int lineHeight() const;    // in pixels
    void clearUndo();

    // Modified by an edit, or marked so by a command until the next save.
    bool modified() const;
    void setModified(bool m);

    // A whole new text from a file, every byte of it (NUL bytes too): no undo step, saved state.
    void loadText(QByteArrayView utf8);
    // The same in pieces, for big texts filled while the window keeps answering: room for the
    // whole text is made first, no change is reported until endLoad. Each piece must hold whole
    // characters: the editor counts a piece's UTF-16 units as it comes.
    void beginLoad(qsizetype totalBytes);
    // Makes the room beginLoad makes, and nothing else: no notice, no paint, no Qt call. The
    // only call allowed from another thread, while nothing else uses this editor (it is not
    // shown yet): touching that much fresh memory can take seconds, which the window must not wait.
    void reserveLoad(qsizetype totalBytes);
    void appendLoad(QByteArrayView utf8);
    void endLoad();
    // The text's bytes as QScintilla holds them (UTF-8, NUL bytes and all), read in place: valid
    // until the text next changes. No copy is made.
    QByteArray textBytes() const;
    // The same bytes in the two parts they lie in, before and after the editor's room for
    // insertions: reading the whole text at once moves that room to the end (for a big text,
    // a copy of all of it, and again at the next key typed far from the end).
    std::pair<QByteArrayView, QByteArrayView> textParts() const;
    // The length of those bytes, asked without reading them (reading moves the editor's gap).
    qsizetype byteLength() const;
    // A copy of the whole text as the document holds it, NUL characters included
    // (QsciScintilla::text() stops at the first one).
    QByteArray wholeTextBytes() const;
    QString wholeText() const { return QString::fromUtf8(wholeTextBytes()); }
    // Some line is longer than this many bytes (its line end counted).
    bool hasLineLongerThan(int bytes) const;
    // The selection's see-through value (0 fully transparent, 256 opaque).
    int selectionAlpha() const;
    void setSelectionAlpha(int alpha);

    // Ten bookmarks, 0-9, each at a column and line that follow edits of the text above.
    void setBookMark(int n, int x, int y);
    bool getBookMark(int n, int& x, int& y) const;
    // Replaces the selection; the ten bookmarks stay at their lines and columns (a plain
    // replacement drops the markers of the lines it replaces).
    void replaceSelectionKeepingBookmarks(const QString& text);
    bool isBookmark(int n) const;
    void clearBookMark(int n);
    void gotoBookMark(int n);

    // Update bracket: one undo group and no repaint until the outermost endUpdate; changes
    // inside it are announced by one textChanged at its end.
    void beginUpdate();
    void endUpdate();
    bool updating() const { return m_updateDepth > 0; }

    // Appearance and options.
    void setRightEdge(int column); // drawn in the editor's own background colour
    int rightEdge() const { return m_rightEdge; }
    void setActiveLineColor(const QColor& c); // invalid colour: none
    QColor activeLineColor() const { return m_activeLineColor; }
    void setGutterVisible(bool on);
    bool gutterVisible() const { return m_gutterVisible; }
    void setGutterColors(const QColor& back, const QColor& fore);
    void setWordWrap(bool on);
    bool wordWrap() const;
    void setShowSpecialChars(bool on);
    bool showSpecialChars() const { return m_specialChars; }
    void setScrollPastEol(bool on); // the caret may stand past the line end
    // The caret may stand past the line end (or not), and rectangular selections keep to the text.
    void setFreeCaret(bool on);
    bool scrollPastEol() const { return m_scrollPastEol; }
    void setTabsToSpaces(bool on);
    bool tabsToSpaces() const;
    // What one level of indentation adds: a TAB, or as many blanks as a TAB is wide when TABs
    // become blanks.
    QString indentUnit() const;
    void setExtraLineSpacing(int pixels);
    int extraLineSpacing() const { return m_extraLineSpacing; }
    void setTrimTrailingSpaces(bool on) { m_trimTrailingSpaces = on; } // trimmed when a line is left by Enter
    bool trimTrailingSpaces() const { return m_trimTrailingSpaces; }
    void setWheelScrollLines(int lines) { m_wheelLines = lines; } // 0 or less: the desktop's
    int wheelScrollLines() const { return m_wheelLines; }

    // Search and replace over the text; returns the matches found (without replace) or
    // replaced. The engine decides plain or regular-expression matching; without one the
    // call throws std::runtime_error("No search engine has been assigned"); a pattern the
    // engine cannot use throws its error text.
    void setSearchEngine(SearchEngine* engine) { m_searchEngine = engine; }
    SearchEngine* searchEngine() const { return m_searchEngine; }
    int searchAndReplace(const QString& search, const QString& replace, int options, const QString& numberTemplate = QString());
    // What the find window decides during a search and replace; without a guide every match
    // counts and replacements are not prompted. The guide must outlive its use.
    class SearchGuide
    {
    public:
        virtual ~SearchGuide() = default;
        // Asked per match before it counts and again before it is replaced (the attribute filter).
        virtual bool accepts(int line, int column) = 0;
        // With FindPrompt: what to do with the match at (line, column).
        virtual ReplaceAction askReplace(const QString& search, const QString& replace, int line, int column) = 0;
    };
    void setSearchGuide(SearchGuide* guide) { m_searchGuide = guide; }

    // The highlighter attribute of the character at (line, column); invalid without a
    // highlighter or outside the text.
    TokenAttribute attributeAt(int line, int column) const;
    // The run around the caret whose characters share one attribute; see the .cpp.
    QString attributeSpanAtCaret(bool select, const QString& stopChars, bool atMouse);

    // Clipboard: copy and cut put Unicode text with the rectangular flag (and a line flag
    // for a copy in line mode); paste reads the text through the core's clipboard routine,
    // as a column for a rectangular copy, at the line's start for a line copy.
    void undo();
    void redo();
    void copy();
    void cut();
    void paste();

    // Replaces length units at index as one edit; the undo history keeps it.
    void replaceRange(int index, int length, const QString& text);
    // Replaces every occurrence of search in [start, start + length) as one update, reading the
    // text in place; returns the number replaced. Ignoring case, only a search text of ASCII
    // characters is found in the bytes: nullopt for any other, and nothing changes.
    std::optional<int> replaceLiteralMatches(int start, int length, const QString& search, const QString& replacement,
                                             Qt::CaseSensitivity cs);
    // Whether the text holds `what`, read in place where the bytes can tell.
    bool containsText(const QString& what, Qt::CaseSensitivity cs) const;
    // Replaces the matches (offset, length) of rangeText, the text from index start, as one update.
    void replaceMatches(int start, const QString& rangeText, const QList<std::pair<qsizetype, qsizetype>>& matches,
                        const QString& replacement);

    // Highlighter styles. The style the editor paints the text without a highlighter's word on it:
    static constexpr int DefaultStyle = 32;
    void highlightRange(int from = 0, int to = -1); // styles the range now; to -1: the text's end
    int styleAt(int index) const;
    // One style per UTF-16 unit of the range (both halves of a surrogate pair carry it).
    QList<int> stylesOf(int index, int length) const;
    // The colours and font bits (1 bold, 2 italic, 4 underline) the editor paints a style with.
    TokenAttribute styleLook(int style) const;
    QFont textFont() const; // the highlighter's base font, or the editor's without one

    // Marked ranges (matching tags, highlighted words, misspellings) drawn by a Scintilla
    // indicator, in UTF-16 indexes. Indicators 8-31 are free for the program.
    void fillIndicator(int indicator, int index, int length);
    void fillIndicator(int indicator, BufferCoord from, int length); // from a line and column on
    void clearIndicator(int indicator);
    bool indicatorAt(int indicator, int index) const;
    bool indicatorAt(int indicator, BufferCoord c) const;
    enum class IndicatorLook { Box, TextColour, Underline, Hidden }; // Hidden: a mark the program reads, never drawn
    // colour as 0xBBGGRR; alpha 0-255 for a box, -1 to keep the editor's
    void setIndicatorLook(int indicator, IndicatorLook look, long colour, bool underText, int alpha = -1);
    void setIndicatorColour(int indicator, long colour);

    // A dock panel's search looks through the text.
    QString searchableText() const override { return wholeText(); }
    void searchSelection(qsizetype& start, qsizetype& end) const override;
    void selectFound(qsizetype start, qsizetype end) override;
    void caretToEnd(bool textStart) override;

    // The editor's own key bindings give up these keys (the first key of each sequence).
    void releaseKeys(const QList<QKeySequence>& keys);
    // Whether the editor's own key bindings hold `key` (its first key).
    bool bindsKey(const QKeySequence& key) const;

    void addKeyHook(IEditorKeyHook* hook);
    void removeKeyHook(IEditorKeyHook* hook);

    // QScintilla's own words for what the rest of the program asks of it.
    QString text() const; // stops at the first NUL character, unlike wholeText
    void setText(const QString& text);
    QString selectedText() const; // as Scintilla holds it; selText adds line mode's line end
    void removeSelectedText();
    void insert(const QString& text); // at the caret, which stays before it
    void append(const QString& text); // at the end of the text
    void selectAll(bool select = true);
    void clear(); // the whole text goes, as one undo step
    // Selects the next match from the caret (forward) or before it; false when there is none.
    // From (line0, index) when given.
    bool findFirst(const QString& text, bool regex, bool caseSensitive, bool wholeWord, bool wrap, bool forward = true, int line0 = -1,
                   int index = -1);
    void cancelList(); // an open completion list closes
    bool overwriteMode() const;
    bool isReadOnly() const;
    void setReadOnly(bool on);
    // One undo step for the edits between the two.
    void beginUndoAction();
    void endUndoAction();
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    void indent(int line0); // by one indentation width
    void unindent(int line0);
    int firstVisibleLine() const; // 0-based, counted in display lines
    void setFirstVisibleLine(int line0);
    LineEnd lineEndMode() const; // the end a new line gets
    void setLineEndMode(LineEnd end);
    void convertLineEnds(LineEnd end); // every line end of the text becomes this one
    QsciLexer* lexer() const;
    void setLexer(QsciLexer* lexer); // nullptr: plain text
    void zoomIn();
    void zoomOut();
    void zoomTo(int size); // 0: no zoom
    int zoom() const;
    void setMarginWidth(int margin, int pixels);
    int marginWidth(int margin) const;
    void setMarginWidth(int margin, const QString& sample); // as wide as the sample text
    void setMarginSensitivity(int margin, bool on);         // clicks in it emit marginClicked
    void showLineNumbers(const QString& widthSample);       // in the first margin, as wide as the sample
    void setFrameStyle(int style);
    QColor paper() const; // the text's background
    void setPaper(const QColor& colour);
    QColor color() const; // the text's foreground
    void setColor(const QColor& colour);
    void setSelectionColors(const QColor& back, const QColor& fore); // an invalid colour stays as it was
    void setCaretForegroundColor(const QColor& colour);
    void setCaretLineBackgroundColor(const QColor& colour); // the active line's colour, shown or not
    void setFoldMarginColors(const QColor& fore, const QColor& back);
    void setTabWidth(int width);
    void setAutoIndent(bool on);
    // The text's font (QWidget's own font is not the one QScintilla paints with).
    QFont font() const;
    void setFont(const QFont& font);
    int textHeight(int line0) const;
    void setScrollBarPolicy(Qt::ScrollBarPolicy policy); // both scroll bars
    // The widget the text is painted on: mouse positions and drops are in its coordinates.
    QWidget* viewport() const;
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
    void linesChanged();
    void marginClicked(int margin, int line, Qt::KeyboardModifiers modifiers); // line 0-based
    // The view repainted after a change of the text, the selection or the scroll position.
    void viewUpdated();

private:
    // The editor control's own classes reach the QScintilla widget.
    friend class ScintillaView;
    friend class TextBuffer; // shares its Scintilla document with the editors that show it
    friend class DocPrinter;
    friend class LineNumberMargin;
    friend class EditorBehaviour;
    ScintillaView& view() const { return *m_view; }
    void connectViewSignals();
    // Shows another document.
    void setSharedDocument(const QsciDocument& document);
    void ensureUtf16Index() const;

    int lineStartIndex(int line0) const;  // 0-based line
    int lineLengthUnits(int line0) const; // without the line end
    int bytesForUnits(int startByte, int endByte, int units) const;
    int unitsInBytes(int startByte, int endByte) const;
    int unitsBetween(int fromByte, int toByte) const;
    // The bytes of `units` UTF-16 units from a line and column on (across line ends).
    std::pair<int, int> byteSpan(BufferCoord from, int units) const;
    void ensureStyled(int bytePos) const;
    bool filterAccepts(int line, int column);
    BufferCoord virtualCoord(int bytePos, int virtualSpace) const;
    void beginUpdateQuiet();
    void endUpdateQuiet();
    QString lineSelectionEnd() const; // the line end a line-mode selection ends with

    ScintillaView* m_view;
    SelectionMode m_selectionMode = SelectionMode::Normal;
    bool m_forcedModified = false;
    bool m_loadingReadOnly = false;
    int m_bookmarkHandle[10];
    int m_bookmarkColumn[10];
    int m_updateDepth = 0;
    int m_rightEdge = 0;
    QColor m_activeLineColor;
    bool m_gutterVisible = true;
    bool m_specialChars = false;
    bool m_scrollPastEol = false;
    int m_extraLineSpacing = 0;
    bool m_trimTrailingSpaces = false;
    int m_wheelLines = 0;
    SearchEngine* m_searchEngine = nullptr;
    SearchGuide* m_searchGuide = nullptr;
    QList<IEditorKeyHook*> m_keyHooks;
};
