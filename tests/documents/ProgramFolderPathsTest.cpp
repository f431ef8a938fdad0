/*
 * Checks the helpers that create folders and temporary files, and the deletions that run in the
 * background, against real files on disk. Each test works in a temporary folder of its own. The
 * deletions finish later than the call that starts them, so a test must wait for them before it
 * looks at the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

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

TEST(ProgramFolderPaths, FoldersAndTemporaryFile)
{
    TempProgramFolder folder;
    FakeSettings s;
    EXPECT_TRUE(ensureFolder(QStringLiteral("made"), true, true));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("made"))).isDir());
    // The second argument decides here: with false the missing folder is reported as missing,
    // while true above had it made.
    EXPECT_FALSE(ensureFolder(QStringLiteral("other"), false, true));

    QString name;
    ASSERT_TRUE(saveTempFile(QStringLiteral("html"), QStringLiteral("a\nb"), name, folder.path()));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".html")));
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QStringLiteral("tmp")));
    // Private folder: no one else can plant a file or link there.
    EXPECT_EQ(QFileInfo(QFileInfo(name).path()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup), 0);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The text goes out as UTF-16 little endian after a byte order mark, with each line break as
    // CR LF and one more added at the end. That is 2 bytes for the mark and 6 characters of 2
    // bytes, 14 in all. The length is passed because the zero bytes would end the literal early.
    EXPECT_EQ(f.readAll(),
              QByteArray("\xFF\xFE"
                         "a\0\r\0\n\0b\0\r\0\n\0",
                         14));
    // A second call never reuses or deletes the first file.
    QString second;
    ASSERT_TRUE(saveTempFile(QStringLiteral(".html"), QStringLiteral("c"), second, folder.path()));
    EXPECT_NE(second, name);
    EXPECT_TRUE(QFileInfo::exists(name));

    deleteInBackground(name, false);
    waitForDeletions();
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST(BackgroundDeletion, FolderFilesOfAMaskGoAndTheCallerHearsOfIt)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    for (const char* name : {"a.jpg", "b.jpg", "keep.txt", "sub/c.jpg"}) {
        dir.mkpath(QFileInfo(dir.filePath(QString::fromLatin1(name))).path());
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    dir.mkdir(QStringLiteral("folder.jpg")); // a folder is never deleted
    // A file without write permission must go as well; on Unix, removing a name needs write access
    // to the folder, not to the file.
    QFile::setPermissions(dir.filePath(QStringLiteral("b.jpg")), QFile::ReadOwner);

    QObject context;
    bool done = false;
    deleteFolderFilesInBackground(folder.path(), QStringLiteral("*.jpg"), &context, [&done] { done = true; });
    // The wait keeps the event loop running, so that the callback can be delivered while the test
    // stands here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("folder.jpg"), QStringLiteral("keep.txt"), QStringLiteral("sub")}));
    // The mask covers only the folder itself: c.jpg matches it but lies one level down.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("sub/c.jpg"))));
}
