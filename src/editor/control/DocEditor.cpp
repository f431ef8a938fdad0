/*
 * Translates between the callers' text coordinates and a Scintilla widget that counts in UTF-8
 * bytes. A typical call takes a ScintillaText from text(), converts a line and column or an index
 * to a byte position, and sends messages to m_view; answers come back by the same road. Many other
 * calls pass straight to the view, and signals of the view are relayed as this widget's own. The
 * text lives in a TextBuffer that setBuffer() puts in place or buffer() makes on demand, and the
 * two share m_text and m_ownText.
 */
#include "editor/control/DocEditor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QVBoxLayout>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include "editor/control/EditorAccessibility.h"
#include "editor/control/EditorKeyHook.h"
#include "editor/control/EditorLook.h"
#include "editor/control/ScintillaText.h"
#include "editor/control/ScintillaView.h"
#include "editor/control/TextBuffer.h"
#include "utils/EncodingDetect.h"

namespace {
constexpr int kEditorBookmarkMarkerBase = 0; // markers 0-9 carry the ten bookmarks
using B = QsciScintillaBase;
} // namespace

// The class must keep m_view declared before m_look: members are initialised in declaration order,
// and the look is built from *m_view.
DocEditor::DocEditor(QWidget* parent)
    : QWidget(parent), m_view(new ScintillaView(*this, this)), m_look(std::make_unique<EditorLook>(*m_view))
{
    // Before the view is first shown, when Qt makes its accessible.
    EditorAccessibility::install();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    connect(m_view, &QsciScintilla::textChanged, this, &DocEditor::textChanged);
    connect(m_view, &ScintillaView::changedQuietly, this, &DocEditor::textChanged);
    connect(m_view, &QsciScintilla::cursorPositionChanged, this, &DocEditor::cursorPositionChanged);
    connect(m_view, &QsciScintilla::selectionChanged, this, &DocEditor::selectionChanged);
    connect(m_view, &QsciScintilla::modificationChanged, this, &DocEditor::modificationChanged);
    connect(m_view, &QsciScintilla::marginClicked, this, &DocEditor::marginClicked);
    connect(m_view, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { emit viewUpdated(); });

    // The byte arithmetic in this class, such as the lead bytes attributeSpanAtCaret() looks at,
    // holds only while the control keeps its text in UTF-8.
    m_view->setUtf8(true);
    // Bookmark n is drawn as its own digit: 7 becomes marker 7 with the symbol '7'. A base other
    // than 0 would shift the marker numbers and leave the digits.
    for (int n = 0; n < 10; ++n)
        m_view->markerDefine(QChar(QLatin1Char('0' + n)).toLatin1(), kEditorBookmarkMarkerBase + n);
    m_view->setMarginLineNumbers(0, true);
    m_view->setMarginWidth(0, QStringLiteral("00000"));
    m_view->SendScintilla(B::SCI_SETVIRTUALSPACEOPTIONS, B::SCVS_RECTANGULARSELECTION);
    m_view->SendScintilla(B::SCI_SETRECTANGULARSELECTIONMODIFIER, B::SCMOD_ALT);
}

DocEditor* DocEditor::fromWidget(QObject* widget)
{
    for (QObject* o = widget; o; o = o->parent())
        if (auto* editor = qobject_cast<DocEditor*>(o))
            return editor;
    return nullptr;
}

// Members are destroyed after this body and before QWidget deletes its children, so m_ownText and
// m_look go while the view still exists. A buffer needs that, as it lets go of its text through a
// view.
DocEditor::~DocEditor()
{
    // Hooks let go now: once QWidget's destructor runs, the events it sends (Hide) reach their
    // filters with an object that is no longer a DocEditor.
    const QList<IEditorKeyHook*> hooks = m_view->keyHooks();
    // The loop runs over its own copy of the list, so a hook may call removeKeyHook() from
    // editorGoing() without upsetting it.
    for (IEditorKeyHook* hook : hooks)
        hook->editorGoing(this);
    // The widget inside goes with QWidget's destructor: nothing it says reaches this editor then.
    m_view->disconnect(this);
}

// m_text is a QPointer and turns null when a document's buffer is destroyed. The next call then
// makes a buffer of the editor's own from what the view holds, so both members have to be mutable
// in this const method.
TextBuffer& DocEditor::buffer() const
{
    // A text of its own is made a buffer when first asked for: an editor put in a document's
    // tab at once never needs one.
    if (!m_text) {
        m_ownText = std::make_unique<TextBuffer>();
        m_ownText->adoptFrom(*m_view);
        m_text = m_ownText.get();
    }
    return *m_text;
}

