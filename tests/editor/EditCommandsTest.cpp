// The edit commands routed by focus, paste through the insert-text modifier, the texts of the
// current style on a real editor, and the replacement menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <Qsci/qscilexercpp.h>

#include "PanelTestSupport.h"
#include "WindowHostTestSupport.h"
#include "core/capabilities/PageCommands.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/commands/ClipboardHistory.h"
#include "editor/commands/EditCommands.h"
#include "editor/commands/StyleTextPanel.h"
#include "editor/commands/TextChangeMenu.h"
#include "editor/commands/TextChangeTable.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "ScintillaOf.h"

namespace {
// An editor posing as the one open document, with the commands wired to it. The order of the
// members matters: commands takes references to document and history, so both have to be
// constructed before it.
struct Fixture
{
    Fixture()
    {
        sci(editor).setUtf8(true);
        // A fixed line ending lets the expectations below spell every break as "\n".
        sci(editor).setEolMode(QsciScintilla::EolUnix);
        document.documents = 1;
        document.file = QStringLiteral("/tmp/a.c");
        document.editorWidget = &editor;
    }
    DocEditor editor;
    FakeDocument document;
    ClipboardHistory history;
    EditCommands commands{document, history};
    FakeMessages messages;
};
} // namespace

TEST(EditCommands, CopyAndCutInTheDocumentFeedTheHistory)
{
    Fixture f;
    f.editor.buffer().setText(QStringLiteral("alpha beta"));
    f.editor.setSelStart(0);
    f.editor.setSelLength(5);
    int recorded = 0;
    QObject::connect(&f.commands, &EditCommands::copyRecorded, [&] { ++recorded; });
    f.commands.run(EditCommand::Copy, &f.editor);
    // The repeated copy adds no second entry to the history, yet copyRecorded is emitted for it
    // too.
    f.commands.run(EditCommand::Copy, &f.editor);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha"));
    EXPECT_EQ(f.history.items(), QStringList{QStringLiteral("alpha")});
    f.editor.setSelStart(6);
    f.editor.setSelLength(4);
    f.commands.run(EditCommand::Cut, &f.editor);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("alpha "));
    // The newest copy stands first.
    EXPECT_EQ(f.history.items(), (QStringList{QStringLiteral("beta"), QStringLiteral("alpha")}));
    // Two copies and one cut, so the signal counts operations and not new entries.
    EXPECT_EQ(recorded, 3);
    // With the desktop source the document's copies come only through the clipboard watcher.
    f.history.setSource(ClipboardHistory::Source::SystemCopies);
    f.editor.setSelStart(0);
    f.editor.setSelLength(2);
    f.commands.run(EditCommand::Copy, &f.editor);
    // "al" is on the clipboard but not in the history, because in this mode the command itself
    // records nothing.
    EXPECT_EQ(f.history.items().size(), 2);
}

