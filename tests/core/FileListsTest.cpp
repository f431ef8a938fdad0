#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/FileLists.h"
#include "utils/IniFile.h"

TEST(FileLists, ListedFilesGoWithTheListInEitherEncoding)
{
    QTemporaryDir dir;
    const QString a = writeFileBytes(dir.filePath(QStringLiteral("a.lock")), "x");
    const QString b = writeFileBytes(dir.filePath(QStringLiteral("é b.tmp")), "y");
    QFile(b).setPermissions(QFileDevice::ReadOwner); // read-only files go too
    // The lock list is written UTF-16 with CR LF; a plain UTF-8 list reads the same.
    const QString utf16 = writeFileBytes(dir.filePath(QStringLiteral("locks.lst")),
                                         IniFile::encodeUtf16(a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n")));
    EXPECT_EQ(FileLists::read(utf16), (QStringList{a, b}));
    EXPECT_EQ(FileLists::deleteListed(utf16), (QStringList{a, b}));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_FALSE(QFile::exists(utf16));

    const QString c = writeFileBytes(dir.filePath(QStringLiteral("c.tmp")), "z");
    const QString utf8 = writeFileBytes(dir.filePath(QStringLiteral("tmp.lst")), (c + QStringLiteral("\n\n")).toUtf8());
    EXPECT_EQ(FileLists::deleteListed(utf8), QStringList{c});
    EXPECT_FALSE(QFile::exists(c));
    EXPECT_TRUE(FileLists::deleteListed(utf8).isEmpty()); // no list: nothing to do
}
