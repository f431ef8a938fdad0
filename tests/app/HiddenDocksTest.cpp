// The docks the window starts with hidden hold nothing until they are first shown: their
// commands show them filled, with the commands' ticks set.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QStackedWidget>

#include "ComposedWindowTest.h"
#include "tools/notes/Notes.h"
#include "app/CloseSequence.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/InputDialogCommands.h"
#include "app/MainWindowCapabilities.h"
#include "app/options/InputDialog.h"
#include "app/options/OptionsPanel.h"
#include "core/panels/ControlTags.h"
#include "app/frame/MessageCentre.h"
#include "core/ProgramFolders.h"
#include "core/commands/CommandIds.h"
#include "html/stylesheets/StyleManagerPage.h"
#include "preview/help/ReferencePanel.h"
#include "search/OperationFilterPanel.h"
#include "tools/notes/NotesPanel.h"
#include "tools/notes/NotesText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

using HiddenDocksTest = FullyComposedWindowTest;

TEST_F(HiddenDocksTest, AreFilledWhenTheirCommandsFirstShowThem)
{
    const struct
    {
        const char* dock;
        ActionId command;
    } docks[] = {
        {"tool_cmd", cmd::mi_cmd10},         {"tool_linkcontrol", cmd::mi_linkcontrol}, {"tool_operation", cmd::mi_operation},
        {"tool_compare", cmd::mi_compare},   {"tool_spell", cmd::mi_spellshowpanel},    {"tool_files", cmd::mi_filebar},
        {"tool_recent", cmd::mi_recenttool}, {"tool_overview", cmd::mi_overview},       {"pnl_search", cmd::mi_showsearched},
        {"tool_content", cmd::mi_content},
    };
    for (const auto& d : docks) {
        auto* dock = w.findChild<QDockWidget*>(QLatin1String(d.dock));
        ASSERT_NE(dock, nullptr) << d.dock;
        EXPECT_FALSE(dock->isVisibleTo(&w)) << d.dock;
        EXPECT_EQ(dock->widget(), nullptr) << d.dock;
    }
    EXPECT_EQ(w.findChild<StyleManagerPage*>(), nullptr);
    // The operation filter keeps its panel (find and spelling ask it) without its controls.
    auto* filter = w.findChild<OperationFilterPanel*>();
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(filter->contentsMade());
    EXPECT_TRUE(filter->checksWholeText());

    w.show();
    for (const auto& d : docks) {
        w.actionRegistry().trigger(d.command);
        QApplication::processEvents();
        auto* dock = w.findChild<QDockWidget*>(QLatin1String(d.dock));
        EXPECT_TRUE(dock->isVisible()) << d.dock;
        EXPECT_NE(dock->widget(), nullptr) << d.dock;
        EXPECT_TRUE(w.actionRegistry().isChecked(d.command)) << d.dock;
    }
    w.actionRegistry().trigger(cmd::mi_filtershowpanel);
    QApplication::processEvents();
    EXPECT_TRUE(filter->isVisible());
    EXPECT_TRUE(filter->contentsMade());
    EXPECT_TRUE(filter->fullTextBox()->isVisible());
    EXPECT_TRUE(w.actionRegistry().isChecked(cmd::mi_filtershowpanel));
    w.actionRegistry().trigger(cmd::mi_cssbar);
    QApplication::processEvents();
    ASSERT_NE(w.findChild<StyleManagerPage*>(), nullptr);
    EXPECT_TRUE(w.findChild<StyleManagerPage*>()->isVisible());
}