TEST(EditCommands, FocusedControlsServeTheCommandsFirst)
{
    Fixture f;
    f.editor.buffer().setText(QStringLiteral("document"));
    QLineEdit line(QStringLiteral("address"));
    line.selectAll();
    // The control that counts as focused is passed in, so no widget has to be shown or really hold
    // the focus.
    f.commands.run(EditCommand::Cut, &line);
    EXPECT_EQ(line.text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("address"));
    // The undo must go to the line edit's own history; sent to the document it would leave the
    // field empty.
    f.commands.run(EditCommand::Undo, &line);
    EXPECT_EQ(line.text(), QStringLiteral("address"));

    // A read-only memo copies on cut.
    QPlainTextEdit memo(QStringLiteral("display text"));
    memo.setReadOnly(true);
    memo.selectAll();
    f.commands.run(EditCommand::Cut, &memo);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("display text"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("display text"));

    // A registered control decides first; what it leaves goes on.
    QListWidget list;
    list.addItems({QStringLiteral("one"), QStringLiteral("two")});
    list.setCurrentRow(1);
    QStringList served;
    // The return value tells whether the control took the command. Here Cut is taken and stops
    // there, while false sends the command on to the ordinary handling.
    f.commands.addTarget(&list, [&](EditCommand c) {
        served << QString::number(int(c));
        return c == EditCommand::Cut;
    });
    f.commands.run(EditCommand::Cut, &list);
    // The handler was called once, with Cut, and gave true, so the list's own handling was left
    // out.
    EXPECT_EQ(served, QStringList{QString::number(int(EditCommand::Cut))});
    f.commands.run(EditCommand::Copy, &list); // not taken: the list copies its selected item
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("two"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("document")); // the document was never touched

    // A stand-in (a page shown in the active tab) takes what no focused control took, before
    // the document; a focused line edit still comes first.
    struct Page : PageCommands
    {
        QStringList ran;
        bool runOnActivePage(const QString& command) override
        {
            ran << command;
            return command == QLatin1String("mi_paste");
        }
        bool showAddressHistory() override { return false; }
    } page;
    // From here on the page stands between the focused controls and the document. It notes each
    // command offered to it and accepts paste alone.
    f.commands.setPageCommands(&page);
    f.commands.run(EditCommand::Undo, &line);
    // The line edit took the undo, so the page was not even asked.
    EXPECT_TRUE(page.ran.isEmpty());
    // A bare widget has no clipboard handling of its own, so the paste falls through to the page,
    // which accepts it and keeps "clip" out of the document.
    QWidget plain;
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    f.commands.run(EditCommand::Paste, &plain);
    EXPECT_EQ(page.ran, QStringList{QStringLiteral("mi_paste")});
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("document"));
}

TEST(EditCommands, PasteKeepsTheCaretAndTheClipboardWithTheModifier)
{
    Fixture f;
    f.editor.buffer().setText(QStringLiteral("ab\ncd"));
    auto* data = new QMimeData;
    data->setText(QStringLiteral("X"));
    data->setHtml(QStringLiteral("<b>X</b>"));
    // The clipboard takes ownership of the data, so nothing deletes it here. Text and HTML are
    // both offered so that a paste which rewrote the clipboard would show as lost HTML.
    QApplication::clipboard()->setMimeData(data);

    f.editor.setSelStart(1);
    f.commands.run(EditCommand::PasteKeepingCaret, &f.editor);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("aXb\ncd"));
    // An ordinary paste would leave the caret at 2, behind the X.
    EXPECT_EQ(f.editor.selStart(), 1);

    // The modifier: at another column than 1 the final line break is dropped, at column 1 kept.
    f.commands.modifier() = {true, true, {true, QStringLiteral("<li>"), true, QStringLiteral("</li>")}};
    // "aXb" and its break fill indexes 0 to 3, so 5 lies between c and d at column 2, where the
    // added break would split the line.
    f.editor.setSelStart(5); // "c|d"
    f.commands.run(EditCommand::Paste, &f.editor);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("aXb\nc<li>X</li>d"));
    // At column 1 the break stays, so the pasted item gets a line of its own above "aXb".
    f.editor.setSelStart(0);
    f.commands.run(EditCommand::Paste, &f.editor);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<li>X</li>\naXb\nc<li>X</li>d"));
    // The clipboard keeps its text and its other forms.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("X"));
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasHtml());

    // An answer "no" from the question pastes the text as it is.
    f.commands.modifier().permanent = false;
    f.commands.setModifierQuestion([](EditCommands::Modifier&) { return false; });
    f.editor.buffer().setText(QString());
    f.commands.run(EditCommand::Paste, &f.editor);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("X"));
}

TEST(EditCommands, PasteWithoutTextAsksForTheSpecialUse)
{
    Fixture f;
    auto* data = new QMimeData;
    // Only a non-text format is offered, so there is nothing to insert and the paste has to be
    // passed on through the signal.
    data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QApplication::clipboard()->setMimeData(data);
    int special = 0;
    QObject::connect(&f.commands, &EditCommands::nonTextPaste, [&] { ++special; });
    f.commands.run(EditCommand::Paste, &f.editor);
    EXPECT_EQ(special, 1);
}

