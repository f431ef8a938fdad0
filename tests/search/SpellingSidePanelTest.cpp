// The spelling side panel over the system's English dictionary: finding, skipping and
// replacing words, the popup, and the user's own words.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/spelling/SpellCheckRun.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/SpellService.h"
#include "search/SpellingSidePanel.h"

namespace {

class SpellingSidePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
            GTEST_SKIP() << "the en_US dictionary (hunspell-en-us) is needed";
        checker.loadFolder(QStringLiteral("/usr/share/hunspell"));
        SpellDictionary* english = checker.findSpellDictionary(QStringLiteral("hunspell::en_US.aff::en_US.dic"));
        ASSERT_NE(english, nullptr);
        english->setActive(true);
        checker.updateDictionaries();
        checker.setUserWordFile(words.filePath(QStringLiteral("user.usr")));
        document.documents = 1;
        document.file = QStringLiteral("/a/page.txt");
        document.editorWidget = &editor;
    }

    // The message boxes shown, without the information bar's lines.
    QStringList boxes() const
    {
        QStringList out;
        for (const FakeMessages::Entry& e : messages.shown)
            if (e.level == -1)
                out << e.kind + QLatin1Char(':') + e.text;
        return out;
    }

    void TearDown() override
    {
        SpellCheckRun::stepMs = m_stepMs;
        SpellCheckRun::listAfterMs = m_listAfterMs;
        nrv::operations().clearFinished();
    }

    // Many right lines, then a wrong word.
    static QString longText()
    {
        return QStringLiteral("It isn\u2019t wrong; it doesn't matter at all.\n").repeated(3000) + QStringLiteral("a wrold here\n");
    }

    SpellingSidePanel& panel()
    {
        if (!m_panel) {
            m_panel = std::make_unique<SpellingSidePanel>(host, service, nullptr);
            QObject::connect(m_panel.get(), &SpellingSidePanel::optionsRequested, [this] { ++optionsOpened; });
        }
        return *m_panel;
    }

    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir words;
    SpellChecker checker;
    SpellService service{checker, {}};
    DocEditor editor;
    FakeWindowHost host;
    FakeDocument& document = host.document;
    const QStringList& opened = host.opener.opened;
    int optionsOpened = 0;

private:
    std::unique_ptr<SpellingSidePanel> m_panel;
    int m_stepMs = SpellCheckRun::stepMs;
    int m_listAfterMs = SpellCheckRun::listAfterMs;
};

TEST_F(SpellingSidePanelTest, FindsSkipsAndEndsSayingNoMoreWereFound)
{
    editor.buffer().setText(QStringLiteral("Helo there\nwell-known wrold"));
    editor.setSelStart(0);
    ASSERT_TRUE(panel().check());
    EXPECT_EQ(editor.selText(), QStringLiteral("Helo"));
    EXPECT_EQ(panel().listState(), SpellingSidePanel::ListState::Suggestions);
    EXPECT_GT(panel().suggestionList()->count(), 0);
    EXPECT_EQ(panel().wordBox()->currentText(), QStringLiteral("Helo"));

    // Checking again with the word still selected skips it; the last word of the text counts.
    ASSERT_TRUE(panel().check());
    EXPECT_EQ(editor.selText(), QStringLiteral("wrold"));

    // The run's end says so, and the caret is back where the run started, no word selected:
    // a preview right after shows the whole page, not the last word found.
    ASSERT_FALSE(panel().check());
    EXPECT_EQ(panel().suggestionList()->count(), 0);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("info:Nincs több hibásan írt szó a dokumentum végéig.")});
    EXPECT_FALSE(editor.selAvail());
    EXPECT_EQ(editor.caretIndex(), 0);
}

