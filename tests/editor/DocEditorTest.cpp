/*
 * Drives DocEditor without showing it and checks that it speaks in UTF-16 indexes and 1-based
 * columns and lines, although the Scintilla control underneath counts bytes. The tests put text in
 * through the buffer, move the caret or send synthetic key events, then compare text, selection
 * and undo state with literal expectations. Some checks go past the wrapper, through sci(), to the
 * control itself. Editors are built anew in each test, but the clipboard belongs to the
 * application, so a test fills it before it pastes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMimeData>

#include "TestSupport.h"
#include "core/widgets/DockPanels.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/control/PlainSearchEngine.h"
#include "ScintillaOf.h"
#include "editor/control/EditorKeyHook.h"
#include "editor/control/EditorSearch.h"

namespace {

// Column and line (1-based, UTF-16) of index i in a QString, the reference the editor must match.
BufferCoord referenceCoord(const QString& text, int i)
{
    // Only LF ends a line, so a CR counts as one more column. In "ab\ncd" index 4 gives lineStart
    // 3 and the result {2, 2}.
    int line = 1, lineStart = 0;
    for (int k = 0; k < i; ++k) {
        if (text.at(k) == QLatin1Char('\n')) {
            ++line;
            lineStart = k + 1;
        }
    }
    return {i - lineStart + 1, line};
}

} // namespace

TEST(DocEditor, IndexRoundTripOverMultiByteSurrogatesAndTabs)
{
    DocEditor ed;
    // Sixteen UTF-16 units: nine letters, the tab at 9, the emoji at 10 and 11, x at 12, CR at 13,
    // LF at 14 and b at 15.
    const QString text = QStringLiteral("árvíztűrő\t😀x\r\nb");
    ed.buffer().setText(text);
    // The loop below compares positions by QString index, which means something only while both
    // sides agree on length and content, hence the ASSERTs.
    ASSERT_EQ(ed.buffer().textLength(), text.size());
    ASSERT_EQ(ed.buffer().text(), text);
    for (int i = 0; i <= text.size(); ++i) {
        ed.setSelStart(i);
        // The loop also visits the end index, so the size test has to come before text.at(i).
        // Index 11, the low half of the emoji, must fall back to 10, as a caret there would split
        // the character.
        const bool insidePair = i > 0 && i < text.size() && text.at(i).isLowSurrogate();
        const int expected = insidePair ? i - 1 : i;
        EXPECT_EQ(ed.selStart(), expected) << "index " << i;
        EXPECT_EQ(ed.selLength(), 0);
        // CR LF: the index between them stands on the first line, after the CR.
        BufferCoord ref = referenceCoord(text, expected);
        EXPECT_EQ(ed.caretX(), ref.Char) << "index " << i;
        EXPECT_EQ(ed.caretY(), ref.Line) << "index " << i;
    }
}

TEST(DocEditor, SelectionAndCoordinatesInUtf16)
{
    DocEditor ed;
    // ő is at 0, the emoji at 1 and 2, a at 3, b at 4, the line break at 5 and xyz at 6 to 8.
    ed.buffer().setText(QStringLiteral("ő😀ab\nxyz"));
    ed.setSelStart(1);
    ed.setSelLength(3); // the surrogate pair and "a"
    EXPECT_EQ(ed.selText(), QStringLiteral("😀a"));
    EXPECT_EQ(ed.blockBegin(), (BufferCoord{2, 1}));
    // The end is exclusive: the selection covers indexes 1 to 3, so it ends at index 4, which is
    // column 5.
    EXPECT_EQ(ed.blockEnd(), (BufferCoord{5, 1}));
    ed.setCaretXY({3, 2});
    EXPECT_EQ(ed.selStart(), 8);
    EXPECT_EQ(ed.buffer().lineText(1), QStringLiteral("ő😀ab"));
    // A line number past the last line gives an empty string.
    EXPECT_EQ(ed.buffer().lineText(3), QString());
    // A column past the end is clamped unless the caret may go past the line end.
    ed.setCaretXY({9, 2});
    EXPECT_EQ(ed.caretX(), 4);
    ed.setScrollPastEol(true);
    ed.setCaretXY({9, 2});
    EXPECT_EQ(ed.caretX(), 9);
    // The two nines differ in kind: the column is virtual, while the index stays at the line's
    // real end, 6 + 3.
    EXPECT_EQ(ed.selStart(), 9);
}

TEST(DocEditor, BookmarksFollowInsertedLines)
{
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("a\nb\nc\n"));
    ed.buffer().setBookmark(3, {2, 2});
    EXPECT_EQ(ed.buffer().bookmark(3), (BufferCoord{2, 2}));
    ed.setSelStart(0);
    ed.insert(QStringLiteral("new\n"));
    // One line went in above the bookmark, so its line grows from 2 to 3 while its column stays.
    EXPECT_EQ(ed.buffer().bookmark(3), (BufferCoord{2, 3}));
    ed.buffer().clearBookmark(3);
    // The result tests false for a number without a bookmark, whether it was cleared or never set.
    EXPECT_FALSE(ed.buffer().bookmark(3));
    EXPECT_FALSE(ed.buffer().bookmark(10));
}

TEST(DocEditor, UpdateBracketIsOneUndoStep)
{
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("abc"));
    ed.beginUpdate();
    ed.beginUpdate(); // nested brackets close with the outermost
    // Edits at opposite ends of the text cannot pass for one run of typing, so a single undo that
    // removes both shows that the bracket grouped them.
    ed.setSelStart(3);
    ed.insert(QStringLiteral("1"));
    ed.setSelStart(0);
    ed.insert(QStringLiteral("2"));
    ed.endUpdate();
    EXPECT_TRUE(ed.updating());
    ed.endUpdate();
    EXPECT_FALSE(ed.updating());
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("2abc1"));
    ed.undo();
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("abc"));
}

TEST(DocEditor, ModifiedFlagCanBeSetByCommands)
{
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("x"));
    ed.setModified(false);
    EXPECT_FALSE(ed.modified());
    // The flag goes up with no edit made, and down again with no undo or save.
    ed.setModified(true);
    EXPECT_TRUE(ed.modified());
    ed.setModified(false);
    EXPECT_FALSE(ed.modified());
}

TEST(DocEditor, ClipboardKeepsTheRectangularFlagAndPasteReadsTheText)
{
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("ab\ncd\n"));
    sci(ed).SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, 0L);
    sci(ed).SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, long(ed.buffer().byteFromCoord({2, 2})));
    ed.copy();
    const QMimeData* md = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(md);
    EXPECT_TRUE(md->hasText());
    EXPECT_TRUE(md->hasFormat(QStringLiteral("text/x-qscintilla-rectangular")));

    // No selection mode is set on this editor, so it is the flag on the clipboard that makes the
    // paste a column.
    DocEditor target;
    target.buffer().setText(QStringLiteral("12\n34\n"));
    target.setSelStart(0);
    target.paste();
    EXPECT_EQ(target.buffer().text(), QStringLiteral("a12\nc34\n")); // pasted as a column

    // New clipboard contents replace the rectangular format along with the text, so the next
    // pastes are ordinary ones.
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    target.setReadOnly(true);
    target.paste();
    EXPECT_EQ(target.buffer().text(), QStringLiteral("a12\nc34\n"));
    target.setReadOnly(false);
    target.setSelStart(0);
    target.paste();
    EXPECT_EQ(target.buffer().text(), QStringLiteral("zza12\nc34\n"));

    // Plain text from elsewhere pastes as a column in column mode.
    QApplication::clipboard()->setText(QStringLiteral("1\n2"));
    target.setSelectionMode(SelectionMode::Column);
    // The two rows go in at column 2 of neighbouring lines: "zza12" becomes "z1za12" and "c34"
    // becomes "c234".
    target.setSelStart(1);
    target.paste();
    EXPECT_EQ(target.buffer().text(), QStringLiteral("z1za12\nc234\n"));
}

namespace {
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    while (w->focusProxy()) // keys reach the widget that takes the focus
        w = w->focusProxy();
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack. A key
    // that should type a character needs its text as well as its code.
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

TEST(DocEditor, SelectionModesHoldForShiftMovement)
{
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("abcd\nefgh\nijkl\n"));
    ed.setSelectionMode(SelectionMode::Column);
    ed.setCaretXY({2, 1});
    press(&ed, Qt::Key_Right, Qt::ShiftModifier);
    press(&ed, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(sci(ed).SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE));
    EXPECT_EQ(ed.blockBegin(), (BufferCoord{2, 1}));
    EXPECT_EQ(ed.blockEnd(), (BufferCoord{3, 2}));

    // Replace within a column selection touches only the column.
    PlainSearchEngine plain;
    // The column mode stays in force over setText. The presses below select column 2 of all three
    // lines, three of the nine letters.
    ed.buffer().setText(QStringLiteral("bbb\nbbb\nbbb"));
    ed.setCaretXY({2, 1});
    press(&ed, Qt::Key_Right, Qt::ShiftModifier);
    press(&ed, Qt::Key_Down, Qt::ShiftModifier);
    press(&ed, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(EditorSearch(ed, plain).run(QStringLiteral("b"), QStringLiteral("X"), FindReplaceAll | FindSelectedOnly), 3);
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("bXb\nbXb\nbXb"));

    ed.setSelectionMode(SelectionMode::Line);
    ed.buffer().setText(QStringLiteral("abcd\nefgh\nijkl\n"));
    // The caret starts in the middle of a line, yet both lines are selected whole, with their line
    // breaks.
    ed.setCaretXY({3, 1});
    press(&ed, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(sci(ed).SendScintilla(QsciScintillaBase::SCI_GETSELECTIONMODE), long(QsciScintillaBase::SC_SEL_LINES));
    EXPECT_EQ(ed.selText(), QStringLiteral("abcd\nefgh\n"));
    // A copy in line mode pastes whole lines above the caret's line.
    ed.copy();
    ed.setSelectionMode(SelectionMode::Normal);
    ed.setCaretXY({3, 3});
    ed.paste();
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("abcd\nefgh\nabcd\nefgh\nijkl\n"));
    // Plain movement without Shift does not extend.
    ed.setCaretXY({1, 1});
    press(&ed, Qt::Key_Down);
    EXPECT_FALSE(ed.selAvail());
}

TEST(DocEditor, OptionsReachScintilla)
{
    DocEditor ed;
    ed.look().setRightEdge(12000);
    EXPECT_EQ(sci(ed).edgeColumn(), 12000);
    EXPECT_EQ(sci(ed).edgeMode(), QsciScintilla::EdgeLine);
    EXPECT_EQ(sci(ed).edgeColor(), ed.look().paper());
    ed.look().setWordWrap(true);
    EXPECT_TRUE(ed.look().wordWrap());
    ed.setTabsToSpaces(true);
    EXPECT_EQ(sci(ed).SendScintilla(QsciScintillaBase::SCI_GETUSETABS), 0);
    ed.look().setExtraLineSpacing(5);
    // Only the sum is fixed, since five cannot be split evenly above and below the line.
    EXPECT_EQ(sci(ed).extraAscent() + sci(ed).extraDescent(), 5);
    ed.look().setShowSpecialChars(true);
    EXPECT_EQ(sci(ed).whitespaceVisibility(), QsciScintilla::WsVisible);
    EXPECT_TRUE(sci(ed).eolVisibility());
    ed.look().setActiveLineColor(QColor(1, 2, 3));
    EXPECT_TRUE(sci(ed).SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
    // An invalid color switches the highlighting of the caret's line off.
    ed.look().setActiveLineColor(QColor());
    EXPECT_FALSE(sci(ed).SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
}

TEST(DocEditor, WordsRangesAndLineReplacement)
{
    DocEditor ed;
    ed.buffer().setText(QStringLiteral("<a href=\"árvíz_1\">😀x</a>\nline two"));
    // Columns count UTF-16 units: the emoji takes 19 and 20, so x is at 21.
    struct
    {
        int col;
        const char* word;
    } cases[] = {
        {1, ""},                                     // on "<" with nothing left of it
        {2, "a"},        {3, "a"},                   // just right of the word
        {12, "árvíz_1"}, {17, "árvíz_1"}, {21, "x"}, // after the surrogate pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(ed.buffer().wordAt({c.col, 1}), QString::fromUtf8(c.word)) << c.col;
    ed.setCaretXY({5, 2});
    EXPECT_EQ(ed.wordAtCursor(), QStringLiteral("line"));
    EXPECT_EQ(ed.buffer().textRange(18, 3), QStringLiteral("😀x"));
    ed.buffer().setLineText(2, QStringLiteral("új sor"));
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("<a href=\"árvíz_1\">😀x</a>\núj sor"));
    // The range is a start and a length, so it covers 18 to 20; the checks at 17 and 21 watch both
    // edges.
    ed.buffer().fillIndicator(9, 18, 3); // "😀x"
    EXPECT_FALSE(ed.buffer().indicatorAt(9, 17));
    EXPECT_TRUE(ed.buffer().indicatorAt(9, 18));
    EXPECT_TRUE(ed.buffer().indicatorAt(9, 20));
    EXPECT_FALSE(ed.buffer().indicatorAt(9, 21));
    ed.buffer().clearIndicator(9);
    EXPECT_FALSE(ed.buffer().indicatorAt(9, 18));
    // An empty text clears the line but keeps its line break, so two lines remain.
    ed.buffer().setLineText(1, QString());
    EXPECT_EQ(ed.buffer().lineCount(), 2);
    EXPECT_EQ(ed.buffer().lineText(1), QString());
}

TEST(DocEditor, KeyHooksSeeKeysBeforeAndAfterTheEditor)
{
    // Declared before the editor, the hook is destroyed after it, so the pointer the editor is
    // given stays valid.
    struct Hook : IEditorKeyHook
    {
        QStringList seen;
        bool filterKey(DocEditor* ed, QKeyEvent* e) override
        {
            seen << QStringLiteral("before %1 %2").arg(e->text(), ed->buffer().text());
            return e->text() == QLatin1String("#"); // swallowed
        }
        void keyProcessed(DocEditor* ed, QKeyEvent* e) override
        {
            seen << QStringLiteral("after %1 %2").arg(e->text(), ed->buffer().text());
        }
    } hook;
    DocEditor ed;
    ed.addKeyHook(&hook);
    press(&ed, 'A', Qt::NoModifier, QStringLiteral("a"));
    press(&ed, '#', Qt::NoModifier, QStringLiteral("#"));
    EXPECT_EQ(ed.buffer().text(), QStringLiteral("a"));
    // Each entry carries the buffer's text at that moment: empty before "a" is typed, "a" after.
    // The swallowed "#" has no "after" entry, because it reaches neither the text nor
    // keyProcessed.
    EXPECT_EQ(hook.seen, (QStringList{"before a ", "after a a", "before # a"}));
    ed.removeKeyHook(&hook);
    press(&ed, 'B', Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(hook.seen.size(), 3);
}

// A file's text goes in whole, NUL bytes and all, in one piece or many, read-only or not, and
// comes back out byte for byte without a copy; the load is no undo step and leaves no change.
TEST(DocEditor, LoadKeepsEveryByteAndGivesItBackInPlace)
{
    // The length is given because the NUL would otherwise end the string after three bytes. Each
    // of the 50 repeats has two line breaks and two letters of two bytes.
    const QByteArray text = QByteArray("abc\0def\r\nline2\n\xC3\xA1rv\xC3\xADz", 22).repeated(50);
    DocEditor whole;
    whole.setReadOnly(true);
    whole.buffer().load(text);
    EXPECT_TRUE(whole.isReadOnly());
    DocEditor pieces;
    pieces.buffer().beginLoad(text.size());
    for (qsizetype at = 0; at < text.size();) {
        // Pieces of seven bytes cut at arbitrary places. The sixth, from 35, would end at 42
        // inside "í", so it is extended to 43.
        qsizetype end = std::min<qsizetype>(at + 7, text.size());
        while (end < text.size() && (quint8(text.at(end)) & 0xC0) == 0x80) // whole characters only
            ++end;
        pieces.buffer().appendLoad(QByteArrayView(text).sliced(at, end - at));
        at = end;
    }
    pieces.buffer().endLoad();
    for (DocEditor* e : {&whole, &pieces}) {
        const QByteArray bytes = e->buffer().bytes();
        EXPECT_EQ(bytes, text);
        EXPECT_EQ(bytes.constData(), e->buffer().bytes().constData()); // read in place
        EXPECT_FALSE(e->modified());
        EXPECT_FALSE(e->buffer().canUndo());
        // 50 repeats with two breaks each make 100 breaks, hence 101 lines.
        EXPECT_EQ(e->buffer().lineCount(), 101);
        EXPECT_EQ(e->buffer().textLength(), QString::fromUtf8(text).size()); // the UTF-16 index follows
    }
    DocEditor empty;
    // An empty document still gives a valid pointer: the bytes are empty but not null.
    EXPECT_TRUE(empty.buffer().bytes().isEmpty());
    EXPECT_FALSE(empty.buffer().bytes().isNull());
}

TEST(DocEditor, DockPanelSearchCountsTextIndexes)
{
    FakeMessages msg;
    QMainWindow main;
    // An editor: positions past accented letters (several bytes each in the editor) stay right.
    auto* editorDock = new QDockWidget(QStringLiteral("Jegyzetek"), &main);
    auto* editor = new DocEditor;
    // The first match is at index 6 but at byte 8, as á and í take two bytes each; mixing the two
    // would select the wrong letters.
    editor->buffer().setText(QStringLiteral("árvíz Tűrő\nés még tűrő"));
    editorDock->setWidget(editor);
    findInDockPanel(editorDock, QStringLiteral("TŰRŐ"), 1);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("Tűrő"));
    findInDockPanel(editorDock, QStringLiteral("tűrő"), 1);
    EXPECT_EQ(editor->caretY(), 2);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("tűrő"));
    findInDockPanel(editorDock, QStringLiteral("tűrő"), 0); // backwards: the first one again
    EXPECT_EQ(editor->caretY(), 1);
    // Reset while the dock still exists, since the main window deletes it when the test ends.
    setLastFindPanel(nullptr);
}