TEST(EditCommands, SelectAllKeepsTheViewAndUndoRestores)
{
    Fixture f;
    f.editor.resize(300, 100);
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    f.editor.buffer().setText(text);
    f.editor.setFirstVisibleLine(100);
    f.commands.run(EditCommand::SelectAll, &f.editor);
    EXPECT_EQ(f.editor.selLength(), f.editor.buffer().textLength());
    EXPECT_EQ(f.editor.firstVisibleLine(), 100);
    // The whole text is replaced in one go, so one undo must bring back all 200 lines and one redo
    // must remove them again.
    f.editor.replaceSelectedText(QStringLiteral("gone"));
    f.commands.run(EditCommand::Undo, &f.editor);
    EXPECT_EQ(f.editor.buffer().text(), text);
    f.commands.run(EditCommand::Redo, &f.editor);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("gone"));
}

TEST(StyleTextPanel, CollectsCommentsPerLineAndRemovesThemKeepingBookmarks)
{
    Fixture f;
    QsciLexerCPP lexer;
    f.editor.look().setLexer(&lexer);
    f.editor.buffer().setText(QStringLiteral("int a; /*c1*/ int b; /*c2*/\n/*only*/\nint c;\n"));
    // One bookmark lies on a line below the comments and one before the first comment of its line,
    // so removing the comments should move neither.
    f.editor.buffer().setBookmark(1, {3, 3});
    f.editor.buffer().setBookmark(2, {5, 1});
    const TokenAttribute comment = f.editor.look().attributeAt(1, 9);
    ASSERT_TRUE(comment.valid);
    StyleTextOptions o;
    o.numbering = true;
    o.toDisplay = true;
    StyleTextResult r = StyleTextPanel::collect(&f.editor, comment.style, f.document.file, o, QStringLiteral("x"));
    EXPECT_EQ(r.text, QStringLiteral("1|/*c1*/ /*c2*/ \r\n2|/*only*/ \r\n"));
    ASSERT_FALSE(f.messages.shown.isEmpty());
    // The displayed report has to carry the same text as the returned result.
    EXPECT_TRUE(std::any_of(f.messages.shown.begin(), f.messages.shown.end(),
                            [&](const FakeMessages::Entry& e) { return e.kind == QLatin1String("report") && e.text == r.text; }));

    o.remove = true;
    o.toDisplay = false;
    StyleTextPanel::collect(&f.editor, comment.style, f.document.file, o, QStringLiteral("x"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("int a;  int b; \n\nint c;\n"));
    EXPECT_EQ(f.editor.buffer().bookmark(1), (BufferCoord{3, 3}));
    EXPECT_EQ(f.editor.buffer().bookmark(2), (BufferCoord{5, 1}));
    // One undo step brings the comments back.
    f.editor.undo();
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("int a; /*c1*/ int b; /*c2*/\n/*only*/\nint c;\n"));
    // The lexer is declared after the fixture and so is destroyed before the editor; it is
    // detached while both still exist.
    f.editor.look().setLexer(nullptr);
}

TEST(StyleTextPanel, NoStyleAtTheCaretIsSaid)
{
    Fixture f;
    QsciLexerCPP lexer;
    f.editor.look().setLexer(&lexer);
    f.editor.buffer().setText(QStringLiteral("int a;\n\nb"));
    f.editor.setSelStart(7); // the empty line
    PanelTestHost host;
    StyleTextPanel panel(host);
    panel.run(&f.editor, f.document.file, QStringLiteral("Aktuális stílusú szövegek kezelése..."), false);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].text, nrv::texts().message(99));
    // Nothing happens at the very start of the text or for a document without a file.
    f.messages.shown.clear();
    f.editor.setSelStart(0);
    panel.run(&f.editor, f.document.file, QString(), false);
    panel.run(&f.editor, QString(), QString(), false);
    EXPECT_TRUE(f.messages.shown.isEmpty());
    f.editor.look().setLexer(nullptr);
}

