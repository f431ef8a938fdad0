// The docks the window starts with hidden hold nothing until they are first shown: their
// commands show them filled, with the commands' ticks set.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QStackedWidget>

#include "ComposedWindowTest.h"
#include "app/NotesWiring.h"
#include "app/frame/MessageCentre.h"
#include "core/ProgramFolders.h"
#include "core/commands/CommandIds.h"
#include "files/FileManagerFeature.h"
#include "files/manager/FilePanel.h"
#include "files/manager/LoadedDocumentsList.h"
#include "html/stylesheets/StyleManagerPage.h"
#include "preview/help/ReferencePanel.h"
#include "tools/notes/NotesPanel.h"
#include "tools/notes/NotesText.h"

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
        {"tool_recent", cmd::mi_recenttool},
    };
    for (const auto& d : docks) {
        auto* dock = w.findChild<QDockWidget*>(QLatin1String(d.dock));
        ASSERT_NE(dock, nullptr) << d.dock;
        EXPECT_FALSE(dock->isVisibleTo(&w)) << d.dock;
        EXPECT_EQ(dock->widget(), nullptr) << d.dock;
    }
    EXPECT_EQ(w.findChild<StyleManagerPage*>(), nullptr);

    w.show();
    for (const auto& d : docks) {
        w.action(d.command)->trigger();
        QApplication::processEvents();
        auto* dock = w.findChild<QDockWidget*>(QLatin1String(d.dock));
        EXPECT_TRUE(dock->isVisible()) << d.dock;
        EXPECT_NE(dock->widget(), nullptr) << d.dock;
        EXPECT_TRUE(w.action(d.command)->isChecked()) << d.dock;
    }
    w.action(cmd::mi_cssbar)->trigger();
    QApplication::processEvents();
    ASSERT_NE(w.findChild<StyleManagerPage*>(), nullptr);
    EXPECT_TRUE(w.findChild<StyleManagerPage*>()->isVisible());
}

// The hidden file panel answers without its contents (no folder, no selection, the local page in
// front); a page chosen meanwhile, as a workspace does, and the documents opened meanwhile are
// there once it is made.
TEST_F(HiddenDocksTest, FilePanelAnswersWithoutItsContentsAndTakesWhatCameMeanwhile)
{
    FileManagerFeature* files = w.features().fileManager;
    ASSERT_NE(files, nullptr);
    FilePanel* panel = files->panel();
    const QString file = root + QStringLiteral("/a.txt");
    writeFileBytes(file, "x");
    ASSERT_GE(w.openDocument(file), 0);
    EXPECT_TRUE(files->localPageInFront());
    EXPECT_TRUE(files->shownFolder().isEmpty());
    EXPECT_TRUE(files->selectedLocalFiles().isEmpty());
    EXPECT_TRUE(files->localWorkDir().isEmpty());
    files->stop();
    panel->setCurrentPage(FilePanel::LoadedPage);
    EXPECT_FALSE(files->localPageInFront());
    EXPECT_FALSE(panel->contentsMade());

    w.show();
    w.action(cmd::mi_filebar)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(panel->contentsMade());
    EXPECT_EQ(panel->pages()->currentIndex(), FilePanel::LoadedPage);
    ASSERT_EQ(panel->loadedList()->count(), 1);
    EXPECT_EQ(LoadedDocumentsList::entryPart(panel->loadedList()->item(0)->text(), true), file);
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
    ASSERT_TRUE(NotesText::save(NotesText::filePath(QString(), ProgramFolders::dataDir()),
                                NotesText::keyLine(document) + QStringLiteral("\nmegjegyzés\n"), &error))
        << error.toStdString();
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages messages;
    (void)Composition::makeFeatures(w);
    ASSERT_NE(w.features().notes, nullptr);
    const NotesWiring& notes = *w.features().notes;
    w.show();
    const int tab = w.openDocument(document);
    ASSERT_GE(tab, 0);
    w.newDocumentTab();
    w.tabWidget()->setCurrentIndex(tab); // entering the document
    QApplication::processEvents();
    EXPECT_EQ(notes.madePanel(), nullptr);
    ASSERT_FALSE(messages.tips.isEmpty());
    EXPECT_EQ(messages.tips.last().number, 13);

    w.action(cmd::mi_leftbar)->trigger();
    QApplication::processEvents();
    ASSERT_NE(notes.madePanel(), nullptr);
    EXPECT_TRUE(notes.madePanel()->isVisible());
    EXPECT_TRUE(notes.madePanel()->memo()->toPlainText().contains(QStringLiteral("megjegyzés")));
    EXPECT_TRUE(w.action(cmd::mi_leftbar)->isChecked());
    EXPECT_EQ(w.findChild<QDockWidget*>(QStringLiteral("tool_left"))->windowTitle(), notes.madePanel()->windowTitle());
}