void DocEditor::setBuffer(TextBuffer& text, bool handOver)
{
    if (m_text == &text && text.shownIn(*m_view))
        return;
    // The text the editor showed alone goes with its own buffer, let go while the view still
    // shows it (a buffer lets go of its text through a view).
    if (m_ownText.get() != &text)
        m_ownText.reset();
    // Set before the view changes its text, so a slot that calls buffer() while the switch is
    // going on gets the new one and does not make a spare.
    m_text = &text;
    if (handOver)
        text.adoptFrom(*m_view);
    else
        text.showIn(*m_view);
}

EditorLook& DocEditor::look() const
{
    return *m_look;
}

ScintillaText DocEditor::text() const
{
    return ScintillaText(*m_view);
}

// ---- caret and selection --------------------------------------------------------------

int DocEditor::selStart() const
{
    return text().indexFromByte(int(m_view->SendScintilla(B::SCI_GETSELECTIONSTART)));
}

int DocEditor::selLength() const
{
    long a = m_view->SendScintilla(B::SCI_GETSELECTIONSTART);
    long b = m_view->SendScintilla(B::SCI_GETSELECTIONEND);
    // Subtracting the bytes would overcount: a selected "é" is two bytes in UTF-8 but one unit of
    // a QString.
    return text().unitsBetween(int(a), int(b));
}

void DocEditor::setSelStart(int index)
{
    int b = text().byteFromIndex(index);
    m_view->SendScintilla(B::SCI_SETSEL, b, long(b));
}

void DocEditor::selectRange(int anchor, int caret)
{
    const ScintillaText t = text();
    m_view->SendScintilla(B::SCI_SETSEL, t.byteFromIndex(anchor), long(t.byteFromIndex(caret)));
}

void DocEditor::setSelLength(int length)
{
    const ScintillaText t = text();
    // The start is read before the selection is replaced. With start 4 and length 3 the anchor
    // goes to index 4 and the caret to 7; a negative length counts as 0 and leaves nothing
    // selected.
    int start = selStart();
    int a = t.byteFromIndex(start);
    int b = t.byteFromIndex(start + qMax(0, length));
    m_view->SendScintilla(B::SCI_SETSEL, a, long(b));
}

bool DocEditor::selAvail() const
{
    return !m_view->SendScintilla(B::SCI_GETSELECTIONEMPTY);
}

QString DocEditor::selectedText() const
{
    return m_view->selectedText();
}

QString DocEditor::selText() const
{
    return m_view->selectedText() + m_view->lineSelectionEnd();
}

void DocEditor::replaceSelectedText(const QString& text)
{
    m_view->replaceSelectedText(text);
}

void DocEditor::replaceSelectionKeepingBookmarks(const QString& text)
{
    TextBuffer& marks = buffer();
    std::optional<BufferCoord> kept[10];
    for (int n = 0; n < 10; ++n)
        kept[n] = marks.bookmark(n);
    replaceSelectedText(text);
    for (int n = 0; n < 10; ++n)
        if (kept[n])
            marks.setBookmark(n, *kept[n]);
}

void DocEditor::insert(const QString& text)
{
    m_view->insert(text);
}

void DocEditor::selectAll(bool select)
{
    m_view->selectAll(select);
}

