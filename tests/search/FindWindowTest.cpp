// The find window offscreen: its keys, counts, replace-all report, go-to, tips and pattern menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "FindWindowFixture.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/windows/WindowTable.h"
#include "search/find/FindCommands.h"
#include "search/find/FindNextCommand.h"
#include "editor/lang/LangDefinitions.h"
#include "search/find/FindWindow.h"
#include "search/find/PatternMenuModel.h"
#include "search/find/SearchFeature.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

// Drives the find window offscreen against an editor held by a fake host, and reads the outcome
// from the editor's selection and text, the recorded messages, the histories and the clipboard. A
// test sets the document and caret first, then calls a prepare method, which reads them to fill
// the fields. Only after that does it change child widgets by object name, since preparing would
// set them anew, and run the search step. Tests of commands put the same window behind a
// WindowTable factory; the last test builds the whole search feature instead, to follow a signal
// out of the window.
TEST(FindWindow, CountKeysReportAndCopyTheNumber)
{
    FindWindowFixture f;
    f.host.doc.buffer().setText(QStringLiteral("ab ab x ab"));
    f.host.doc.setSelStart(0);
    f.host.doc.setSelLength(6); // "ab ab "
    f.window.prepareFind(false);
    f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("ab"));
    f.window.show();
    f.window.activateWindow();
    // Qt hands shortcuts and keyboard focus to the active window, so the key presses below mean
    // nothing until this has succeeded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    QTest::keyClick(f.child<QComboBox>("edtsearch"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(f.boxes().size(), 1);
    // The selection covers offsets 0 to 5 and holds the matches at 0 and 3; the third, at 8, lies
    // outside it. Hence 2, with the message meant for a selection.
    EXPECT_EQ(f.boxes().at(0), nrv::texts().message(135).replace(QStringLiteral("%s"), QStringLiteral("2")));

    f.host.doc.setSelStart(0); // no selection: the whole text
    // The window isn't prepared again: the count itself looks at the selection as it is now. With
    // none left it takes all three matches and uses the other message.
    f.window.countMatches(false);
    EXPECT_EQ(f.boxes().last(), nrv::texts().message(136).replace(QStringLiteral("%s"), QStringLiteral("3")));

    // Emptied first, so that a "3" found below can only come from this key press.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(f.child<QComboBox>("edtsearch"), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3"));
    EXPECT_FALSE(f.window.isVisible()); // copying closes the window
    // Still the two boxes of the earlier counts: copying the number tells the user nothing in a
    // message.
    EXPECT_EQ(f.boxes().size(), 2);
}

// One run has to leave four traces that agree with each other: the changed text, the message with
// the count, the report line and the histories. A second run over the changed text then covers the
// case without a match.
TEST(FindWindow, ReplaceAllReportsAndKeepsHistories)
{
    FindWindowFixture f;
    f.host.doc.buffer().setText(QStringLiteral("aXa"));
    f.window.prepareFind(true);
    f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("a"));
    f.child<QComboBox>("edtreplace")->setEditText(QStringLiteral("bb"));
    f.child<QCheckBox>("chk_find9")->setChecked(true);
    f.window.replaceAll();
    EXPECT_EQ(f.host.doc.buffer().text(), QStringLiteral("bbXbb"));
    EXPECT_EQ(f.boxes(), QStringList{nrv::texts().general(140).replace(QStringLiteral("%s"), QStringLiteral("2"))});
    // The report is recorded under a kind of its own, which boxes() leaves out, as the single
    // entry above shows. It therefore has to be looked up in the raw list.
    const auto report = std::find_if(f.messages.shown.begin(), f.messages.shown.end(),
                                     [](const FakeMessages::Entry& e) { return e.kind == QLatin1String("report"); });
    ASSERT_NE(report, f.messages.shown.end());
    EXPECT_EQ(report->text, nrv::texts().general(68) + QStringLiteral(": \"a\" > \"bb\" = 2"));
    EXPECT_EQ(f.window.lastReplaceCount(), 2);
    EXPECT_EQ(f.window.histories().search, QStringList{QStringLiteral("a")});
    EXPECT_EQ(f.window.histories().replace, QStringList{QStringLiteral("bb")});

    // Nothing to replace: the not-found message and nothing else.
    f.messages.shown.clear();
    // The text is "bbXbb" by now and holds no "a", so the same fields that replaced twice before
    // find nothing.
    f.window.replaceAll();
    EXPECT_EQ(f.boxes(), QStringList{nrv::texts().message(81) + QStringLiteral("\r\n\"a\"")});
}

