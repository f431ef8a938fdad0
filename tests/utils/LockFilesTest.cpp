#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

#include "RoutineFakes.h"
#include "TestSupport.h"
#include "utils/FileRoutines.h"
#include "utils/LockFiles.h"
#include "platform/Restart.h"
#include "core/TextTables.h"

namespace {
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// The content this program writes into its own lock files.
QString ownLockText(const QString& user)
{
    const QString mark = GetComputerNameText() + QLatin1Char('/') + user;
    return mark + QLatin1Char(',') + mark + QStringLiteral(",,13.12.2026 10:00,file:///")
           + QCoreApplication::applicationFilePath() + QLatin1Char(';');
}
} // namespace

TEST(LockFiles, OwnLockIsSilentOthersWarn)
{
    FakeSettings settings;
    settings.values[264] = QStringLiteral(".~lock.|#");
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("report.odt"));
    const QString lock = dir.filePath(QStringLiteral(".~lock.report.odt#"));
    EXPECT_EQ(LockFileNameFor(doc), lock);
    EXPECT_EQ(LockFileWarning(QString(), QStringLiteral("report.odt"), doc), QString());   // no lock file

    write(lock, ownLockText(GetUserNameText()).toUtf8());
    EXPECT_EQ(LockFileWarning(QString(), QStringLiteral("report.odt"), doc), QString());
    // The program path with backslashes counts as well.
    QString back = ownLockText(GetUserNameText());
    back.replace(QCoreApplication::applicationFilePath(), QString(QCoreApplication::applicationFilePath()).replace(QLatin1Char('/'), QLatin1Char('\\')));
    write(lock, back.toUtf8());
    EXPECT_EQ(LockFileWarning(lock, QStringLiteral("report.odt"), QString()), QString());

    const QString foreign = ownLockText(QStringLiteral("someone-else"));
    write(lock, QByteArray("\xEF\xBB\xBF") + foreign.toUtf8());
    const QString warning = LockFileWarning(QString(), QStringLiteral("report.odt"), doc);
    EXPECT_TRUE(warning.startsWith(QString(LangMes(140)).replace(QLatin1String("%s"), QLatin1String("report.odt"))));
    EXPECT_TRUE(warning.contains(QString(LangEgy(234)).replace(QLatin1String("%s"), QLatin1String("report.odt"))));
    EXPECT_TRUE(warning.endsWith(foreign));

    // Another office program: another user and program, read in the legacy page.
    write(lock, QByteArray("gép/J\xF3zsef,gép/J\xF3zsef,,/usr/lib/office/soffice;"));
    EXPECT_TRUE(LockFileWarning(lock, QString(), QString()).endsWith(QStringLiteral("/usr/lib/office/soffice;")));

    settings.values[264] = QString();   // the lock name is then the folder alone: no file
    EXPECT_EQ(LockFileWarning(QString(), QStringLiteral("report.odt"), doc), QString());
}

TEST(LockFiles, UnreadableLockGivesWarning)
{
    QTemporaryDir dir;
    QString lock = dir.filePath(QStringLiteral(".~lock.a.txt#"));
    write(lock, "x");
    QFile::setPermissions(lock, QFileDevice::Permissions());
    if (geteuid() == 0) {
        // Root reads everything; a write-only kernel file is unreadable even for root.
        lock.clear();
        for (const char* p : {"/sys/bus/pci/rescan", "/sys/class/zram-control/hot_remove"}) {
            QFile probe(QString::fromLatin1(p));
            if (QFileInfo(probe).isFile() && !probe.open(QIODevice::ReadOnly))
                lock = QString::fromLatin1(p);
        }
        if (lock.isEmpty())
            GTEST_SKIP() << "no unreadable file available to root";
    }
    const QString warning = LockFileWarning(lock, QStringLiteral("a.txt"), QString());
    EXPECT_FALSE(warning.isEmpty());
}

TEST(Restart, OnlyAfterAnAcceptedClose)
{
    FakeRoutineContext context;
    context.closeAccepted = false;
    EXPECT_EQ(RestartViaBatch(), 0);
    EXPECT_FALSE(RestartPending());
    EXPECT_FALSE(RunPendingRestart());
    context.closeAccepted = true;
    EXPECT_EQ(RestartViaBatch(), 1);
    EXPECT_TRUE(RestartPending());
    CancelRestart();
    EXPECT_FALSE(RestartPending());
}

TEST(Restart, StaleScriptsAreRemoved)
{
    TempProgramFolder program;
    write(program.file(QStringLiteral("restart.bat")), "x");
    QDir().mkpath(program.file(QStringLiteral("Data")));
    write(program.file(QStringLiteral("Data/restart.bat")), "x");
    RemoveStaleRestartScripts();
    EXPECT_FALSE(QFile::exists(program.file(QStringLiteral("restart.bat"))));
    EXPECT_FALSE(QFile::exists(program.file(QStringLiteral("Data/restart.bat"))));
}
