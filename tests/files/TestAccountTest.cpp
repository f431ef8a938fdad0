// The system account of the SSH and FTP test servers: a run killed while it held the account
// leaves its password set, and the next run locks the account before anything else; every run
// has a password of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <iostream>

#include "SshTestServer.h"

namespace {

const char* const kChildAccount = "NORVANE_TEST_ACCOUNT";

} // namespace

TEST(TestAccount, AHoldLeftByAKilledRunIsLockedByTheNextRun)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root (a system account)";
    // An account of this test alone: the servers' own may be held by tests running beside it.
    const QString user = QStringLiteral("nrvstale%1").arg(QCoreApplication::applicationPid());
    TestAccount account(user);

    // A run that holds the account and is killed before it lets go.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildAccount), user);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TestAccountChild.*")});
    QString killedPassword;
    while (killedPassword.isEmpty() && child.waitForReadyRead(60000))
        while (child.canReadLine())
            if (const QString line = QString::fromUtf8(child.readLine()).trimmed(); line.startsWith(QStringLiteral("password=")))
                killedPassword = line.mid(9);
    ASSERT_FALSE(killedPassword.isEmpty()) << child.readAllStandardError().toStdString();
    EXPECT_FALSE(account.isLocked());
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(30000);
    EXPECT_FALSE(account.isLocked()) << "the killed run's password is still set until the next run";

    // The next run finds the holder gone: the account is locked before anything else.
    account.dropStaleHolders();
    EXPECT_TRUE(account.isLocked());
    // Its own password is a fresh one, locked again when it lets go.
    const QString next = account.hold();
    EXPECT_FALSE(account.isLocked());
    EXPECT_NE(next, killedPassword);
    EXPECT_GE(next.size(), 24);
    account.release();
    EXPECT_TRUE(account.isLocked());

    TestAccount::run(QStringLiteral("userdel"), {QStringLiteral("-r"), user});
    QFile::remove(QStringLiteral("/run/norvane-test-account-") + user);
}

// The killed run of the test above; skipped when run on its own.
TEST(TestAccountChild, HoldsTheAccountUntilKilled)
{
    const QString user = qEnvironmentVariable(kChildAccount);
    if (user.isEmpty())
        GTEST_SKIP() << "runs inside TestAccount.AHoldLeftByAKilledRunIsLockedByTheNextRun";
    TestAccount account(user);
    std::cout << "password=" << account.hold().toStdString() << std::endl;
    for (;;)
        ::pause();
}