int DocEditor::caretX() const
{
    long pos = m_view->SendScintilla(B::SCI_GETCURRENTPOS);
    // Virtual space is kept per selection, so the main one is asked. On a line of 5 characters
    // with the caret 3 columns past the end, the text column is 6 and the result 9.
    long main = m_view->SendScintilla(B::SCI_GETMAINSELECTION);
    long virtualSpace = m_view->SendScintilla(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
    return text().coordFromByte(int(pos)).Char + int(virtualSpace);
}

int DocEditor::caretY() const
{
    return int(m_view->SendScintilla(B::SCI_LINEFROMPOSITION, m_view->SendScintilla(B::SCI_GETCURRENTPOS))) + 1;
}

int DocEditor::caretIndex() const
{
    return text().indexFromByte(int(m_view->SendScintilla(B::SCI_GETCURRENTPOS)));
}

BufferCoord DocEditor::caretTextXY() const
{
    return text().coordFromByte(int(m_view->SendScintilla(B::SCI_GETCURRENTPOS)));
}

int DocEditor::anchorIndex() const
{
    return text().indexFromByte(int(m_view->SendScintilla(B::SCI_GETANCHOR)));
}

void DocEditor::clearSelection()
{
    // Unlike SCI_SETSEL this message does not scroll the caret into view, so dropping a selection
    // leaves the window where it is.
    m_view->SendScintilla(B::SCI_SETEMPTYSELECTION, m_view->SendScintilla(B::SCI_GETCURRENTPOS));
}

void DocEditor::selectWordAtCaret()
{
    const long pos = m_view->SendScintilla(B::SCI_GETCURRENTPOS);
    // The 1 restricts both searches to word characters. With none next to the caret both return
    // the caret's own position, and the selection comes out empty.
    const long from = m_view->SendScintilla(B::SCI_WORDSTARTPOSITION, pos, 1L);
    const long to = m_view->SendScintilla(B::SCI_WORDENDPOSITION, pos, 1L);
    m_view->SendScintilla(B::SCI_SETSEL, from, to);
}

QString DocEditor::wordAtCursor() const
{
    const ScintillaText t = text();
    const BufferCoord c = caretXY();
    const BufferCoord a = t.wordStartAt(c);
    const BufferCoord b = t.wordEndAt(c);
    // Columns are 1-based and the end is exclusive: in "foo bar" with the caret at column 6 the
    // word runs from 5 to 8, so mid(4, 3) gives "bar". Equal ends give an empty string.
    return t.lineText(c.Line).mid(a.Char - 1, b.Char - a.Char);
}

void DocEditor::setCaretXY(BufferCoord c)
{
    const ScintillaText t = text();
    int line0 = qBound(0, c.Line - 1, t.lineCount() - 1);
    int len = t.lineLengthUnits(line0);
    int b = t.byteFromCoord({c.Char, line0 + 1});
    m_view->SendScintilla(B::SCI_SETSEL, b, long(b));
    // The columns past the line end become virtual space: column 9 on a line of 5 units gives vs =
    // 9 - 1 - 5 = 3. Caret and anchor get the same amount, otherwise the gap between them would
    // count as a selection. Without m_scrollPastEol the excess gets no virtual space.
    if (m_scrollPastEol && c.Char - 1 > len) {
        int vs = c.Char - 1 - len;
        m_view->SendScintilla(B::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, long(vs));
        m_view->SendScintilla(B::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, long(vs));
    }
    if (!m_view->updating()) // a bracket scrolls once, at its end
        m_view->SendScintilla(B::SCI_SCROLLCARET);
}

BufferCoord DocEditor::blockBegin() const
{
    return text().coordFromByte(int(m_view->SendScintilla(B::SCI_GETSELECTIONSTART)));
}

BufferCoord DocEditor::blockEnd() const
{
    return text().coordFromByte(int(m_view->SendScintilla(B::SCI_GETSELECTIONEND)));
}

void DocEditor::setBlockBegin(BufferCoord c)
{
    int b = text().byteFromCoord(c);
    m_view->SendScintilla(B::SCI_SETSEL, b, long(b));
}

void DocEditor::setBlockEnd(BufferCoord c)
{
    // Takes the anchor as it stands, so a block is set with setBlockBegin() first: called
    // afterwards, that one would collapse the selection to its own position.
    long anchor = m_view->SendScintilla(B::SCI_GETANCHOR);
    m_view->SendScintilla(B::SCI_SETSEL, anchor, long(text().byteFromCoord(c)));
}

SelectionMode DocEditor::selectionMode() const
{
    return m_view->selectionMode();
}

void DocEditor::setSelectionMode(SelectionMode mode)
{
    m_view->setSelectionMode(mode);
    int sc = mode == SelectionMode::Line ? B::SC_SEL_LINES : mode == SelectionMode::Column ? B::SC_SEL_RECTANGLE : B::SC_SEL_STREAM;
    // Setting the mode also makes plain caret moves extend the selection; a fresh mode starts
    // with moves that do not.
    long anchor = m_view->SendScintilla(B::SCI_GETANCHOR);
    long caret = m_view->SendScintilla(B::SCI_GETCURRENTPOS);
    m_view->SendScintilla(B::SCI_SETSELECTIONMODE, sc);
    m_view->SendScintilla(B::SCI_CANCEL);
    if (mode == SelectionMode::Normal)
        m_view->SendScintilla(B::SCI_SETSEL, anchor, caret);
}

// The run of text around the caret (or the mouse) whose characters share one highlighter
// attribute, cut at stop characters (never at the line's last character). Empty for an
// empty text, a caret at the very beginning, or no highlighter.
QString DocEditor::attributeSpanAtCaret(bool select, const QString& stopChars, bool atMouse)
{
    const ScintillaText t = text();
    if (!m_view->lexer() || t.length() == 0)
        return {};
    BufferCoord pos = caretXY();
    if (atMouse) {
        QPoint p = m_view->viewport()->mapFromGlobal(QCursor::pos());
        long b = m_view->SendScintilla(B::SCI_POSITIONFROMPOINTCLOSE, p.x(), long(p.y()));
        if (b < 0)
            return {};
        pos = t.coordFromByte(int(b));
    }
    if (pos.Line == 1 && pos.Char == 1)
        return {};
    const QString line = t.lineText(pos.Line);
    // Asking for the attribute styles the text to the end of the line.
    const TokenAttribute at = m_look->attributeAt(pos.Line, pos.Char);
    if (!at.valid)
        return {};
    // The style of every UTF-16 column of the line, read once.
    const long lineStart = m_view->SendScintilla(B::SCI_POSITIONFROMLINE, pos.Line - 1);
    const long lineEnd = m_view->SendScintilla(B::SCI_GETLINEENDPOSITION, pos.Line - 1);
    QList<int> styles;
    styles.reserve(line.size());
    // An empty line has no bytes to read; styles then stays empty and accepted() refuses every
    // column.
    if (lineEnd > lineStart) {
        const QByteArray bytes(t.bytesAt(lineStart, lineEnd - lineStart), int(lineEnd - lineStart));
        // One entry is added per UTF-16 unit, so a column indexes styles directly. For "a", "é"
        // and an emoji in a row, the 7 bytes give 4 entries: one for "a", one for the lead byte of
        // "é", and two for the emoji, whose lead byte is 0xF0. Continuation bytes are skipped.
        for (int b = 0; b < bytes.size(); ++b) {
            const unsigned char c = static_cast<unsigned char>(bytes.at(b));
            if (EncodingScan::isUtf8Continuation(c))
                continue;
            const int style = int(m_view->SendScintilla(B::SCI_GETSTYLEAT, lineStart + b)) & 0xff;
            styles.append(style);
            if (c >= 0xF0)
                styles.append(style); // both halves of a surrogate pair
        }
    }
    // Columns are 1-based here. The test col < line.size() spares the last character: with ";" as
    // stop, "foo;x" ends the run before column 4, while in "foo;" the same column is judged by its
    // style alone.
    auto accepted = [&](int col) {
        if (col < 1 || col > line.size() || col > styles.size())
            return false;
        if (!stopChars.isEmpty() && col < line.size() && stopChars.contains(line.at(col - 1)))
            return false;
        return styles.at(col - 1) == at.style;
    };
    // The start moves left over the characters before the caret; the end moves right from the one
    // after it and is exclusive. In "ab cd" in one style, with a blank as stop and the caret at
    // column 2, start becomes 1 and end 3, giving "ab". When neither side is accepted they stay
    // equal and the result is empty.
    int start = pos.Char;
    for (int c = pos.Char - 1; c >= 1 && accepted(c); --c)
        start = c;
    int end = pos.Char;
    while (end <= line.size() && accepted(end))
        ++end;
    if (end <= start)
        return {};
    const QString run = line.mid(start - 1, end - start);
    if (select) {
        setBlockBegin({start, pos.Line});
        setBlockEnd({end, pos.Line});
    }
    return run;
}

// ---- scrolling ------------------------------------------------------------------------

int DocEditor::topLine() const
{
    long visible = m_view->SendScintilla(B::SCI_GETFIRSTVISIBLELINE);
    return int(m_view->SendScintilla(B::SCI_DOCLINEFROMVISIBLE, visible)) + 1;
}

void DocEditor::setTopLine(int line)
{
    int line0 = qBound(0, line - 1, text().lineCount() - 1);
    m_view->SendScintilla(B::SCI_SETFIRSTVISIBLELINE, m_view->SendScintilla(B::SCI_VISIBLEFROMDOCLINE, line0));
}

int DocEditor::firstVisibleLine() const
{
    return m_view->firstVisibleLine();
}

void DocEditor::setFirstVisibleLine(int line0)
{
    m_view->setFirstVisibleLine(line0);
}

int DocEditor::leftChar() const
{
    // Columns are measured in widths of "W" in the default style. With w = 8 an offset of 24
    // pixels gives column 4, and setLeftChar(4) sends 3 * 8 = 24 again. A width of 0 would divide
    // by zero, so it answers 1.
    long w = m_view->SendScintilla(B::SCI_TEXTWIDTH, B::STYLE_DEFAULT, "W");
    return w > 0 ? int(m_view->SendScintilla(B::SCI_GETXOFFSET) / w) + 1 : 1;
}

void DocEditor::setLeftChar(int column)
{
    long w = m_view->SendScintilla(B::SCI_TEXTWIDTH, B::STYLE_DEFAULT, "W");
    m_view->SendScintilla(B::SCI_SETXOFFSET, qMax(0, column - 1) * w);
}

int DocEditor::horizontalOffset() const
{
    return int(m_view->SendScintilla(B::SCI_GETXOFFSET));
}

void DocEditor::setHorizontalOffset(int pixels)
{
    m_view->SendScintilla(B::SCI_SETXOFFSET, pixels);
}

int DocEditor::linesInWindow() const
{
    return int(m_view->SendScintilla(B::SCI_LINESONSCREEN));
}

void DocEditor::ensureCursorPosVisible()
{
    m_view->SendScintilla(B::SCI_SCROLLCARET);
}

void DocEditor::goToTextEnd()
{
    m_view->SendScintilla(B::SCI_DOCUMENTEND);
}

bool DocEditor::coordAtPoint(const QPoint& p, BufferCoord& c) const
{
    const long b = m_view->SendScintilla(B::SCI_POSITIONFROMPOINTCLOSE, p.x(), long(p.y()));
    if (b < 0)
        return false;
    c = text().coordFromByte(int(b));
    return true;
}

QPoint DocEditor::pointAtCoord(BufferCoord c) const
{
    const long b = text().byteFromCoord(c);
    return {int(m_view->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, b)), int(m_view->SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, b))};
}

