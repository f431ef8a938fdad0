#include <gtest/gtest.h>

#include "core/LoadedFiles.h"

TEST(LoadedFiles, EachFileOnceInOrder)
{
    RemoveLoadedFile(QString(), true);
    AddLoadedFile(QStringLiteral("/a.html"));
    AddLoadedFile(QStringLiteral("/a.html"));
    AddLoadedFile(QString());
    AddLoadedFile(QStringLiteral("/b.html"));
    EXPECT_EQ(LoadedFiles(), (QStringList{QStringLiteral("/a.html"), QStringLiteral("/b.html")}));
    RemoveLoadedFile(QStringLiteral("/c.html"));
    RemoveLoadedFile(QStringLiteral("/a.html"));
    EXPECT_EQ(LoadedFiles(), QStringList{QStringLiteral("/b.html")});
    RemoveLoadedFile(QString(), true);
    EXPECT_TRUE(LoadedFiles().isEmpty());
}