// The text has "one" at 0 and 8. The test goes from the first to the second and then over the end,
// which shows that a search from the caret doesn't wrap round to the top.
TEST(FindWindow, FindNextSelectsAndSaysWhenNothingIsLeft)
{
    FindWindowFixture f;
    f.host.doc.buffer().setText(QStringLiteral("one two one"));
    f.host.doc.setSelStart(0);
    f.window.prepareFind(false);
    EXPECT_EQ(f.child<QComboBox>("edtsearch")->currentText(), QStringLiteral("one")); // the word at the caret
    f.child<QRadioButton>("chk_place1")->setChecked(true);
    // Offset 1 is inside the first "one", so the match at 0 lies behind the caret and the next one
    // starts at 8.
    f.host.doc.setSelStart(1);
    f.window.findNext();
    EXPECT_EQ(f.host.doc.selStart(), 8);
    EXPECT_EQ(f.host.doc.selText(), QStringLiteral("one"));
    // No option bit is set for a forward search from the caret; searching the whole scope would
    // show as FindEntireScope.
    EXPECT_EQ(f.window.lastSearchOptions(), 0);
    EXPECT_TRUE(f.boxes().isEmpty());
    // The search goes on behind the selected match, which ends at 11, the end of the text. Nothing
    // is left, so the message names the text looked for.
    f.window.findNext();
    EXPECT_EQ(f.boxes(), QStringList{nrv::texts().message(81) + QStringLiteral("\r\n\"one\"")});
}

// The special type searches by the window's scope and direction, not by the options of the
// general search before it; only a general search sets the options find-next repeats.
TEST(FindWindow, SpecialSearchFollowsTheScopeShown)
{
    struct Case
    {
        const char* scope;
        const char* direction;
        int caret;
        int found;
    };
    // "a, tab, b" stands at 0 and 5. Whole scope with the caret at 6 must still find 0; down from
    // 1 skips the first and finds 5; up from 9 finds 5, the nearest one before the caret. Had the
    // whole-scope option of the earlier search carried over, the second case would land on 0.
    for (const Case c : {Case{"chk_place2", "chk_down", 6, 0}, Case{"chk_place1", "chk_down", 1, 5}, Case{"chk_place1", "chk_up", 9, 5}}) {
        SCOPED_TRACE(std::string(c.scope) + " " + c.direction);
        FindWindowFixture f;
        f.host.doc.buffer().setText(QStringLiteral("a\tb  a\tb  x"));
        f.host.doc.setSelStart(0);
        f.window.prepareFind(false);
        // A general search from the top first: its options must not carry over.
        f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("x"));
        f.child<QRadioButton>("chk_place2")->setChecked(true);
        f.window.findNext();
        const int generalOptions = f.window.lastSearchOptions();
        EXPECT_EQ(generalOptions, FindEntireScope);

        f.window.chooseSearchType(int(SearchType::Special));
        f.child<QCheckBox>("chk_replace1")->setChecked(true);
        // "<#9>" stands for the character with code 9, the tab, so this text matches the three
        // characters a, tab and b.
        f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("a<#9>b"));
        f.child<QRadioButton>(c.scope)->setChecked(true);
        f.child<QRadioButton>(c.direction)->setChecked(true);
        // The general search left "x" selected at offset 10, so the caret has to be placed anew
        // for the case to start where it says.
        f.host.doc.setSelStart(c.caret);
        f.window.findNext();
        EXPECT_EQ(f.host.doc.selStart(), c.found);
        EXPECT_EQ(f.host.doc.selText(), QStringLiteral("a\tb"));
        // A special search leaves the stored options as the general search set them, so they still
        // say whole scope even when this search ran from the caret.
        EXPECT_EQ(f.window.lastSearchOptions(), generalOptions);
    }
}

