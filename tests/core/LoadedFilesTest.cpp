/*
 * Checks that the list of loaded files keeps each path once, in the order added, and ignores empty
 * paths and the removal of unlisted ones.
 */
#include <gtest/gtest.h>

#include "core/LoadedFiles.h"

TEST(LoadedFiles, EachFileOnceInOrder)
{
    // The list is shared by the process; true empties it, whatever it held before.
    removeLoadedFile(QString(), true);
    addLoadedFile(QStringLiteral("/a.html"));
    addLoadedFile(QStringLiteral("/a.html"));
    addLoadedFile(QString());
    addLoadedFile(QStringLiteral("/b.html"));
    EXPECT_EQ(loadedFileList(), (QStringList{QStringLiteral("/a.html"), QStringLiteral("/b.html")}));
    removeLoadedFile(QStringLiteral("/c.html"));
    removeLoadedFile(QStringLiteral("/a.html"));
    EXPECT_EQ(loadedFileList(), QStringList{QStringLiteral("/b.html")});
    removeLoadedFile(QString(), true);
    EXPECT_TRUE(loadedFileList().isEmpty());
}