// A check that finds nothing says that it found no misspelt word, from where it looked, and
// leaves the caret and the selection as the user made them.
TEST_F(SpellingSidePanelTest, ACheckThatFindsNothingSaysSoAndKeepsTheSelection)
{
    const QString fromCaret = QStringLiteral("A szóellenőrzés nem talált hibásan írt szót a kurzortól a dokumentum végéig.");
    const struct
    {
        int anchor, caret;
        QString said;
    } cases[] = {
        {0, 0, QStringLiteral("A szóellenőrzés nem talált hibásan írt szót.")},
        {5, 5, fromCaret},
        {4, 8, fromCaret}, // "fine" selected
        {8, 4, fromCaret}, // the same, selected backwards
    };
    for (const auto& c : cases) {
        editor.buffer().setText(QStringLiteral("all fine here"));
        editor.selectRange(c.anchor, c.caret);
        messages.shown.clear();
        EXPECT_FALSE(panel().check());
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("info:") + c.said}) << c.anchor << "-" << c.caret;
        EXPECT_EQ(editor.anchorIndex(), c.anchor);
        EXPECT_EQ(editor.caretIndex(), c.caret);
    }
    // A run that replaced a word goes on from the replacement and ends where it started.
    editor.buffer().setText(QStringLiteral("all wrold here"));
    editor.setSelStart(2);
    ASSERT_TRUE(panel().check());
    const QList<QListWidgetItem*> world = panel().suggestionList()->findItems(QStringLiteral("world"), Qt::MatchExactly);
    ASSERT_FALSE(world.isEmpty());
    panel().suggestionList()->setCurrentItem(world.first());
    panel().automaticNextBox()->setChecked(true);
    messages.shown.clear();
    panel().replaceWithSuggestion(true);
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("all world here"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("info:Nincs több hibásan írt szó a dokumentum végéig.")});
    EXPECT_FALSE(editor.selAvail());
    EXPECT_EQ(editor.caretIndex(), 2);
}

TEST_F(SpellingSidePanelTest, ReplacementIsOneUndoStepAndRemembered)
{
    editor.buffer().setText(QStringLiteral("a wrold here"));
    ASSERT_TRUE(panel().check());
    QListWidget* list = panel().suggestionList();
    const QList<QListWidgetItem*> world = list->findItems(QStringLiteral("world"), Qt::MatchExactly);
    ASSERT_FALSE(world.isEmpty());
    list->setCurrentItem(world.first());

    panel().replaceWithSuggestion(true); // automatic continuation is off: it stops
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("a world here"));
    EXPECT_EQ(editor.selText(), QStringLiteral("world"));
    EXPECT_EQ(panel().lastReplacementButton()->text(), QStringLiteral("wrold>world"));

    editor.setSelStart(0);
    panel().backToLastReplacement();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/a/page.txt")});
    EXPECT_EQ(editor.selText(), QStringLiteral("world"));

    editor.undo();
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("a wrold here"));
}

TEST_F(SpellingSidePanelTest, WordWithoutSuggestionsCannotBeChosenAndThePopupSkipsIt)
{
    settings.values[Setting::SpellUseMenu] = QStringLiteral("1");
    editor.buffer().setText(QStringLiteral("qxzqxzqxz and wrold"));
    ASSERT_TRUE(panel().check());
    EXPECT_EQ(panel().listState(), SpellingSidePanel::ListState::NoSuggestion);
    ASSERT_EQ(panel().suggestionList()->count(), 1);
    EXPECT_EQ(panel().suggestionList()->item(0)->text(), nrv::texts().general(23));
    panel().suggestionList()->setCurrentRow(0);
    panel().replaceWithSuggestion(true);
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("qxzqxzqxz and wrold"));

    // The popup: the list's lines, then skip, add and the panel.
    ASSERT_NE(panel().popup(), nullptr);
    QStringList captions;
    for (QAction* a : panel().popup()->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("&1: ") + nrv::texts().general(23), QStringLiteral("&7: ") + nrv::texts().general(21),
                           QStringLiteral("&8: ") + nrv::texts().general(20), QStringLiteral("&9: ") + nrv::texts().general(17)}));
    panel().popup()->hide();

    // Its first item skips the word: the next one is found.
    panel().popupChosen(0, nrv::texts().general(23));
    panel().popup()->hide();
    EXPECT_EQ(editor.selText(), QStringLiteral("wrold"));
}