// Find "alma", then replace: the found match is still selected. It is the search text, not the
// scope, so "Mindent" replaces every "alma" instead of saying nothing was replaced.
TEST(FindWindow, ReplaceAfterAFindReplacesEveryMatch)
{
    FindWindowFixture f;
    f.host.doc.buffer().setText(QStringLiteral("alma körte\nszilva alma alma"));
    f.host.doc.setSelStart(0);
    f.window.prepareFind(false);
    f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("alma"));
    f.window.findNext();
    ASSERT_EQ(f.host.doc.selText(), QStringLiteral("alma"));
    f.window.closeWindow();

    // Stands in for the question asked at a match when confirmation is on. Answering "replace all"
    // at once lets the confirmed run finish without a user and reach the same result as the
    // unconfirmed one.
    struct AllPrompt : ReplacePrompt
    {
        ReplaceAction ask(const QString&, DocEditor*) override { return ReplaceAction::ReplaceAll; }
    } all;
    f.window.setReplacePrompt(&all);
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        f.host.doc.buffer().setText(QStringLiteral("alma körte\nszilva alma alma"));
        f.host.doc.setSelStart(0);
        // Selects exactly "alma", the state a successful find leaves behind. The text was set anew
        // just before, because the previous round had replaced its matches.
        f.host.doc.setSelLength(4);
        f.window.prepareFind(true);
        // chk_place3 limits the work to the selection. It must stay off here, or the two matches
        // on the second line would be left out.
        EXPECT_FALSE(f.child<QRadioButton>("chk_place3")->isChecked());
        EXPECT_EQ(f.child<QComboBox>("edtsearch")->currentText(), QStringLiteral("alma"));
        f.child<QComboBox>("edtreplace")->setEditText(QStringLiteral("barack"));
        f.child<QCheckBox>("chk_find3")->setChecked(confirm);
        // Drops the first round's message, since the comparison below expects one box and no more.
        f.messages.shown.clear();
        f.window.replaceAll();
        EXPECT_EQ(f.host.doc.buffer().text(), QStringLiteral("barack körte\nszilva barack barack"));
        EXPECT_EQ(f.boxes(), QStringList{nrv::texts().general(140).replace(QStringLiteral("%s"), QStringLiteral("3"))});
        f.window.closeWindow();
    }

    // A line holding the search text and more is a scope; so are lines.
    f.host.doc.buffer().setText(QStringLiteral("alma körte alma\nalma"));
    f.host.doc.setSelStart(0);
    // 15 characters are the whole first line, "alma körte alma": more than the search text, so the
    // selection counts as a scope although it begins with a match.
    f.host.doc.setSelLength(15);
    f.window.prepareFind(true);
    EXPECT_TRUE(f.child<QRadioButton>("chk_place3")->isChecked());
    EXPECT_EQ(f.child<QComboBox>("edtsearch")->currentText(), QStringLiteral("alma"));
    f.window.closeWindow();
    // 18 characters go past the line break and two letters into the second line, which gives a
    // selection over more than one line.
    f.host.doc.setSelLength(18);
    f.window.prepareFind(true);
    EXPECT_TRUE(f.child<QRadioButton>("chk_place3")->isChecked());
}

TEST(FindWindow, TabGoesFromTheSearchTextToTheReplacement)
{
    FindWindowFixture f;
    f.window.prepareFind(true);
    f.window.show();
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    auto* search = f.child<QComboBox>("edtsearch");
    auto* replace = f.child<QComboBox>("edtreplace");
    search->setFocus();
    ASSERT_TRUE(search->hasFocus());
    // The key goes to whichever widget has the focus, as a real key press would, and not to a
    // widget picked by the test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(replace->hasFocus()) << qPrintable(QApplication::focusWidget()->objectName());
    f.window.closeWindow();
}

// The range is given as text with a caption behind the numbers. "á" has the code 225 and is the
// first character within 128-255; the letters and the blank before it are all below 128, so the
// match is at offset 4.
TEST(FindWindow, CharacterRangeSelectsTheNextCharacter)
{
    FindWindowFixture f;
    f.host.doc.buffer().setText(QStringLiteral("abc á d"));
    f.host.doc.setSelStart(0);
    f.window.prepareFind(false);
    f.window.chooseSearchType(int(SearchType::CharacterRange));
    f.child<QComboBox>("lst_searchrange")->setEditText(QStringLiteral("128-255 (Nem ASCII)"));
    f.window.findNext();
    EXPECT_EQ(f.host.doc.selStart(), 4);
    EXPECT_EQ(f.host.doc.selText(), QStringLiteral("á"));
    // The window gives the range back as it was typed, caption included, not reduced to the two
    // numbers.
    EXPECT_EQ(f.window.rangeText(), QStringLiteral("128-255 (Nem ASCII)"));
}

