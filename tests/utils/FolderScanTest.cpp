// File-name mask lists and the folder scan that uses them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "utils/FileMasks.h"
#include "utils/FolderScan.h"

namespace {

TEST(FileMasks, Matching)
{
    // Case is ignored, and a mask must cover the whole name: the trailing d is enough to make the
    // last *a*b*c row fail. The name my.file.name.txt is matched as myfilename.txt, so a mask that
    // spells out the inner dots cannot match it.
    struct Case
    {
        const char* masks;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "anything.txt", true},
        {"*.html", "INDEX.HTML", true},
        {"*.html", "index.htm", false},
        {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},
        {"[a-c]*", "Bravo", true},
        {"[a-c]*", "delta", false},
        {"[!a-c]*", "delta", true},
        {"[xyz].txt", "y.txt", true},
        {"*a*b*c", "xxaxxbxxbxc", true},
        {"*a*b*c", "xxaxxbxxbxcd", false},
        // Inner dots of the name are dropped before matching.
        {"myfilename.txt", "my.file.name.txt", true},
        {"my.file.name.txt", "my.file.name.txt", false},
        // Blanks before a mask go, blanks inside stay.
        {"firefox.exe,  crazy browser.exe ", "crazy browser.exe", true},
        {"crazy browser.exe", "crazybrowser.exe", false},
        {"", "a.txt", false},
    };
    for (const Case& c : cases) {
        FileMaskList list;
        // Even the row with the empty mask list must be accepted as valid; it just matches
        // nothing.
        ASSERT_TRUE(list.setMasks(QString::fromUtf8(c.masks)));
        EXPECT_EQ(list.matches(QString::fromUtf8(c.name)), c.match) << c.masks << " / " << c.name;
    }
}

TEST(FileMasks, InvalidMasksNameTheirPosition)
{
    // Positions count from 1 within the trimmed mask, not within the whole list. For a[b the text
    // ends before the bracket is closed, so the position is one past its three characters, 4. For
    // x[] it is the bracket that closes an empty set, 3.
    struct Case
    {
        const char* mask;
        const char* error;
    } cases[] = {
        {"a[b", "'a[b' is an invalid mask at (4)"},
        {"x[]", "'x[]' is an invalid mask at (3)"},
        {"[-a]", "'[-a]' is an invalid mask at (2)"},
        {"*.txt, ok[", "'ok[' is an invalid mask at (4)"},
    };
    for (const Case& c : cases) {
        FileMaskList list;
        QString error;
        EXPECT_FALSE(list.setMasks(QString::fromUtf8(c.mask), &error));
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

// A small folder tree with sizes 10, 20 and 30, so a total tells which files were counted: 30 for
// the two html files, 60 for all three.
struct Tree
{
    QTemporaryDir dir;
    Tree()
    {
        writeFileBytes(dir.filePath(QStringLiteral("a.html")), QByteArray(10, 'x'));
        writeFileBytes(dir.filePath(QStringLiteral("sub/b.html")), QByteArray(20, 'x'));
        writeFileBytes(dir.filePath(QStringLiteral("sub/deeper/c.txt")), QByteArray(30, 'x'));
        // Points back at the root, so a scan that followed links would go round in circles.
        QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/loop")));
    }
};

TEST(FolderScan, CountsMatchesWithSizesAndFolders)
{
    Tree t;
    FolderScan scan;
    QStringList folders;
    qint64 finishedCount = -1;
    // Paths are reported for folders being entered, here the root, sub and sub/deeper; the link is
    // not among them.
    scan.onFolder = [&](const QString& f, qint64, qint64) { folders << QDir(t.dir.path()).relativeFilePath(f); };
    scan.onFinished = [&](qint64 count, qint64) { finishedCount = count; };
    ASSERT_TRUE(scan.scan(t.dir.path()));
    // Three files, two folders and the link, which is counted but not followed.
    EXPECT_EQ(scan.count(), 6);
    EXPECT_EQ(scan.totalSize(), 60);
    EXPECT_EQ(finishedCount, 6);
    EXPECT_EQ(folders.size(), 3);

    // The same object is scanned again, so the counters must start afresh: 2 here, not 6 + 2.
    scan.masks = QStringLiteral("*.html");
    ASSERT_TRUE(scan.scan(t.dir.path()));
    EXPECT_EQ(scan.count(), 2);
    EXPECT_EQ(scan.totalSize(), 30);
    scan.recursive = false;
    // Without the list the count is still kept, but found() stays empty.
    scan.keepList = false;
    ASSERT_TRUE(scan.scan(t.dir.path()));
    EXPECT_EQ(scan.count(), 1);
    EXPECT_TRUE(scan.found().isEmpty());
}

TEST(FolderScan, StopEndsTheScanAndStillReports)
{
    Tree t;
    FolderScan scan;
    bool finished = false;
    // The callback runs before the entries of the folder are counted, so stopping in the first one
    // leaves the count at 0. A stopped scan still returns true.
    scan.onFolder = [&](const QString&, qint64, qint64) { scan.stop(); };
    scan.onFinished = [&](qint64, qint64) { finished = true; };
    ASSERT_TRUE(scan.scan(t.dir.path()));
    EXPECT_EQ(scan.count(), 0);
    EXPECT_TRUE(finished);

    // A bad mask makes the scan fail, and the message of the mask list is passed on unchanged.
    scan.masks = QStringLiteral("a[b");
    QString error;
    EXPECT_FALSE(scan.scan(t.dir.path(), &error));
    EXPECT_EQ(error, QStringLiteral("'a[b' is an invalid mask at (4)"));
}

} // namespace
