#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/SaveActions.h"
#include "utils/FileDates.h"
#include "core/TextTables.h"

TEST(SaveActions, CommandsRunOverTheTabs)
{
    FakeSettings settings;
    FakeMessages messages;
    settings.values[28] = QStringLiteral("1");
    QTemporaryDir dir;
    FakeHost host;
    const QString file = dir.filePath(QStringLiteral("a.html"));
    writeAll(file, "old");
    FakeDocument& doc = host.add(file, QStringLiteral("new"), 1);
    doc.m_stamp = FileStamp::of(file);
    doc.m_modified = true;
    QWidget window;
    SaveActions actions(&window, host);
    EXPECT_EQ(actions.save()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(actions.readOnly()->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));

    actions.save()->trigger();
    EXPECT_EQ(readAll(file), QByteArray("new"));
    actions.readOnly()->trigger();
    EXPECT_TRUE(actions.readOnly()->isChecked());
    EXPECT_TRUE(doc.m_readOnly);

    // Reload of a modified document asks m[178]; No keeps the edits.
    QSignalSpy reload(&actions, &SaveActions::reloadWanted);
    doc.m_modified = true;
    messages.answer = 0;
    actions.reload()->trigger();
    EXPECT_TRUE(reload.isEmpty());
    messages.answer = 1;
    actions.reload()->trigger();
    ASSERT_EQ(reload.size(), 1);
    EXPECT_EQ(reload.first().first().toString(), file);
    QFile::remove(file);
    actions.reload()->trigger();
    EXPECT_EQ(reload.size(), 1);
    EXPECT_TRUE(messages.shown.last().text.startsWith(LangMes(26)));

    QSignalSpy wanted(&actions, &SaveActions::newDocumentWanted);
    messages.answer = 7;
    actions.close()->trigger();
    EXPECT_EQ(host.tabCount(), 0);
    ASSERT_EQ(wanted.size(), 1);
    EXPECT_EQ(wanted.first().first().value<char>(), 'h');
}

TEST(ClosingLogic, CloseMissingFilesClosesOnlyTabsOfVanishedFiles)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    FakeHost host;
    const QString here = dir.filePath(QStringLiteral("here.txt"));
    const QString gone = dir.filePath(QStringLiteral("gone.txt"));
    writeAll(here, "x");
    host.add(here, QStringLiteral("x"), 1);
    host.add(gone, QStringLiteral("y"), 1);
    RemoveLoadedFile(QString(), true);
    AddLoadedFile(here);
    AddLoadedFile(gone);
    ClosingLogic(host).mi_closeall3Execute();
    ASSERT_EQ(host.tabCount(), 1);
    EXPECT_EQ(host.docs[0]->m_file, here);
    EXPECT_EQ(LoadedFiles(), QStringList{here});
    RemoveLoadedFile(QString(), true);
}