// Takes both fields through a refused and an accepted input. A refusal must give a message and
// leave the caret alone; an accepted input moves it and, for the first field, enters the history.
TEST(FindWindow, GoToRejectsBadInputAndMovesTheCaret)
{
    FindWindowFixture f;
    f.host.doc.buffer().setText(QStringLiteral("1\n2\n3 three"));
    f.window.prepareGoTo(QStringLiteral("&Ugrás..."));
    // The title is made from the menu caption, without the "&" of its access key and without the
    // trailing dots.
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Ugrás"));
    EXPECT_EQ(f.host.currentTopic, QStringLiteral("jump"));
    auto* line = f.child<QComboBox>("edt_goto1");
    // Three numbers don't fit the "Y [ X]" form, a line with an optional column. The input is
    // refused with the expected form in the message, and the field is emptied.
    line->setEditText(QStringLiteral("1 2 3"));
    f.window.goTo();
    ASSERT_EQ(f.boxes().size(), 1);
    EXPECT_EQ(f.boxes().at(0), nrv::texts().message(92) + QStringLiteral("\r\nY [ X] pozíció"));
    EXPECT_EQ(line->currentText(), QString());
    line->setEditText(QStringLiteral("3 4"));
    f.window.goTo();
    // The field takes the line first and BufferCoord the column first, so "3 4" becomes {4, 3}.
    EXPECT_EQ(f.host.doc.caretXY(), (BufferCoord{4, 3}));
    // Only the accepted input is kept; the refused "1 2 3" has not entered the history.
    EXPECT_EQ(f.window.histories().goTo, QStringList{QStringLiteral("3 4")});

    f.child<QComboBox>("edtgoto2")->setEditText(QStringLiteral("x"));
    // Editing the second field switches its radio button on by itself, and goTo() then reads that
    // field instead of the first, which still holds "3 4".
    EXPECT_TRUE(f.child<QRadioButton>("chk_lbl2")->isChecked());
    f.window.goTo();
    EXPECT_EQ(f.boxes().size(), 2); // no number: told, caret stays
    EXPECT_EQ(f.host.doc.caretXY(), (BufferCoord{4, 3}));
    f.child<QComboBox>("edtgoto2")->setEditText(QStringLiteral("2"));
    f.window.goTo();
    // "1" and its line break take offsets 0 and 1, so offset 2 is the "2" that begins the second
    // line.
    EXPECT_EQ(f.host.doc.selStart(), 2);
}

// There are 42 tips and the last one counts as shown, so the next is number 1, and one step back
// from there is 42 again. Closing the window is what writes the tip number and the check box to
// the settings.
TEST(FindWindow, TipsContinueAfterTheLastShown)
{
    FindWindowFixture f;
    f.settings.setText(UndeclaredSetting::LastTipShown, QStringLiteral("42"));
    f.window.prepareTips(QStringLiteral("Hasznos &tippek, trükkök..."));
    EXPECT_EQ(f.window.tipNumber(), 1);
    EXPECT_EQ(f.child<QLabel>("lbl1")->text(), QStringLiteral("Segítségnyújtás"));
    f.window.stepTip(-1);
    EXPECT_EQ(f.window.tipNumber(), 42);
    f.child<QCheckBox>("chk_tip")->setChecked(true);
    f.window.closeWindow();
    EXPECT_EQ(f.settings.text(UndeclaredSetting::LastTipShown), QStringLiteral("42"));
    EXPECT_TRUE(f.settings.flag(Setting::ProgramTips));
    // Copying needs no visible window: the tip is still at hand after closing.
    f.window.copyTip(false);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("A program újdonságai")));
}

