/*
 * Checks how files, folders and addresses are handed to the desktop, with a fake launcher
 * recording the requests instead of starting anything. Opening, running and revealing end in
 * separate lists of the launcher, so a test can tell which way a request went. Part of the work is
 * delivered through the main thread's event loop, so those results may be read after processEvents
 * has run. Launchers derived from the fake note the calling thread or refuse requests, which
 * brings out the threading and the failure messages.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include "FakeLauncher.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/routines/DesktopActions.h"

TEST(DesktopActions, OpenOrRunOpensWithoutRunning)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeLauncher launcher;
    QTemporaryDir dir;
    const QString doc = writeFileBytes(dir.filePath(QStringLiteral("page.html")), "x");
    const QString script = writeFileBytes(dir.filePath(QStringLiteral("run.sh")), "#!/bin/sh\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);

    // Results follow the ShellExecute convention: a value above 32 is success. A missing file and
    // a folder both give 0, without a message.
    EXPECT_EQ(openOrRun(QStringLiteral("/nonexistent/x")), 0);
    EXPECT_EQ(openOrRun(dir.path()), 0); // folders go through revealInFileManager
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());

    EXPECT_GT(openOrRun(QStringLiteral("https://example.org/a b")), 32);
    EXPECT_GT(openOrRun(QStringLiteral("thunderlink://x/y")), 32);
    EXPECT_GT(openOrRun(doc), 32);
    // An executable file is opened by the desktop, not run, unless running it is the job.
    EXPECT_GT(openOrRun(script, QStringLiteral("a b c")), 32);
    ASSERT_EQ(launcher.opened.size(), 4);
    EXPECT_EQ(launcher.opened.at(0).host(), QStringLiteral("example.org"));
    EXPECT_EQ(launcher.opened.at(2), QUrl::fromLocalFile(doc));
    EXPECT_EQ(launcher.opened.at(3), QUrl::fromLocalFile(script));
    EXPECT_TRUE(launcher.started.isEmpty());

    // The last argument asks for the script to be run. Unquoted parameters stay together as one
    // argument, a b c; once quotes appear the text is split, so "a b" c becomes the two arguments
    // a b and c.
    EXPECT_GT(openOrRun(script, QStringLiteral("a b c"), QString(), 1, false, true), 32);
    EXPECT_GT(openOrRun(script, QStringLiteral("\"a b\" c"), QString(), 1, false, true), 32);
    ASSERT_EQ(launcher.started.size(), 2);
    EXPECT_EQ(launcher.started.at(0).args, QStringList{QStringLiteral("a b c")});
    EXPECT_EQ(launcher.started.at(1).args, (QStringList{QStringLiteral("a b"), QStringLiteral("c")}));
    EXPECT_EQ(openOrRun(QStringLiteral("no-such-program-x")), 0);

    // Queued: the files are looked at on a worker, the desktop reached from the event loop; a
    // missing file is refused there without a word.
    QThread* queuedOn = nullptr;
    struct QueueLauncher : FakeLauncher
    {
        // A pointer to the caller's variable, so that the same launcher can later report into
        // another one. It must be set before the first open, because openUrl writes through it.
        QThread** seen;
        bool openUrl(const QUrl& u) override
        {
            *seen = QThread::currentThread();
            return FakeLauncher::openUrl(u);
        }
    } queueLauncher;
    queueLauncher.seen = &queuedOn;
    const auto shownBefore = messages.shown.size();
    // Both queued calls return 0 at once, so here the result does not tell whether the file will
    // be opened.
    EXPECT_EQ(openOrRun(dir.filePath(QStringLiteral("gone.html")), QString(), QString(), 1, true), 0);
    EXPECT_EQ(openOrRun(doc, QString(), QString(), 1, true), 0);
    // Once the workers are done the file checks are over, yet nothing is opened until the event
    // loop turns. Checking before and after processEvents pins down that order.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(queueLauncher.opened.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(queueLauncher.opened.size(), 1);
    EXPECT_EQ(queueLauncher.opened.first(), QUrl::fromLocalFile(doc));
    EXPECT_EQ(queuedOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(messages.shown.size(), shownBefore);

    // From a worker the desktop is still reached on the main thread.
    QThread* seen = nullptr;
    queueLauncher.seen = &seen;
    QFuture<int> result = QtConcurrent::run([doc] { return openOrRun(doc); });
    // The worker needs the main thread to do the opening, so this thread has to keep handling
    // events. Waiting in result() straight away would leave both threads waiting for each other.
    while (!result.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(result.result(), 32);
    EXPECT_EQ(seen, QCoreApplication::instance()->thread());
}

TEST(DesktopActions, ShowInExplorerRevealsOrFallsBack)
{
    FakeLauncher launcher;
    QTemporaryDir dir;
    const QString file = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), "x");
    revealInFileManager(file);
    // A missing file cannot be selected, so its folder is opened instead.
    revealInFileManager(dir.filePath(QStringLiteral("missing.txt")));
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.revealed, QStringList{file});
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened.first(), QUrl::fromLocalFile(dir.path()));
    // With no file manager to ask, an existing file also falls back to opening a folder, which
    // makes the second open.
    launcher.fileManager = false;
    revealInFileManager(file);
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.opened.size(), 2);
}

TEST(DesktopActions, FailuresAreReported)
{
    FakeSettings settings;
    FakeMessages messages;
    struct Refusing : FakeLauncher
    {
        bool openUrl(const QUrl&) override { return false; }
        bool showInFileManager(const QString&, bool) override { return false; }
    } launcher;
    EXPECT_EQ(openOrRun(QStringLiteral("https://example.org/")), 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, nrv::texts().message(2) + QStringLiteral(" (https://example.org/)"));
    EXPECT_EQ(messages.shown[0].level, 3);
    QTemporaryDir dir;
    // Revealing and the fallback of opening are both refused, but they add a single message, which
    // names the folder.
    revealInFileManager(dir.path());
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, nrv::texts().message(2) + QStringLiteral(" (") + dir.path() + QLatin1Char(')'));
}

TEST(DesktopActions, BrowserGetsTheAddressAsOneArgument)
{
    FakeLauncher launcher;
    // The space, quotes and semicolon would split the address or start a second command if it went
    // through a shell or a parameter splitter.
    const QString address = QStringLiteral("https://x.org/a b?q=\"1\";touch x");
    openAddressInBrowser(address);
    // Whether a browser program is found depends on the machine, so either route is accepted.
    if (!defaultBrowserProgram().isEmpty()) {
        ASSERT_EQ(launcher.started.size(), 1);
        EXPECT_EQ(launcher.started.first().args, QStringList{address});
    } else {
        ASSERT_EQ(launcher.opened.size(), 1);
        EXPECT_EQ(launcher.opened.first().host(), QStringLiteral("x.org"));
    }
}