QPoint DocEditor::caretPoint() const
{
    const long pos = m_view->SendScintilla(B::SCI_GETCURRENTPOS);
    return {int(m_view->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, pos)),
            int(m_view->SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, pos))};
}

int DocEditor::lineHeight() const
{
    return int(m_view->SendScintilla(B::SCI_TEXTHEIGHT, 0UL));
}

QWidget* DocEditor::viewport() const
{
    return m_view->viewport();
}

// ---- state ----------------------------------------------------------------------------

bool DocEditor::modified() const
{
    return m_view->modifiedMark() || m_view->isModified();
}

void DocEditor::setModified(bool m)
{
    m_view->setModifiedMark(m);
}

bool DocEditor::isReadOnly() const
{
    return m_view->isReadOnly();
}

void DocEditor::setReadOnly(bool on)
{
    m_view->setReadOnly(on);
}

// ---- update bracket -------------------------------------------------------------------

void DocEditor::beginUpdate()
{
    m_view->beginUpdate();
}

void DocEditor::endUpdate()
{
    m_view->endUpdate();
}

bool DocEditor::updating() const
{
    return m_view->updating();
}

// ---- undo and the clipboard -----------------------------------------------------------

void DocEditor::undo()
{
    m_view->undo();
}

void DocEditor::redo()
{
    m_view->redo();
}