TEST(FindWindow, PatternMenuFollowsTheSavedFile)
{
    FindWindowFixture f;
    QMenu* menu = f.window.patternMenu();
    ASSERT_EQ(menu->actions().size(), 3 + 5 + 2); // three groups, five items, separator and edit
    EXPECT_EQ(menu->actions().last()->objectName(), QStringLiteral("mi_regularedit"));

    // Editing writes the built-in pairs and opens the file; saving it fills the menu again.
    f.window.editPatterns();
    ASSERT_EQ(f.host.opened, QStringList{PatternMenuModel::fileName()});
    // What was written must read back as the same lines, so opening the editor and saving without
    // a change alters nothing in the menu.
    EXPECT_EQ(PatternMenuModel::loadLines(PatternMenuModel::fileName()), PatternMenuModel::builtinLines());
    // A pattern is two lines, the caption and then its expression, so this file holds a single
    // item.
    writeFileBytes(PatternMenuModel::fileName(), "Csak ez\r\nx+\r\n");
    WindowTable table(&f.main);
    // The factory hands out the fixture's window instead of making one, so the commands act on the
    // very window and menu this test looks at.
    table.setFactory(QStringLiteral("frmkeres"), [&f]() -> QWidget* { return &f.window; });
    FindCommands commands(table, f.host);
    ASSERT_EQ(commands.window(), &f.window);
    commands.fileSaved(PatternMenuModel::fileName());
    // One item, the separator and the edit entry. The same QMenu object is refilled, so the
    // pointer taken at the start stays good, but its earlier actions must not be used any more.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Csak ez"));

    // Choosing a pattern searches with it as a regular expression.
    f.host.doc.buffer().setText(QStringLiteral("a xxx"));
    f.host.doc.setSelStart(0);
    f.window.prepareFind(false);
    menu->actions().first()->trigger();
    EXPECT_TRUE(f.child<QCheckBox>("chk_find7")->isChecked());
    // "x+" as an expression takes the whole run of three; as plain text it would find nothing in
    // "a xxx".
    EXPECT_EQ(f.host.doc.selText(), QStringLiteral("xxx"));
    // The factory refers to a window that the fixture owns, so it is taken out before the table
    // goes.
    table.setFactory(QStringLiteral("frmkeres"), {});
}

// Without a document the find commands, F3 and the window's own steps say so and show nothing.
TEST(FindWindow, CommandsWithoutADocumentSaySo)
{
    FindWindowFixture f;
    WindowTable table(&f.main);
    table.setFactory(QStringLiteral("frmkeres"), [&f]() -> QWidget* { return &f.window; });
    FindCommands commands(table, f.host);
    FindNextCommand next(commands, f.host);
    f.window.prepareFind(false);
    // The fields are filled while there still is a document, so that its absence is the only
    // reason left for a step to refuse.
    f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("two"));
    f.host.withoutDocument = true;
    // The steps enter at different levels, through the commands, through F3 and straight into the
    // window, yet all must end in the same message.
    const QList<std::pair<const char*, std::function<void()>>> steps = {
        {"find", [&] { commands.find(); }},
        {"go to", [&] { commands.goTo(QStringLiteral("Ugrás")); }},
        {"F3", [&] { next.run(false, QStringLiteral("Továbbkeresés")); }},
        {"find next", [&] { f.window.findNext(); }},
        {"go to line", [&] { f.window.goTo(); }},
    };
    for (const auto& [name, step] : steps) {
        // Cleared for each step, or the message of the step before would pass for this one's.
        f.messages.shown.clear();
        step();
        // Has to stop the test here, because last() must not be called on an empty list.
        ASSERT_FALSE(f.messages.shown.isEmpty()) << name;
        EXPECT_EQ(f.messages.shown.last().text, nrv::texts().message(161)) << name;
        EXPECT_FALSE(f.window.isVisible()) << name;
    }
    table.setFactory(QStringLiteral("frmkeres"), {});
}

