// The lists of files to delete: their list files live only while they hold entries, and what
// they name is gone after a start-up or a close.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "core/FileLists.h"
#include "core/PendingDeletions.h"

namespace {

TEST(PendingDeletions, ListFileExistsOnlyWhileTheListHoldsEntries)
{
    QTemporaryDir dir;
    PendingDeletions list(dir.filePath(QStringLiteral("Data/tmpfiles.lst")));
    const QString a = dir.filePath(QStringLiteral("ä.tmp"));
    // The Data folder does not exist yet, so the first add() has to create it along with the list
    // file.
    ASSERT_TRUE(list.add(a));
    // Adding a file twice succeeds but keeps one entry, so a single remove() empties the list.
    ASSERT_TRUE(list.add(a));
    const QByteArray bytes = readFileBytes(list.listFile());
    // The UTF-16 little-endian byte order mark; names such as "ä.tmp" survive in this encoding.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(FileLists::read(list.listFile()), QStringList{a});
    ASSERT_TRUE(list.remove(a));
    EXPECT_FALSE(QFileInfo::exists(list.listFile()));
}

TEST(PendingDeletions, ListedFilesAreDeletedAtStartAndAtClose)
{
    QTemporaryDir dir;
    PendingDeletions list(dir.filePath(QStringLiteral("Data/tmpfiles.lst")));
    QStringList files;
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"}) {
        files << writeFileBytes(dir.filePath(QString::fromLatin1(name)), "x");
        list.add(files.last());
    }
    // A read-only file among them must not stop the deletion.
    QFile(files.first()).setPermissions(QFileDevice::ReadOwner);
    // Returns the files it deleted, in the order they were listed.
    EXPECT_EQ(FileLists::deleteListed(list.listFile()), files);
    for (const QString& f : files)
        EXPECT_FALSE(QFileInfo::exists(f));
    EXPECT_FALSE(QFileInfo::exists(list.listFile()));

    files << writeFileBytes(dir.filePath(QStringLiteral("d.tmp")), "x");
    list.add(files.last());
    // The result is empty although d.tmp is deleted, so unlike deleteListed() this does not return
    // the deleted names.
    EXPECT_TRUE(list.deleteAll().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(files.last()));
    EXPECT_FALSE(QFileInfo::exists(list.listFile()));
    EXPECT_TRUE(list.entries().isEmpty());
}

} // namespace