// The editor menu's suggestions: only for a misspelt word, and choosing one replaces that word
// as the panel's popup would, also when the caret is elsewhere.
TEST_F(SpellingSidePanelTest, TheEditorMenuOffersSuggestionsForTheWordAtThePlace)
{
    editor.buffer().setText(QStringLiteral("a wrold here\nqxzqxzqxz"));
    editor.setSelStart(0);
    QMenu menu;
    const auto captions = [&menu] {
        QStringList out;
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    };
    for (const int column : {1, 2, 9, 12}) { // "a", the blank, "here" and its end
        EXPECT_FALSE(panel().fillSuggestionsForWordAt(&menu, 1, column)) << column;
        EXPECT_TRUE(menu.actions().isEmpty()) << column;
    }

    ASSERT_TRUE(panel().fillSuggestionsForWordAt(&menu, 1, 5));
    EXPECT_FALSE(editor.selAvail()); // opening the menu selects nothing
    QAction* world = nullptr;
    for (QAction* a : menu.actions())
        if (a->toolTip() == QStringLiteral("world"))
            world = a;
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(captions().mid(captions().size() - 3),
              (QStringList{QStringLiteral("&7: ") + nrv::texts().general(21), QStringLiteral("&8: ") + nrv::texts().general(20),
                           QStringLiteral("&9: ") + nrv::texts().general(17)}));
    world->trigger();
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("a world here\nqxzqxzqxz"));
    EXPECT_EQ(editor.selText(), QStringLiteral("world"));
    EXPECT_EQ(panel().lastReplacementButton()->text(), QStringLiteral("wrold>world"));
    editor.undo();
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("a wrold here\nqxzqxzqxz"));

    // A word without suggestions says so; its item skips it, as the popup's does.
    ASSERT_TRUE(panel().fillSuggestionsForWordAt(&menu, 2, 3));
    EXPECT_EQ(captions().first(), QStringLiteral("&1: ") + nrv::texts().general(23));
    menu.actions().first()->trigger();
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("a wrold here\nqxzqxzqxz"));
    EXPECT_EQ(panel().listState(), SpellingSidePanel::ListState::Suggestions);

    // Text changed under the menu: the choice no longer fits the place and changes nothing.
    ASSERT_TRUE(panel().fillSuggestionsForWordAt(&menu, 1, 5));
    editor.buffer().setText(QStringLiteral("a bold word"));
    menu.actions().first()->trigger();
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("a bold word"));
}

TEST_F(SpellingSidePanelTest, UserWordsAndAnalysis)
{
    editor.buffer().setText(QStringLiteral("Norvanex is here"));
    ASSERT_TRUE(panel().check());
    panel().addSelectedWord();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(panel().check()); // the word is known now
    // Adding it again fails, and says so.
    editor.selectRange(0, 8);
    panel().addSelectedWord();
    EXPECT_EQ(boxes().last(), QStringLiteral("info:") + nrv::texts().message(2));

    panel().wordBox()->setEditText(QStringLiteral("walking"));
    panel().analyse();
    EXPECT_TRUE(panel().analysisText()->toPlainText().contains(QStringLiteral("\n-\nwalk")))
        << panel().analysisText()->toPlainText().toStdString();
    EXPECT_EQ(panel().wordBox()->itemText(0), QStringLiteral("walking"));

    // The options button: the page first, the dialog when the page already shows.
    panel().showOptionsPageOrDialog();
    EXPECT_EQ(panel().pages()->currentIndex(), int(SpellingSidePanel::OptionsPage));
    EXPECT_EQ(optionsOpened, 0);
    panel().showOptionsPageOrDialog();
    EXPECT_EQ(optionsOpened, 1);
}

