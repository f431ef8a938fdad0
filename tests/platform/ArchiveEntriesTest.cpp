// Unpacking an archive never writes outside its folder: entries with a ".." step, an absolute
// name or a symbolic link are refused by the one check every unpacking asks.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ZipFixture.h"
#include "platform/SkinArchive.h"
#include "platform/ZipReader.h"

TEST(ArchiveEntries, TheCheckRefusesWhatWouldLeaveTheFolder)
{
    const struct
    {
        const char* name;
        bool symlink;
        bool ok;
    } cases[] = {{"Data/a.txt", false, true},
                 {"a..b/c.txt", false, true},
                 {"../x", false, false},
                 {"a/../../x", false, false},
                 {"..\\x", false, false},
                 {"/etc/passwd", false, false},
                 {"\\x", false, false},
                 {"C:/x", false, false},
                 {"a\x01"
                  "b",
                  false, false},
                 {"Scripts/link", true, false},
                 {"", false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ZipReader::entryProblem(QString::fromLatin1(c.name), c.symlink).isEmpty(), c.ok) << c.name;
    EXPECT_EQ(ZipReader::relativePath(QStringLiteral("a\\b/./c.png")), QStringLiteral("a/b/c.png"));
}

TEST(ArchiveEntries, ASkinUnpacksOnlyItsOwnImagesIntoItsFolder)
{
    QTemporaryDir scratch, home;
    QFile archive(scratch.filePath(QStringLiteral("skin.zip")));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write(makeZip(scratch,
                          {{QStringLiteral("skin.qss"), "QWidget { background: url(a.png); }"},
                           {QStringLiteral("img/a.png"), "png"},
                           {QStringLiteral("../evil.png"), "x"},
                           {QStringLiteral("/tmp/absolute.png"), "x"},
                           {QStringLiteral("@link.png"), "/etc/passwd"}}));
    archive.close();
    SkinArchive skin;
    ASSERT_TRUE(skin.read(archive.fileName())) << qPrintable(skin.error());
    EXPECT_EQ(skin.images().keys(), QStringList{QStringLiteral("a.png")});
    const QString folder = home.filePath(QStringLiteral("skin"));
    const QString sheet = skin.extractTo(folder);
    EXPECT_TRUE(sheet.contains(QDir(folder).filePath(QStringLiteral("a.png")))) << qPrintable(sheet);
    EXPECT_EQ(treeOf(home.path()), QStringList{QStringLiteral("skin/a.png")});
}