// The left panel's pages are made when they first come forward in the shown panel; another
// page in front leaves them unmade.
TEST_F(HiddenDocksTest, LeftPanelPagesAreMadeWhenTheyFirstShow)
{
    auto* dock = w.findChild<QDockWidget*>(QStringLiteral("tool_left"));
    auto* pages = w.findChild<QStackedWidget*>(QStringLiteral("pgBal"));
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(w.findChild<ReferencePanel*>(), nullptr);

    w.show();
    w.messageCentre().showSidePage(QStringLiteral("tool_left"), 2, true);
    QApplication::processEvents();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(w.findChild<ReferencePanel*>(), nullptr);

    w.messageCentre().showSidePage(QStringLiteral("tool_left"), 1, true);
    QApplication::processEvents();
    auto* references = w.findChild<ReferencePanel*>();
    ASSERT_NE(references, nullptr);
    EXPECT_TRUE(references->isVisible());
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(dock->windowTitle(), references->windowTitle());
}

// The notes page is made when Ctrl+F2 first brings it forward; before that the notes read at
// start tell a document with a note, without making it.
TEST(NotesPage, IsMadeWhenItFirstShowsAndTheNotesReadAtStartAnswerBeforeThat)
{
    TempProgramFolder folder;
    FakeSettings settings;
    const QString document = folder.file(QStringLiteral("page.html"));
    writeFileBytes(document, "<p>");
    QString error;
    ASSERT_TRUE(NotesText::save(Notes::resolveFile(QString()), NotesText::keyLine(document) + QStringLiteral("\nmegjegyzés\n"), &error))
        << error.toStdString();
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages messages;
    (void)Composition::makeFeatures(w);
    ASSERT_NE(w.features().notes, nullptr);
    const Notes& notes = *w.features().notes;
    w.show();
    const int tab = w.openDocument(document);
    ASSERT_GE(tab, 0);
    w.newDocumentTab();
    w.tabWidget()->setCurrentIndex(tab); // entering the document
    QApplication::processEvents();
    EXPECT_EQ(notes.madePanel(), nullptr);
    ASSERT_FALSE(messages.tips.isEmpty());
    EXPECT_EQ(messages.tips.last().number, 13);

    w.actionRegistry().trigger(cmd::mi_leftbar);
    QApplication::processEvents();
    ASSERT_NE(notes.madePanel(), nullptr);
    EXPECT_TRUE(notes.madePanel()->isVisible());
    EXPECT_TRUE(notes.madePanel()->memo()->toPlainText().contains(QStringLiteral("megjegyzés")));
    EXPECT_TRUE(w.actionRegistry().isChecked(cmd::mi_leftbar));
    EXPECT_EQ(w.findChild<QDockWidget*>(QStringLiteral("tool_left"))->windowTitle(), notes.madePanel()->windowTitle());
}

