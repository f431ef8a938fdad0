// The system account of the SSH and FTP test servers: a run killed while it held the account
// leaves its password set, and the next run locks the account before anything else; every run
// has a password of its own. A killed run leaves no server behind, and its account is locked
// within seconds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <functional>
#include <iostream>

#include "SshTestServer.h"

namespace {

const char* const kChildAccount = "NORVANE_TEST_ACCOUNT";
const char* const kServerAccount = "NORVANE_TEST_SERVER_ACCOUNT";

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

// A test program killed while its sshd served (a timeout, SIGKILL after 0.2 s) left the server
// listening with password logins, and the account unlocked, until the next run. The server
// goes at once, and the account is locked unless another live program still holds it.
TEST(TestAccount, AKilledTestProgramLeavesNoServerAndALockedAccount)
{
    if (const QString unavailable = SshTestServer::unavailable(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    // An account of this test alone: the servers' own may be held by tests running beside it.
    const QString user = QStringLiteral("nrvkill%1").arg(QCoreApplication::applicationPid());
    TestAccount account(user);
    // A program serving the account, killed (with `alsoHeld` run while it serves); true once its
    // server and watchdog are gone.
    const auto killServing = [&user](QElapsedTimer& waited, const std::function<void()>& alsoHeld) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kServerAccount), user);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TestAccountChild.ServesUntilKilled")});
        QString serving;
        while (serving.isEmpty() && child.waitForReadyRead(60000))
            while (child.canReadLine())
                if (const QString line = QString::fromUtf8(child.readLine()).trimmed(); line.startsWith(QStringLiteral("serving ")))
                    serving = line;
        const int port = serving.section(QLatin1Char(' '), 1, 1).toInt();
        const QString server = serving.section(QLatin1Char(' '), 2, 2);
        EXPECT_NE(port, 0) << child.readAllStandardError().toStdString();
        EXPECT_TRUE(SshTestServer::accepts(port));
        alsoHeld();
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(30000);
        waited.start();
        const auto watching = [&server] {
            QProcess find;
            find.start(QStringLiteral("pgrep"),
                       {QStringLiteral("-f"), QStringLiteral("norvane-test-watchdog ") + server + QLatin1Char(' ')});
            find.waitForFinished(10000);
            return find.exitCode() == 0;
        };
        while ((SshTestServer::accepts(port) || watching()) && waited.elapsed() < 15000)
            QThread::msleep(50);
        EXPECT_FALSE(SshTestServer::accepts(port)) << "the server listens after its test program was killed";
        return port != 0;
    };

    // Held by another live program (this one) too: the account stays open for it.
    QElapsedTimer waited;
    ASSERT_TRUE(killServing(waited, [&account] { account.hold(); }));
    EXPECT_FALSE(account.isLocked()) << "a live holder's account was locked";
    account.release();
    EXPECT_TRUE(account.isLocked());

    // The only holder: locked once the program is gone.
    ASSERT_TRUE(killServing(waited, [] {}));
    EXPECT_TRUE(account.isLocked()) << "the account is unlocked after its test program was killed";
    std::cout << "server gone and account locked " << waited.elapsed() << " ms after the kill" << std::endl;

    TestAccount::run(QStringLiteral("userdel"), {QStringLiteral("-r"), user});
    QFile::remove(account.stateFile());
}

// The killed program of the test above; skipped when run on its own.
TEST(TestAccountChild, ServesUntilKilled)
{
    const QString user = qEnvironmentVariable(kServerAccount);
    if (user.isEmpty())
        GTEST_SKIP() << "runs inside TestAccount.AKilledTestProgramLeavesNoServerAndALockedAccount";
    SshTestServer server(QString::fromLatin1(SshTestServer::kSftpServer), user);
    ASSERT_TRUE(server.running()) << server.log().toStdString();
    std::cout << "serving " << server.port() << ' ' << server.pid() << std::endl;
    for (;;)
        ::pause();
}