void DocEditor::copy()
{
    m_view->copy();
}

void DocEditor::cut()
{
    m_view->cut();
}

void DocEditor::paste()
{
    m_view->paste();
}

bool DocEditor::canPaste() const
{
    return m_view->SendScintilla(B::SCI_CANPASTE) != 0;
}

bool DocEditor::findFirst(const QString& text, bool regex, bool caseSensitive, bool wholeWord, bool wrap, bool forward, int line0,
                          int index)
{
    return m_view->findFirst(text, regex, caseSensitive, wholeWord, wrap, forward, line0, index);
}

// ---- a dock panel's search --------------------------------------------------------------

QString DocEditor::searchableText() const
{
    return text().wholeText();
}

void DocEditor::searchSelection(qsizetype& start, qsizetype& end) const
{
    const ScintillaText t = text();
    start = t.indexFromByte(int(m_view->SendScintilla(B::SCI_GETSELECTIONSTART)));
    end = t.indexFromByte(int(m_view->SendScintilla(B::SCI_GETSELECTIONEND)));
}

void DocEditor::selectFound(qsizetype start, qsizetype end)
{
    const ScintillaText t = text();
    m_view->SendScintilla(B::SCI_SETSEL, t.byteFromIndex(int(start)), long(t.byteFromIndex(int(end))));
}

