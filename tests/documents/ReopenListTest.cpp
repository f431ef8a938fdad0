/*
 * Checks the list of earlier documents: its order and capacity, the image chosen for a file name,
 * and which names count as missing local files.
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

TEST(ReopenList, OrderCapacityImages)
{
    ReopenList r;
    // Twenty names go into a list that holds 15, so 0 to 4 fall off the end and 19 stands first.
    for (int i = 0; i < 20; ++i)
        r.putFirst(QStringLiteral("/w/%1.html").arg(i), 15);
    EXPECT_EQ(r.entries().size(), 15);
    EXPECT_EQ(r.entries().first(), QStringLiteral("/w/19.html"));
    // The name is still in the list, so it moves to the front instead of being added a second
    // time.
    r.putFirst(QStringLiteral("/w/10.html"), 15);
    EXPECT_EQ(r.entries().first(), QStringLiteral("/w/10.html"));
    EXPECT_EQ(r.entries().count(QStringLiteral("/w/10.html")), 1);
    // The second argument is again a limit: 14 entries are left after the removal, and the list is
    // cut to 3.
    r.remove(QStringLiteral("/w/10.html"), 3);
    EXPECT_EQ(r.entries().size(), 3);
    struct Case
    {
        const char* name;
        int image;
    };
    for (const Case& c :
         {Case{"a.HTM", 102}, Case{"a.jss", 91}, Case{"a.css", 92}, Case{"a.xml", 93}, Case{"a.phtml", 77}, Case{"a.txt", 48}})
        EXPECT_EQ(ReopenList::imageFor(QString::fromLatin1(c.name), false), c.image) << c.name;
    EXPECT_EQ(ReopenList::imageFor(QStringLiteral("a.html"), true), 96);
    EXPECT_TRUE(ReopenList::isMissingLocal(QStringLiteral("/nowhere/x.html")));
    // A name with a user and host is not looked for on the local disk, so it is not called
    // missing.
    EXPECT_FALSE(ReopenList::isMissingLocal(QStringLiteral("user@host:/var/www/x.html")));
}