namespace {
// The window's commands and the shared context menu the replacement pairs' items are found by.
struct TextChangeMenuWindow : ::testing::Test
{
    FakeSettings settings;
    QMainWindow window;
    ActionRegistry actions;
    // The comma expression runs build() while the members are being initialized: after window and
    // actions exist, and before menus receives the actions. The value itself is always true.
    bool built = (actions.build(&window, ActionRegistry::defaultTable()), true);
    FakeDocument active;
    ContextMenuHost menus{&window, actions, active};
    TextChangeTable table;
};
} // namespace

// The used-actions history finds a fixed pair's item by its number while the menu lives.
TEST_F(TextChangeMenuWindow, HistoryFindsTheFixedPairsByNumber)
{
    QMenu menu;
    // Held by pointer so that the test can destroy the items while the menu and the look-up live
    // on.
    auto items = std::make_unique<TextChangeMenu>(table, &menu, &window);
    items->contributeMenus(menus);
    // The names count from 1 and the menu's actions from 0, so number 13 is at index 12.
    EXPECT_EQ(menus.findAutoMenuItem(QStringLiteral("_mitext1auto13")), menu.actions()[12]);
    // There are fourteen fixed pairs, so number 15 belongs to none.
    EXPECT_EQ(menus.findAutoMenuItem(QStringLiteral("_mitext1auto15")), nullptr);
    items.reset();
    // The look-up must give null once the items are gone, not a pointer to a deleted action.
    EXPECT_EQ(menus.findAutoMenuItem(QStringLiteral("_mitext1auto13")), nullptr);
}

// Made with the items later, the menu stays empty until it opens while the pairs' keys work; a
// recorded step's look-up makes the items, and the opening then adds no second set.
TEST_F(TextChangeMenuWindow, ItemsMadeLaterComeOnceWhenLookedUpOrOpened)
{
    table.load({TextChangeTable::builtinPair()});
    TextChangeMenu items(table, nullptr, &window, nullptr, TextChangeMenu::Items::Later);
    // No menu is passed to the constructor. The source fetches it when it is needed, and the
    // whenMade callback below fills it as soon as the registry creates it.
    items.setMenuSource([this] { return actions.menu(cmd::menu::mi_text1); });
    actions.whenMade(cmd::menu::mi_text1, &window, [&items](QMenu*) { items.makeItems(); });
    items.contributeMenus(menus);
    EXPECT_EQ(items.item(1), nullptr) << "no items before the menu is made";
    // The pair's action, which carries the shortcut, is there and attached to the window before
    // its menu item exists.
    ASSERT_NE(items.action(1), nullptr);
    EXPECT_TRUE(window.actions().contains(items.action(1)));

    // This look-up is what makes the menu and its items; nothing has opened the menu yet.
    QAction* fixed = menus.findAutoMenuItem(QStringLiteral("_mitext1auto3"));
    ASSERT_NE(fixed, nullptr);
    QMenu* menu = actions.menu(cmd::menu::mi_text1);
    EXPECT_EQ(menu->actions().value(2), fixed);
    ASSERT_EQ(menu->actions().size(), 16); // fourteen fixed pairs, separator, the table's pair
    // Emitting the signal by hand stands for opening the menu. A second set of items would raise
    // the count above 16.
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), 16);
    EXPECT_EQ(menu->actions().last(), items.item(1));
}