// One notes file for the page, the options and the next start, under the data folder's "Data"
// folder: notes typed before and after the options move it are all there after a restart.
TEST(NotesPage, AMoveInTheOptionsTakesTheNotesAlongWithoutLosingACharacter)
{
    TempProgramFolder folder;
    const QString first = ProgramFolders::dataPath(QStringLiteral("Data/notes.ini"));
    const QString moved = ProgramFolders::dataPath(QStringLiteral("Data/jegyzet.txt"));
    {
        // The settings as the program keeps them: read at start, written at the end.
        SettingsLifecycle life;
        life.start();
        LangDefinitions definitions;
        MainWindow w{definitions, &life};
        (void)Composition::makeFeatures(w);
        FakeMessages messages; // after the window, which presents messages itself
        Notes& notes = *w.features().notes;
        EXPECT_EQ(notes.filePath(), first);
        EXPECT_EQ(w.capabilities().notesFile(), first);
        QPlainTextEdit* memo = notes.panel()->memo();
        QTest::keyClicks(memo, QStringLiteral("[elso] "));
        memo->insertPlainText(QStringLiteral("árvíztűrő"));
        notes.panel()->command(QStringLiteral("mi_memosave"))->trigger();
        ASSERT_TRUE(QFileInfo::exists(first));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("mentetlen"));

        InputDialog* dialog = w.inputDialogs().inputDialog();
        auto* options = qobject_cast<OptionsPanel*>(dialog->panel(QStringLiteral("pOptions")));
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(options->open(156, false, QStringLiteral("&Programbeállítások...")));
        controls::findNamedAs<QLineEdit>(dialog, QStringLiteral("edtopt20"))->setText(QStringLiteral("jegyzet.txt"));
        ASSERT_TRUE(options->save(controls::findNamedAs<QPushButton>(dialog, QStringLiteral("btnapply01"))))
            << (messages.shown.isEmpty() ? std::string() : messages.shown.last().text.toStdString());
        dialog->close();
        EXPECT_EQ(notes.filePath(), moved);
        EXPECT_EQ(notes.madePanel()->filePath(), moved);
        EXPECT_FALSE(QFileInfo::exists(first));
        QString text;
        ASSERT_TRUE(NotesText::load(moved, &text));
        EXPECT_EQ(text, QStringLiteral("[elso] árvíztűrő\nmentetlen"));

        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("[masodik]"));
        w.closeSequence().finishClose();
        life.close();
    }
    EXPECT_FALSE(QFileInfo::exists(first));

    // The next start reads the moved file once the settings are read.
    SettingsLifecycle life;
    life.start();
    EXPECT_EQ(nrv::settings().text(Setting::NotesFile), QStringLiteral("jegyzet.txt"));
    LangDefinitions definitions;
    MainWindow w{definitions, &life};
    (void)Composition::makeFeatures(w);
    FakeMessages messages;
    w.features().notes->readFile();
    EXPECT_EQ(w.features().notes->panel()->memo()->toPlainText(), QStringLiteral("[elso] árvíztűrő\nmentetlen\n[masodik]"));
}

// The display page's memo and message list are made when the page first shows; the reports and
// messages that came before, and the choice of the list, are there then.
TEST_F(HiddenDocksTest, DisplayPageIsMadeWhenFirstShownWithWhatCameBefore)
{
    settings.values[Setting::DisplayHeader] = QStringLiteral("<$filename$>");
    EXPECT_EQ(w.findChild<QPlainTextEdit*>(QStringLiteral("mdisplay")), nullptr);
    EXPECT_EQ(w.findChild<QListWidget*>(QStringLiteral("lststatustexts")), nullptr);
    MessageCentre& messages = w.messageCentre();
    messages.showReport(QStringLiteral("one"), QStringLiteral("a.txt"), MessageLevel::Warning);
    messages.showReport(QStringLiteral("two"), QStringLiteral("b.txt"), MessageLevel::Plain);
    messages.showInfo(QStringLiteral("figyelem"), MessageLevel::Warning);
    ASSERT_EQ(messages.statusTexts().size(), 1);
    EXPECT_EQ(w.findChild<QPlainTextEdit*>(QStringLiteral("mdisplay")), nullptr);
    messages.displayStatusTextsToggle(); // the list in view, before the page is made
    EXPECT_TRUE(w.actionRegistry().isChecked(cmd::mi_display6));

    w.show();
    messages.showSidePage(QStringLiteral("tool_left"), 2, true);
    QApplication::processEvents();
    auto* memo = w.findChild<QPlainTextEdit*>(QStringLiteral("mdisplay"));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("lststatustexts"));
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("<a.txt> [!] one\n\n<b.txt> two"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("figyelem")));
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(messages.statusTexts().size(), 1);

    // Later reports go to the memo itself.
    messages.showReport(QStringLiteral("three"), QStringLiteral("c.txt"), MessageLevel::Plain);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("<a.txt> [!] one\n\n<b.txt> two\n\n<c.txt> three"));

    // "Sortörés" breaks the long lines at the panel's edge, ticked from the start.
    QAction* wrap = w.actionRegistry().actionToPlace(cmd::mi_display3);
    ASSERT_TRUE(wrap->isChecked());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    wrap->trigger();
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    wrap->trigger();
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}
