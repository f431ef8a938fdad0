/*
 * Runs the save, read-only, reload and close commands through the command registry over a real tab
 * widget, and checks the closing of tabs whose files have vanished. SaveActions connects the
 * commands to the tabs, carries out saving and closing itself, and sends signals where others must
 * act: to reload a document or to open a new one. The registry must be built and the workspace
 * must exist before SaveActions is made from them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "editor/lang/LangDefinitions.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/SaveActions.h"
#include "core/LoadedFiles.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/TextTables.h"
#include "editor/control/TextBuffer.h"

TEST(SaveActions, CommandsRunOverTheTabs)
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    // Start mode 1 decides the kind of the new document asked for when the last tab has closed, at
    // the end of this test.
    settings.values[Setting::ProgramStartMode] = QStringLiteral("1");
    QTemporaryDir dir;
    QMainWindow window;
    QTabWidget page(&window);
    TestDialogs dialogs;
    LangDefinitions defs;
    DocumentWorkspace ws(defs, &page, nullptr, dialogs);
    ActionRegistry registry;
    registry.build(&window, ActionRegistry::defaultTable());
    const auto command = [&registry](ActionId id) { return registry.actionToPlace(id); };
    const QString file = dir.filePath(QStringLiteral("a.html"));
    writeAll(file, "old");
    ASSERT_TRUE(ws.opener().show(file));
    ws.tabs().editor(-1)->buffer().setText(QStringLiteral("new"));
    Document* doc = ws.documents().active();
    ASSERT_TRUE(doc && doc->isModified());
    SaveActions actions(registry, ws.tabs(), ws.dialogs());
    // Ctrl+L is the link dialog's: the read-only command has no key of its own.
    EXPECT_TRUE(registry.shortcut(cmd::mi_readonly).isEmpty());

    command(cmd::mi_save)->trigger();
    EXPECT_EQ(readAll(file), QByteArray("new"));
    registry.trigger(cmd::mi_readonly);
    EXPECT_TRUE(registry.isChecked(cmd::mi_readonly));
    EXPECT_TRUE(doc->isReadOnly());
    // The tab shows the read-only state by bars around the name.
    EXPECT_EQ(page.tabText(0), QStringLiteral("|| a.html ||"));

    // Reload of a modified document asks m[178]; No keeps the edits.
    QSignalSpy reload(&actions, &SaveActions::reloadWanted);
    // The save above cleared the mark, and without it there would be no edits to ask about.
    doc->setModified(true);
    messages.answer = Answer::No;
    command(cmd::mi_reloadfile)->trigger();
    EXPECT_TRUE(reload.isEmpty());
    messages.answer = Answer::Yes;
    command(cmd::mi_reloadfile)->trigger();
    ASSERT_EQ(reload.size(), 1);
    // The signal carries the document itself, so the receiver need not look for the active one.
    EXPECT_EQ(reload.first().first().value<Document*>(), doc);
    QFile::remove(file);
    command(cmd::mi_reloadfile)->trigger();
    // With the file gone there is nothing to read: the count stays at 1 and a message is shown
    // instead, so the edits in the tab survive.
    EXPECT_EQ(reload.size(), 1);
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(26)));

    QSignalSpy wanted(&actions, &SaveActions::newDocumentWanted);
    // The document still counts as modified, so the close asks; No closes it without writing.
    messages.answer = Answer::No;
    command(cmd::mi_closefile)->trigger();
    EXPECT_EQ(ws.tabs().count(), 0);
    ASSERT_EQ(wanted.size(), 1);
    // Start mode 1 gives the kind 'h'.
    EXPECT_EQ(wanted.first().first().value<char>(), 'h');
}

TEST(ClosingLogic, CloseMissingFilesClosesOnlyTabsOfVanishedFiles)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    const QString here = dir.filePath(QStringLiteral("here.txt"));
    const QString gone = dir.filePath(QStringLiteral("gone.txt"));
    writeAll(here, "x");
    docs.add(here, QStringLiteral("x"), true);
    docs.add(gone, QStringLiteral("y"), true);
    // The list of loaded files belongs to the whole process, so it is emptied before the test and
    // again after it, lest entries pass from one test to another.
    removeLoadedFile(QString(), true);
    addLoadedFile(here);
    addLoadedFile(gone);
    // gone.txt was never written, so its document has a path without a file behind it, which is
    // what this close looks for.
    ClosingLogic(docs.registry, docs).closeMissing();
    ASSERT_EQ(docs.registry.count(), 1);
    EXPECT_EQ(docs.at(0)->path(), here);
    // The closed tab must leave the list of loaded files too.
    EXPECT_EQ(loadedFileList(), QStringList{here});
    removeLoadedFile(QString(), true);
}
