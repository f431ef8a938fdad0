// Unpacking an archive never writes outside its folder: entries with a ".." step, an absolute
// name or a symbolic link are refused by the one check every unpacking asks.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ZipFixture.h"
#include "platform/SkinArchive.h"
#include "platform/ZipReader.h"

// Checks which archive entries may be unpacked, and what is said when an archive cannot be used.
// The name check is tried alone on a table of names, then a skin holding both good and bad entries
// is unpacked into a scratch folder and the resulting tree is compared. The last test leads one
// reader through a missing file, a file that is no archive and a good archive.
TEST(ArchiveEntries, TheCheckRefusesWhatWouldLeaveTheFolder)
{
    const struct
    {
        const char* name;
        bool symlink;
        // ".." is refused only as a whole step, so "a..b" passes, and "\" counts as a separator
        // like "/". The literal with \x01 is split because the "b" would otherwise be read as part
        // of the hex number.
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
    // An empty problem text means that the entry is accepted.
    for (const auto& c : cases)
        EXPECT_EQ(ZipReader::entryProblem(QString::fromLatin1(c.name), c.symlink).isEmpty(), c.ok) << c.name;
    // Backslashes become slashes and a "." step drops out.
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
    // Closing writes out the buffered bytes before the skin opens the file by its name.
    archive.close();
    SkinArchive skin;
    ASSERT_TRUE(skin.read(archive.fileName())) << qPrintable(skin.error());
    // The key is the bare file name, without the entry's "img/" folder.
    EXPECT_EQ(skin.images().keys(), QStringList{QStringLiteral("a.png")});
    const QString folder = home.filePath(QStringLiteral("skin"));
    const QString sheet = skin.extractTo(folder);
    // The sheet's url(a.png) now names the unpacked file by its full path.
    EXPECT_TRUE(sheet.contains(QDir(folder).filePath(QStringLiteral("a.png")))) << qPrintable(sheet);
    // The tree is taken from the parent of the skin's folder, so an entry that climbed one step up
    // would show here.
    EXPECT_EQ(treeOf(home.path()), QStringList{QStringLiteral("skin/a.png")});
}

// What goes wrong with an archive is said in the user's words: libzip's own texts are English.
TEST(ArchiveEntries, ReadErrorsAreTheUsersWords)
{
    QTemporaryDir scratch;
    ZipReader zip;
    EXPECT_FALSE(zip.open(scratch.filePath(QStringLiteral("missing.zip"))));
    EXPECT_EQ(zip.error(), QStringLiteral("nincs ilyen állomány"));

    QFile text(scratch.filePath(QStringLiteral("text.zip")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(64, 'x'));
    text.close();
    // The file exists and can be read, so this error is about its content.
    EXPECT_FALSE(zip.open(text.fileName()));
    EXPECT_EQ(zip.error(), QStringLiteral("nem tömörített (zip) állomány"));

    QFile archive(scratch.filePath(QStringLiteral("plain.zip")));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write(makeZip(scratch, {{QStringLiteral("readme.txt"), "text"}}));
    archive.close();
    ASSERT_TRUE(zip.open(archive.fileName())) << qPrintable(zip.error());
    // Starts as true, so the false below has to come from read().
    bool ok = true;
    zip.read(QStringLiteral("other.txt"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(zip.error(), QStringLiteral("nincs ilyen elem a tömörített állományban: other.txt"));

    // A skin without a style sheet says so.
    SkinArchive skin;
    // The archive opened well above; it fails as a skin because it holds nothing but readme.txt.
    EXPECT_FALSE(skin.read(archive.fileName()));
    EXPECT_EQ(skin.error(), QStringLiteral("nincs benne stíluslap (.qss)"));
}