// "doesn’t" and "isn't" are words of their own, for the check and the editor menu alike.
TEST_F(SpellingSidePanelTest, ContractionsAreWholeWords)
{
    editor.buffer().setText(QStringLiteral("It doesn\u2019t matter, isn't it? Rock\u2019n\u2019roll wrold"));
    ASSERT_TRUE(panel().check());
    EXPECT_EQ(editor.selText(), QStringLiteral("Rock\u2019n\u2019roll"));
    ASSERT_TRUE(panel().check());
    EXPECT_EQ(editor.selText(), QStringLiteral("wrold"));
    QMenu menu;
    for (const int column : {4, 9, 12, 21})
        EXPECT_FALSE(panel().fillSuggestionsForWordAt(&menu, 1, column)) << column;
}

// A long check leaves the window answering: its events run between the check's steps, the
// check is listed with its progress among the running operations, and it ends on the word a
// check in one go finds.
TEST_F(SpellingSidePanelTest, ALongCheckLeavesTheWindowAnsweringAndFindsWhatACheckInOneGoFinds)
{
    SpellCheckRun::stepMs = 1;
    SpellCheckRun::listAfterMs = 0;
    editor.buffer().setText(longText());
    QSignalSpy finished(&panel(), &SpellingSidePanel::checkFinished);
    int ticks = 0;
    int ticksAtEnd = -1;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&ticks] { ++ticks; });
    QObject::connect(&panel(), &SpellingSidePanel::checkFinished, [&] { ticksAtEnd = ticks; });
    beat.start(0);

    EXPECT_FALSE(panel().check());
    ASSERT_TRUE(panel().checking());
    EXPECT_EQ(panel().listState(), SpellingSidePanel::ListState::Checking);
    const QList<Operations::Entry> running = nrv::operations().running();
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running.first().group, QStringLiteral("Szóellenőrzés"));
    EXPECT_EQ(running.first().caption, QStringLiteral("page.txt"));
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_GT(ticksAtEnd, 0);
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_FALSE(panel().checking());
    EXPECT_TRUE(nrv::operations().running().isEmpty());
    const int start = editor.selStart();
    EXPECT_EQ(editor.selText(), QStringLiteral("wrold"));
    EXPECT_EQ(panel().listState(), SpellingSidePanel::ListState::Suggestions);
    EXPECT_GT(panel().suggestionList()->count(), 0);

    // The same check in one step.
    SpellCheckRun::stepMs = 1000000;
    editor.setSelStart(0);
    ASSERT_TRUE(panel().check());
    EXPECT_EQ(editor.selStart(), start);
    EXPECT_EQ(editor.selText(), QStringLiteral("wrold"));
}

// Esc, or another document coming in front, stops a running check; the information bar says so.
TEST_F(SpellingSidePanelTest, ALongCheckStopsOnEscOrAnotherDocument)
{
    SpellCheckRun::stepMs = 0;
    editor.buffer().setText(longText());
    EXPECT_FALSE(panel().stopCheck()); // nothing runs
    EXPECT_FALSE(panel().check());
    ASSERT_TRUE(panel().checking());
    EXPECT_TRUE(panel().stopCheck());
    EXPECT_FALSE(panel().checking());
    EXPECT_EQ(panel().listState(), SpellingSidePanel::ListState::Suggestions);
    EXPECT_FALSE(editor.selAvail());
    EXPECT_EQ(messages.shown.last().text, QStringLiteral("Szóellenőrzés: ") + nrv::texts().word(112));
    EXPECT_TRUE(boxes().isEmpty());

    EXPECT_FALSE(panel().check());
    ASSERT_TRUE(panel().checking());
    host.changeTab();
    EXPECT_FALSE(panel().checking());
    QTest::qWait(20);
    EXPECT_FALSE(editor.selAvail());
}

} // namespace