void DocEditor::caretToEnd(bool textStart)
{
    m_view->SendScintilla(B::SCI_GOTOPOS, textStart ? 0L : m_view->SendScintilla(B::SCI_GETLENGTH));
}

// ---- typing ---------------------------------------------------------------------------

void DocEditor::setTabsToSpaces(bool on)
{
    m_view->setIndentationsUseTabs(!on);
}

bool DocEditor::tabsToSpaces() const
{
    return !m_view->indentationsUseTabs();
}

QString DocEditor::indentUnit() const
{
    if (!tabsToSpaces())
        return QStringLiteral("\t");
    // An indentation width of 0 means the TAB width in QScintilla. With indentation 0 and TABs of
    // 4 the unit is four blanks; the floor of 1 keeps it from being empty.
    const int width = m_view->indentationWidth() > 0 ? m_view->indentationWidth() : m_view->tabWidth();
    return QString(std::max(1, width), QLatin1Char(' '));
}

void DocEditor::setAutoIndent(bool on)
{
    m_view->setAutoIndent(on);
}

void DocEditor::indent(int line0, bool back)
{
    if (back)
        m_view->unindent(line0);
    else
        m_view->indent(line0);
}

void DocEditor::setScrollPastEol(bool on)
{
    m_scrollPastEol = on;
    m_view->SendScintilla(B::SCI_SETVIRTUALSPACEOPTIONS,
                          on ? (B::SCVS_RECTANGULARSELECTION | B::SCVS_USERACCESSIBLE) : B::SCVS_RECTANGULARSELECTION);
}

void DocEditor::setFreeCaret(bool on)
{
    // Replaces the whole option set, as setScrollPastEol() does, so the later of the two calls
    // decides. m_scrollPastEol is left alone, and setCaretXY() goes on following it.
    m_view->SendScintilla(B::SCI_SETVIRTUALSPACEOPTIONS, on ? B::SCVS_USERACCESSIBLE : B::SCVS_NONE);
}

bool DocEditor::overwriteMode() const
{
    return m_view->overwriteMode();
}

void DocEditor::cancelList()
{
    m_view->cancelList();
}

// ---- keys -----------------------------------------------------------------------------

bool DocEditor::bindsKey(const QKeySequence& key) const
{
    // Only the first key of a sequence counts. 0 has to be refused, since commands without a key
    // hold 0 and would match.
    const int k = key.isEmpty() ? 0 : key[0].toCombined();
    if (!k)
        return false;
    for (const QsciCommand* c : m_view->standardCommands()->commands())
        if (c->key() == k || c->alternateKey() == k)
            return true;
    return false;
}

void DocEditor::releaseKeys(const QList<QKeySequence>& keys)
{
    for (const QKeySequence& k : keys) {
        const int key = k.isEmpty() ? 0 : k[0].toCombined();
        if (!key)
            continue;
        // A command can hold the key as its main or its alternate one, and the search goes on
        // after a hit, so no command keeps it. Setting 0 unbinds.
        for (QsciCommand* c : m_view->standardCommands()->commands()) {
            if (c->key() == key)
                c->setKey(0);
            if (c->alternateKey() == key)
                c->setAlternateKey(0);
        }
    }
}

void DocEditor::addKeyHook(IEditorKeyHook* hook)
{
    m_view->addKeyHook(hook);
}

void DocEditor::removeKeyHook(IEditorKeyHook* hook)
{
    m_view->removeKeyHook(hook);
}

void DocEditor::installInputFilter(QObject* filter)
{
    m_view->installEventFilter(filter);
}

void DocEditor::removeInputFilter(QObject* filter)
{
    m_view->removeEventFilter(filter);
}

void DocEditor::typeKey(QKeyEvent* event)
{
    // sendEvent() delivers at once and passes the filters of installInputFilter() on the way. The
    // event stays the caller's: it may live on the stack and is not deleted.
    QCoreApplication::sendEvent(m_view, event);
}