TEST(TextChangeMenu, FixedPairsComeFirstAndHiddenPairsKeepTheirShortcut)
{
    TextChangeTable table;
    table.load({TextChangeTable::builtinPair()});
    QWidget window;
    QMenu menu;
    TextChangeMenu items(table, &menu, &window);
    // Row 1 is the built-in pair, so the new one gets row 2. It is added after the menu was built,
    // which therefore has to follow the table. The fourth field is the shortcut, and the "0" in
    // the fifth hides the item.
    const int row = table.add({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("0"), QStringLiteral("Ctrl+Space"),
                               QStringLiteral("0"), QStringLiteral(";")});
    ASSERT_EQ(row, 2);
    ASSERT_EQ(menu.actions().size(), 17); // fourteen fixed pairs, separator, two pairs
    EXPECT_EQ(menu.actions()[12]->objectName(), QStringLiteral("_mitext1auto13"));
    EXPECT_EQ(menu.actions()[12]->text(), QStringLiteral("$tab$ > $space$"));
    EXPECT_TRUE(menu.actions()[14]->isSeparator());
    QString fixed;
    QObject::connect(&items, &TextChangeMenu::fixedPairChosen, [&](const QString& caption) { fixed = caption; });
    // Index 10 is the eleventh fixed pair. Fixed pairs report their caption, while the table's
    // pairs report their row number.
    menu.actions()[10]->trigger();
    EXPECT_EQ(fixed, QStringLiteral("\\ > /"));
    EXPECT_TRUE(items.item(1)->isVisible());
    EXPECT_EQ(items.item(1)->text(), QStringLiteral(">|< > &&gt;|&&lt;")); // no mnemonics in the entities
    EXPECT_FALSE(items.item(2)->isVisible());
    // The shortcut sits on an action of the window, separate from the menu item, so it goes on
    // working while the item is hidden.
    QAction* action = window.findChild<QAction*>(QStringLiteral("acttxt12"));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Space")));
    EXPECT_TRUE(window.actions().contains(action));
    int chosen = 0;
    QObject::connect(&items, &TextChangeMenu::pairChosen, [&](int r) { chosen = r; });
    action->trigger();
    EXPECT_EQ(chosen, 2);
    // An update names its row in the first field and the caption in the second. It changes the
    // shortcut and, with "1" in the fifth field, shows the item; the same action object is kept.
    table.update(
        {QStringLiteral("2"), table.caption(2), QStringLiteral("0"), QStringLiteral("Ctrl+K"), QStringLiteral("1"), QStringLiteral(";")});
    EXPECT_TRUE(items.item(2)->isVisible());
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));

    // A deleted pair's shortcut fires no more; the rows after it keep their numbers.
    ASSERT_TRUE(table.remove(1));
    EXPECT_FALSE(items.item(1));
    EXPECT_FALSE(window.actions().contains(items.action(1)));
    // The remaining pair is still row 2 although it is now the only record, so row numbers must
    // not be used as positions in the list.
    EXPECT_EQ(table.liveRows(), QList<int>{2});
    EXPECT_EQ(table.records().size(), 1);
    EXPECT_FALSE(table.remove(1));
    EXPECT_EQ(table.add({QStringLiteral("\\"), QStringLiteral("/"), QStringLiteral("0")}), -1); // a fixed pair's caption
}

TEST(EditCommands, FormattedCopiesTakeOnlyTheSelection)
{
    Fixture f;
    QsciLexerCPP lexer;
    f.editor.look().setLexer(&lexer);
    f.editor.buffer().setText(QStringLiteral("int a; /* <note> */"));
    EXPECT_FALSE(f.commands.copyAsHtml(QStringLiteral("a.c"))); // nothing selected
    // "int a; " is seven characters long and the comment twelve, so exactly the comment is
    // selected.
    f.editor.setSelStart(7);
    f.editor.setSelLength(12);
    ASSERT_TRUE(f.commands.copyAsHtml(QStringLiteral("a.c")));
    // The plain text on the clipboard is the HTML source itself, with the angle brackets of the
    // note escaped.
    const QString html = QApplication::clipboard()->text();
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;note&gt;"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("int a;")));
    // Offered as HTML too, declaring the charset the clipboard carries it in.
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasHtml());
    EXPECT_EQ(QApplication::clipboard()->mimeData()->html(), html);
    EXPECT_TRUE(html.contains(QStringLiteral("charset=\"utf-8\"")));
    ASSERT_TRUE(f.commands.copyAsRtf());
    // Fetched again, because the RTF copy replaced the clipboard's contents. Here the plain text
    // is the bare selection, with the RTF offered beside it.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text(), QStringLiteral("/* <note> */"));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/rtf")));
    f.editor.look().setLexer(nullptr);
}
