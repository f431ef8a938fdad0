/*
 * Drives a tab list through a run of refreshes and checks its order, its return values and how
 * closed files leave it. Each step builds on the entries left by the one before, so the calls
 * cannot be reordered.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "ShellTools.h"
#include "TestSupport.h"
#include "documents/locks/DocLocks.h"
#include "documents/filesystem/BackgroundDeletion.h"
#include "documents/text/HexDump.h"
#include "documents/filesystem/ProgramFolderPaths.h"
#include "documents/filesystem/TempFiles.h"
#include "documents/text/TextKindChecks.h"
#include "documents/names/NamePosition.h"
#include "documents/model/NewDocuments.h"
#include "documents/reopen/ReopenList.h"
#include "documents/view/TabList.h"
#include "core/routines/TemplateFilling.h"

TEST(TabList, MostRecentFirstAndPending)
{
    TabList t;
    QStringList open = {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")};
    // Captures the list by reference, so each later removal from it changes what the next refresh
    // is told.
    auto hasTab = [&](const QString& f) { return open.contains(f); };
    EXPECT_FALSE(t.refresh(QStringLiteral("a"), QStringLiteral("/a"), 0, -1, hasTab));
    // The result turns true once a second entry joins the first.
    EXPECT_TRUE(t.refresh(QStringLiteral("b *"), QStringLiteral("/b"), 0, -1, hasTab));
    t.refresh(QStringLiteral("|| c ||"), QStringLiteral("/c"), 0, -1, hasTab);
    t.refresh(QStringLiteral("b"), QStringLiteral("/b"), 0, -1, hasTab); // markers do not make a new entry
    EXPECT_EQ(t.entries(), (QStringList{QStringLiteral("b|/b"), QStringLiteral("c|/c"), QStringLiteral("a|/a")}));
    // Closing c: its entry waits as pending, the next refresh drops it; mode 1 sweeps closed files.
    t.setPending(QStringLiteral("c|/c"));
    open.removeAll(QStringLiteral("/c"));
    t.refresh(QStringLiteral("a"), QStringLiteral("/a"), 0, -1, hasTab);
    EXPECT_EQ(t.entries(), (QStringList{QStringLiteral("a|/a"), QStringLiteral("b|/b")}));
    // No pending entry is set for b, so this refresh needs mode 1 to drop it; a alone remains and
    // the result is false again.
    open.removeAll(QStringLiteral("/b"));
    EXPECT_FALSE(t.refresh(QStringLiteral("a"), QStringLiteral("/a"), 1, -1, hasTab));
    EXPECT_EQ(TabList::cleanCaption(QStringLiteral("Böngésző|3"), true), QStringLiteral("Böngésző"));
    // Nothing stands between the two bars, so the file part is empty.
    EXPECT_EQ(TabList::fileOf(QStringLiteral("x||3")), QString());
}