// F3 and Shift+F3 repeat the window's last search in the document without showing the window;
// the character-range search steps through the characters whose codes lie in the range.
TEST(FindWindow, FindNextAndPreviousRepeatTheLastSearch)
{
    FindWindowFixture f;
    WindowTable table(&f.main);
    table.setFactory(QStringLiteral("frmkeres"), [&f]() -> QWidget* { return &f.window; });
    FindCommands commands(table, f.host);
    ASSERT_EQ(commands.window(), &f.window);
    FindNextCommand next(commands, f.host);

    f.host.doc.buffer().setText(QStringLiteral("one two one two one"));
    f.host.doc.setSelStart(0);
    f.window.prepareFind(false);
    f.child<QComboBox>("edtsearch")->setEditText(QStringLiteral("two"));
    f.window.findNext();
    ASSERT_EQ(f.host.doc.selStart(), 4);
    // "two" stands at 4 and 12. The first argument is the direction: false goes on to 12, and
    // true, further down, returns to 4.
    next.run(false, QStringLiteral("Továbbkeresés"));
    EXPECT_EQ(f.host.doc.selStart(), 12);
    EXPECT_EQ(f.host.doc.selText(), QStringLiteral("two"));
    EXPECT_FALSE(f.window.isVisible());
    next.run(true, QStringLiteral("Ellentétes irányú keresés"));
    EXPECT_EQ(f.host.doc.selStart(), 4);
    f.messages.shown.clear();
    // The last "two" starts at 12, before the caret, so nothing is left ahead; a failed search
    // must leave the caret where it was.
    f.host.doc.setSelStart(14); // past the last one
    next.run(false, QStringLiteral("Továbbkeresés"));
    EXPECT_EQ(f.boxes(), QStringList{nrv::texts().message(81) + QStringLiteral("\r\n\"two\"")});
    EXPECT_EQ(f.host.doc.selStart(), 14);

    // "128-255" and its reverse find the same character; one at the very start is found too.
    struct Case
    {
        const char* range;
        const char* text;
        int caret;
        int at;
    };
    // Swapped bounds must mean the same range. In the last case the match is the character right
    // at the caret, which a search that starts one further on would miss.
    for (const Case& c : {Case{"128-255", "abc á d", 0, 4}, Case{"255-128", "abc á d", 0, 4}, Case{"128-255", "ábc", 0, 0}}) {
        SCOPED_TRACE(c.range);
        f.host.doc.buffer().setText(QString::fromUtf8(c.text));
        f.host.doc.setSelStart(c.caret);
        f.window.prepareFind(false);
        // No search is run in the window after this: F3 itself has to take the type and the range
        // from the hidden window's fields.
        f.window.chooseSearchType(int(SearchType::CharacterRange));
        f.child<QComboBox>("lst_searchrange")->setEditText(QString::fromLatin1(c.range));
        f.window.setVisible(false);
        // Set again just before the run, so that the search starts from the case's caret whatever
        // preparing the window did.
        f.host.doc.setSelStart(c.caret);
        next.run(false, QStringLiteral("Továbbkeresés"));
        EXPECT_EQ(f.host.doc.selStart(), c.at);
        EXPECT_EQ(f.host.doc.selText(), QStringLiteral("á"));
    }
    table.setFactory(QStringLiteral("frmkeres"), {});
}

// "Azonnali keresés" and the find key pressed again in the find panel hand the find text to
// find in files at once; with an empty text the find window stays open for one.
TEST(FindWindow, ImmediateFileSearchHandsTheFindTextOver)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow main;
    ActionRegistry actions;
    actions.build(&main, ActionRegistry::defaultTable());
    WindowTable windows(&main, &main, &actions);
    LangDefinitions defs;
    FindWindowHost host;
    QStringList wanted;
    FindWindow* made = nullptr;
    // The callback receives the window when the feature makes it, which is the moment to connect
    // to its signal. It writes to wanted and made, so both are declared before the feature and
    // outlive it.
    SearchFeature search(defs, &main, actions, windows, host, host, host, nullptr, [&](FindWindow* w) {
        made = w;
        QObject::connect(w, &FindWindow::fileSearchWanted, [&wanted](const QString& text, bool dialog, bool) {
            // Marks a request that asks for the dialog, so that the plain "alma" expected below
            // also proves that none was asked for.
            wanted << text + (dialog ? QStringLiteral(" (dialog)") : QString());
        });
    });
    host.doc.buffer().setText(QStringLiteral("alma körte"));
    host.doc.setSelStart(0);
    host.doc.setSelLength(4);
    QAction* immediate = actions.actionToPlace(cmd::mi_search1);
    ASSERT_TRUE(immediate->isEnabled());
    immediate->trigger();
    QApplication::processEvents();
    EXPECT_EQ(wanted, QStringList{QStringLiteral("alma")});
    ASSERT_NE(made, nullptr);
    // The window had to be made to take the selected text over, but it is never put in front of
    // the user.
    EXPECT_FALSE(made->isVisible());

    // In the (modal) window: the main window's find key again searches the box's text in files.
    bool keyReached = false;
    // Triggering the find command below does not return while the modal window is open, so the key
    // press has to be scheduled beforehand and runs from the window's own event loop.
    QTimer::singleShot(100, made, [&] {
        // Notes that the window was really open when the key came; otherwise the second "alma"
        // could not be put down to it.
        keyReached = made->isVisible();
        QTest::keySequence(made, actions.actionToPlace(cmd::mi_find)->shortcut());
    });
    QTimer::singleShot(5000, made, [made] { made->reject(); }); // the test never waits for ever
    actions.trigger(cmd::mi_find);
    EXPECT_TRUE(keyReached);
    EXPECT_EQ(wanted, (QStringList{QStringLiteral("alma"), QStringLiteral("alma")}));
    EXPECT_FALSE(made->isVisible());
}
