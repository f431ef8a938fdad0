// One running program per program folder: a start finds the folder taken while another
// program holds it, learns who that is, and takes it once the holder let go or died.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <unistd.h>

#include "platform/FolderLock.h"
#include "platform/SingleInstance.h"

TEST(FolderLock, ATakenFolderNamesItsHolderAndIsFreeOnceLetGo)
{
    QTemporaryDir folder;
    auto first = std::make_unique<FolderLock>(folder.path(), 0);
    ASSERT_EQ(first->state(), FolderLock::State::Held);
    {
        FolderLock second(folder.path(), 0);
        EXPECT_EQ(second.state(), FolderLock::State::Taken);
        EXPECT_EQ(second.holder().computer, QSysInfo::machineHostName());
        EXPECT_EQ(second.holder().display, SingleInstance::currentDisplay());
        EXPECT_EQ(second.holder().process, qint64(::getpid()));
    }
    // A holder that is ending lets go within the wait of a start.
    QThread* ending = QThread::create([&first] {
        QThread::msleep(200);
        first->release();
    });
    ending->start();
    FolderLock waiting(folder.path(), 10000);
    EXPECT_EQ(waiting.state(), FolderLock::State::Held);
    ending->wait();
    delete ending;
}

// A program that died (killed, crashed) leaves its lock file behind, never its lock.
TEST(FolderLock, TheLockOfAProgramThatDiedIsTakenOver)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is missing";
    QTemporaryDir folder;
    QProcess holder;
    holder.start(python,
                 {QStringLiteral("-c"),
                  QStringLiteral("import fcntl, sys, time\n"
                                 "f = open(sys.argv[1], 'w'); f.write('elsewhere\\n:9\\n1\\n'); f.flush()\n"
                                 "fcntl.flock(f, fcntl.LOCK_EX); print('held', flush=True); time.sleep(60)"),
                  QDir(folder.path()).filePath(FolderLock::fileName())});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    {
        FolderLock taken(folder.path(), 0);
        EXPECT_EQ(taken.state(), FolderLock::State::Taken);
        EXPECT_EQ(taken.holder().computer, QStringLiteral("elsewhere"));
        EXPECT_EQ(taken.holder().process, 1);
    }
    ::kill(pid_t(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(30000));
    FolderLock next(folder.path(), 0);
    EXPECT_EQ(next.state(), FolderLock::State::Held);
    FolderLock again(folder.path(), 0);
    EXPECT_EQ(again.holder().computer, QSysInfo::machineHostName()); // the new holder's name, not the dead one's
}

// A folder that takes no file (or a lock file that is a link) leaves nothing to hold: the
// program runs as before, without the lock.
TEST(FolderLock, AFolderWithoutALockFileHoldsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere")), folder.filePath(FolderLock::fileName())));
    FolderLock lock(folder.path(), 0);
    EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("elsewhere")))); // the link was not followed
    FolderLock missing(folder.filePath(QStringLiteral("no/such/folder")), 0);
    EXPECT_EQ(missing.state(), FolderLock::State::Unavailable);
}
