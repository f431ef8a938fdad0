/*
 * Takes a document's lock file through its life: the name and text are filled from settings, the
 * lock is written beside the document, entered in a list file and removed again. The settings come
 * first because create() is given only the document. The last part puts a foreign file at the same
 * path, to show that the list, not the name, decides what may be deleted.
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

TEST(DocLocks, NameContentAndOwnership)
{
    TempProgramFolder folder;
    FakeSettings s;
    s.values[Setting::ProgramLockFile] = QStringLiteral(".~lock.|#");
    s.values[Setting::ProgramLockFileCreateMode] = QStringLiteral("1");
    s.values[Setting::ProgramLockFileContent] =
        QStringLiteral("$ComputerName$/$UserName$,$ComputerName$/$UserName$,,$Date$,file:///$ApplicationExe/$;");
    // The document's name replaces the | and the lock stays in the same folder; an empty pattern
    // yields no lock name.
    EXPECT_EQ(DocLocks::lockFileName(QStringLiteral("/w/index.html"), QStringLiteral(".~lock.|#")),
              QStringLiteral("/w/.~lock.index.html#"));
    EXPECT_EQ(DocLocks::lockFileName(QStringLiteral("/w/index.html"), QString()), QString());
    EXPECT_FALSE(DocLocks::wantsLock(QStringLiteral("/tmp/a"), QStringLiteral("3")));
    EXPECT_FALSE(DocLocks::wantsLock(QDir::tempPath() + QStringLiteral("/a"), QStringLiteral("2"))); // a local disk
    EXPECT_TRUE(DocLocks::wantsLock(QStringLiteral("/tmp/a"), QStringLiteral("1")));

    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("index.html"));
    QFile(doc).open(QIODevice::WriteOnly);
    OwnLocks locks(folder.file(QStringLiteral("Data/lockfiles.lst")));
    // Filled before the lock is written and again after it is read, so a lock written between the
    // two matches one of them.
    const QString expectedBefore = fillTemplateVariables(s.values[Setting::ProgramLockFileContent], {}) + QStringLiteral("\r\n");
    const QString lock = locks.create(doc);
    ASSERT_EQ(lock, dir.filePath(QStringLiteral(".~lock.index.html#")));
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The date in it may have ticked over since the lock was written.
    const QString expected = fillTemplateVariables(s.values[Setting::ProgramLockFileContent], {}) + QStringLiteral("\r\n");
    if (haveTool(QStringLiteral("iconv"))) {
        const QString got = QString::fromUtf8(iconv(bytes, QStringLiteral("UTF-16"), QStringLiteral("UTF-8")));
        EXPECT_TRUE(got == expected || got == expectedBefore) << got.toStdString();
    }
    // A second object over the same list file finds the lock, so create() must have saved the
    // entry by itself.
    OwnLocks reread(folder.file(QStringLiteral("Data/lockfiles.lst")));
    reread.load();
    EXPECT_TRUE(reread.contains(lock));
    QString name;
    // remove() hands back the path of the lock it took away through its last argument.
    locks.remove(doc, false, name);
    EXPECT_EQ(name, lock);
    EXPECT_FALSE(QFileInfo::exists(lock));

    // Another user's lock: not overwritten, and not deleted even with force.
    {
        // The earlier remove() ended the ownership, so this file at the same path counts as
        // someone else's.
        QFile other(lock);
        other.open(QIODevice::WriteOnly);
        other.write("someone,elsewhere\n");
    }
    EXPECT_TRUE(locks.create(doc).isEmpty());
    locks.remove(doc, true, name);
    EXPECT_TRUE(QFileInfo::exists(lock));
}
