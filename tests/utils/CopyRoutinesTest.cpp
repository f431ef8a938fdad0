/*
 * Runs file copy, file move and folder copy on real files in a temporary folder and checks both
 * the reported outcome and the bytes on disk. A refused or failed operation must give a reason and
 * leave the target as it was. The steps of the first test build on each other: the move takes
 * a.txt away, which the later missing-source check needs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "utils/CopyRoutines.h"

TEST(CopyRoutines, CopyAndMoveSayWhy)
{
    QTemporaryDir dir;
    const QString a = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), "new");
    const QString b = writeFileBytes(dir.filePath(QStringLiteral("b.txt")), "old");

    // With true as the last argument an existing target is refused, with false it is replaced.
    FileCopyOutcome r = copyFileReplacing(a, b, true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("már létezik ilyen nevű állomány"));
    EXPECT_EQ(readFileBytes(b), QByteArray("old"));

    r = copyFileReplacing(a, b, false);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(readFileBytes(b), QByteArray("new"));

    const QString c = dir.filePath(QStringLiteral("c.txt"));
    EXPECT_TRUE(moveFileTo(a, c).ok);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(readFileBytes(c), QByteArray("new"));
    r = moveFileTo(c, b); // the target exists
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("már létezik ilyen nevű állomány"));
    // a.txt was moved away above, so the source is missing; b.txt must survive the attempt.
    EXPECT_EQ(copyFileReplacing(a, b, false).error, QStringLiteral("nincs ilyen állomány vagy könyvtár"));
    EXPECT_EQ(readFileBytes(b), QByteArray("new"));
    // Just b.txt and c.txt remain; hidden files are counted so that a leftover with a leading dot
    // would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
}

TEST(CopyRoutines, FolderCopyListsEachFile)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    writeFileBytes(src + QStringLiteral("/one.txt"), "1");
    writeFileBytes(src + QStringLiteral("/two.txt"), "2");
    writeFileBytes(src + QStringLiteral("/sub/three.txt"), "3");
    writeFileBytes(src + QStringLiteral("/sub/deeper/four.txt"), "4");
    const QString dst = dir.filePath(QStringLiteral("out/target"));
    QDir().mkpath(dst + QStringLiteral("/two.txt")); // a folder in the way: this copy fails

    const QList<FolderFileCopy> copies = copyFolderFileList(src, dst, true);
    // The entries are one.txt, the failed two.txt and sub/three.txt: a failure does not end the
    // work. Files of a direct sub-folder land straight in the target, and sub/deeper is not
    // entered.
    ASSERT_EQ(copies.size(), 3);
    EXPECT_TRUE(copies.at(0).outcome.ok);
    EXPECT_EQ(copies.at(0).target, dst + QStringLiteral("/one.txt"));
    EXPECT_FALSE(copies.at(1).outcome.ok);
    EXPECT_FALSE(copies.at(1).outcome.error.isEmpty());
    EXPECT_EQ(copies.at(1).target, dst + QStringLiteral("/two.txt"));
    EXPECT_TRUE(copies.at(2).outcome.ok);
    EXPECT_EQ(copies.at(2).source, QDir(src).absoluteFilePath(QStringLiteral("sub/three.txt")));
    EXPECT_EQ(readFileBytes(dst + QStringLiteral("/three.txt")), QByteArray("3"));
    EXPECT_FALSE(QFile::exists(dst + QStringLiteral("/four.txt")));

    // A raised stop flag ends the work before the sub-folders.
    const std::atomic_bool stop{true};
    EXPECT_EQ(copyFolderFileList(src, dir.filePath(QStringLiteral("again")), true, &stop).size(), 2);
}
