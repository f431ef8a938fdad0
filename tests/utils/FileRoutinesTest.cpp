#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>

#include "RoutineFakes.h"
#include "TestSupport.h"
#include "utils/FileRoutines.h"
#include "utils/ProgramFolders.h"

namespace {
QString touch(const QString& path, const QByteArray& bytes = "x")
{
    return writeFileBytes(path, bytes);
}
} // namespace

TEST(FileRoutines, FileExistsCheckCountsFilesOnly)
{
    QTemporaryDir dir;
    const QString file = touch(dir.filePath(QStringLiteral("a.txt")));
    QFile::link(file, dir.filePath(QStringLiteral("link.txt")));
    QFile::link(dir.filePath(QStringLiteral("gone.txt")), dir.filePath(QStringLiteral("dangling.txt")));
    touch(dir.filePath(QStringLiteral("site.desktop")),
          QStringLiteral("[Desktop Entry]\nType=Link\nURL=%1\n").arg(QUrl::fromLocalFile(file).toString()).toUtf8());
    struct Case { QString path; bool exists; };
    const Case cases[] = {
        {file, true},
        {dir.path(), false},
        {dir.filePath(QStringLiteral("link.txt")), true},
        {dir.filePath(QStringLiteral("dangling.txt")), false},
        {dir.filePath(QStringLiteral("a.t?xt?")), true},
        {dir.filePath(QStringLiteral("site.desktop")), true},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExistsCheck(c.path), c.exists) << c.path.toStdString();

    FakeMessages messages;
    EXPECT_FALSE(FileExistsCheck(dir.filePath(QStringLiteral("none")), QStringLiteral("hiányzik")));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, QStringLiteral("hiányzik"));
    EXPECT_TRUE(FileExistsCheck(file, QStringLiteral("never shown")));
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST(FileRoutines, OpenOrRunOpensWithoutRunning)
{
    FakeSettings settings;
    FakeMessages messages;
    FakeLauncher launcher;
    QTemporaryDir dir;
    const QString doc = touch(dir.filePath(QStringLiteral("page.html")));
    const QString script = touch(dir.filePath(QStringLiteral("run.sh")), "#!/bin/sh\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);

    EXPECT_EQ(OpenOrRun(QStringLiteral("/nonexistent/x")), 0);
    EXPECT_EQ(OpenOrRun(dir.path()), 0);   // folders go through ShowInExplorer
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());

    EXPECT_GT(OpenOrRun(QStringLiteral("https://example.org/a b")), 32);
    EXPECT_GT(OpenOrRun(QStringLiteral("thunderlink://x/y")), 32);
    EXPECT_GT(OpenOrRun(doc), 32);
    // An executable file is opened by the desktop, not run, unless running it is the job.
    EXPECT_GT(OpenOrRun(script, QStringLiteral("a b c")), 32);
    ASSERT_EQ(launcher.opened.size(), 4);
    EXPECT_EQ(launcher.opened.at(0).host(), QStringLiteral("example.org"));
    EXPECT_EQ(launcher.opened.at(2), QUrl::fromLocalFile(doc));
    EXPECT_EQ(launcher.opened.at(3), QUrl::fromLocalFile(script));
    EXPECT_TRUE(launcher.started.isEmpty());

    EXPECT_GT(OpenOrRun(script, QStringLiteral("a b c"), QString(), 1, false, true), 32);
    EXPECT_GT(OpenOrRun(script, QStringLiteral("\"a b\" c"), QString(), 1, false, true), 32);
    ASSERT_EQ(launcher.started.size(), 2);
    EXPECT_EQ(launcher.started.at(0).args, QStringList{QStringLiteral("a b c")});
    EXPECT_EQ(launcher.started.at(1).args, (QStringList{QStringLiteral("a b"), QStringLiteral("c")}));
    EXPECT_EQ(OpenOrRun(QStringLiteral("no-such-program-x")), 0);

    // Queued: nothing happens until the event loop runs.
    EXPECT_EQ(OpenOrRun(doc, QString(), QString(), 1, true), 0);
    EXPECT_EQ(launcher.opened.size(), 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.opened.size(), 5);

    // From a worker the desktop is still reached on the main thread.
    QThread* seen = nullptr;
    struct ThreadLauncher : FakeLauncher {
        QThread** seen;
        bool openUrl(const QUrl& u) override { *seen = QThread::currentThread(); return FakeLauncher::openUrl(u); }
    } threadLauncher;
    threadLauncher.seen = &seen;
    QFuture<int> result = QtConcurrent::run([doc] { return OpenOrRun(doc); });
    while (!result.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(result.result(), 32);
    EXPECT_EQ(seen, QCoreApplication::instance()->thread());
}

TEST(FileRoutines, ShowInExplorerRevealsOrFallsBack)
{
    FakeLauncher launcher;
    QTemporaryDir dir;
    const QString file = touch(dir.filePath(QStringLiteral("a.txt")));
    ShowInExplorer(file);
    ShowInExplorer(dir.filePath(QStringLiteral("missing.txt")));
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.revealed, QStringList{file});
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened.first(), QUrl::fromLocalFile(dir.path()));
    launcher.fileManager = false;
    ShowInExplorer(file);
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.opened.size(), 2);
}

TEST(FileRoutines, DocumentFolderAndPaths)
{
    TempProgramFolder program;
    FakeSettings settings;
    FakeMessages messages;
    const QString data = ProgramFolders::dataDir();
    EXPECT_EQ(DocumentBaseDir(false, true), data + QLatin1Char('/'));
    EXPECT_EQ(DocumentBaseDir(true, false), data);

    FakeRoutineContext context;
    QTemporaryDir site;
    context.document = true;
    context.fileName = site.filePath(QStringLiteral("index.html"));
    EXPECT_EQ(DocumentBaseDir(false, true), site.path() + QLatin1Char('/'));
    context.saved = false;   // a new document has no folder of its own
    EXPECT_EQ(DocumentBaseDir(false, false), data);
    context.saved = true;
    context.remote = true;
    context.remoteAddress = QStringLiteral("joe@host:/var/www/index.html");
    EXPECT_EQ(DocumentFolderOrRemote(false, true, false), QStringLiteral("joe@host:/var/www/"));
    EXPECT_EQ(DocumentFolderOrRemote(false, true, true), site.path() + QLatin1Char('/'));

    EXPECT_EQ(AbsoluteFromProgramDir(QStringLiteral("Data\\x.ini")), data + QStringLiteral("/Data/x.ini"));
    EXPECT_EQ(AbsoluteFromProgramDir(QStringLiteral("/etc/x.ini")), QStringLiteral("/etc/x.ini"));
    EXPECT_EQ(AbsoluteFromProgramDir(QStringLiteral("Data"), true), data + QStringLiteral("/Data/"));

    const QString cwd = QDir::currentPath();
    EXPECT_EQ(AbsoluteFromBase(QStringLiteral("img\\a.png"), QStringLiteral("/srv/site")), QStringLiteral("/srv/site/img/a.png"));
    EXPECT_EQ(AbsoluteFromBase(QStringLiteral("\\img\\a.png"), QStringLiteral("/srv/site")), QStringLiteral("/srv/site/img/a.png"));
    EXPECT_EQ(AbsoluteFromBase(QStringLiteral("../a.css"), QStringLiteral("/srv/site/sub")), QStringLiteral("/srv/site/a.css"));
    EXPECT_EQ(AbsoluteFromBase(QStringLiteral("img/a.png")), site.path() + QStringLiteral("/img/a.png"));
    EXPECT_EQ(AbsoluteFromBase(QStringLiteral("http://x.org/a")), QStringLiteral("http://x.org/a"));
    EXPECT_EQ(AbsoluteFromBase(QStringLiteral("//srv/share")), QStringLiteral("//srv/share"));
    EXPECT_EQ(QDir::currentPath(), cwd);   // never changes the process's folder

    EXPECT_EQ(RelativeInsertPath(QStringLiteral("img/a.png"), QStringLiteral("/srv/site"), true), QStringLiteral("/img/a.png"));
    EXPECT_EQ(RelativeInsertPath(QStringLiteral("img/a.png"), QStringLiteral("/srv/site"), false), QStringLiteral("img/a.png"));
    settings.values[321] = QStringLiteral("\\%s");
    EXPECT_EQ(RelativeInsertPath(QStringLiteral("/srv/site/img/a.png"), QStringLiteral("/srv/site"), true), QStringLiteral("/img/a.png"));
    EXPECT_EQ(RelativeInsertPath(QStringLiteral("/srv/other/b.png"), QStringLiteral("/srv/site/"), false), QStringLiteral("../other/b.png"));
    settings.values[321] = QStringLiteral("assets/%s");
    EXPECT_EQ(RelativeInsertPath(QStringLiteral("a.png"), QStringLiteral("/srv/site"), false), QStringLiteral("assets/a.png"));

    EXPECT_TRUE(InProgramDataFolder(data + QStringLiteral("/Patterns/a.ptr")));
    EXPECT_TRUE(InProgramDataFolder(data + QStringLiteral("/Modules/Highlighters/html.ini")));
    EXPECT_FALSE(InProgramDataFolder(data + QStringLiteral("/Projects/a.html")));
}

TEST(FileRoutines, NamesAndChecks)
{
    QTemporaryDir dir;
    const QString a = touch(dir.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(UniqueFileName(dir.filePath(QStringLiteral("b.txt"))), dir.filePath(QStringLiteral("b.txt")));
    EXPECT_EQ(UniqueFileName(a), dir.filePath(QStringLiteral("a_1.txt")));
    touch(dir.filePath(QStringLiteral("a_1.txt")));
    EXPECT_EQ(UniqueFileName(a), dir.filePath(QStringLiteral("a_2.txt")));
    touch(dir.filePath(QStringLiteral("noext")));
    EXPECT_EQ(UniqueFileName(dir.filePath(QStringLiteral("noext"))), dir.filePath(QStringLiteral("noext_1")));

    struct Case { const char* name; bool file; bool path; };
    const Case cases[] = {
        {"a.txt", true, true}, {" a.txt", false, false}, {"", false, false}, {"a/b.txt", false, true},
        {"C:\\a\\b.txt", false, true}, {"a?.txt", false, false}, {"a\"b", false, false}, {"a\tb", false, false},
        {"a|b", false, false}, {"a<b>", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidFileName(QString::fromUtf8(c.name)), c.file) << c.name;
        EXPECT_EQ(IsValidPathName(QString::fromUtf8(c.name)), c.path) << c.name;
    }
    EXPECT_EQ(SanitizeFileName(QStringLiteral("a:b?c"), false), QStringLiteral("a_b_c"));
    EXPECT_EQ(SanitizeFileName(QStringLiteral("<a/b\\c>|\"*"), false), QStringLiteral("_a/b\\c____"));
    EXPECT_EQ(SanitizeFileName(QStringLiteral("a/b\\c"), true), QStringLiteral("a_b_c"));
}

TEST(FileRoutines, WritableTestLeavesTheFileAlone)
{
    FakeMessages messages;
    QTemporaryDir dir;
    const QString file = touch(dir.filePath(QStringLiteral("keep.txt")), "precious");
    EXPECT_TRUE(TestFileWritable(file, QStringLiteral("nem írható")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("precious"));
    EXPECT_TRUE(TestFileWritable(dir.filePath(QStringLiteral("new.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("new.txt"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    EXPECT_FALSE(TestFileWritable(QStringLiteral("/nonexistent/dir/x.txt"), QStringLiteral("nem írható")));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.startsWith(QStringLiteral("nem írható\n\n\"")));
    EXPECT_EQ(messages.shown.first().level, 1);
}

TEST(FileRoutines, DigestAndSystemNames)
{
    QTemporaryDir dir;
    EXPECT_EQ(FileMD5(touch(dir.filePath(QStringLiteral("abc")), "abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(FileMD5(dir.filePath(QStringLiteral("missing"))), QString());
    EXPECT_FALSE(GetUserNameText().isEmpty());
    EXPECT_FALSE(GetComputerNameText().isEmpty());
    EXPECT_FALSE(GetSpecialFolder(0x28).isEmpty());
    EXPECT_TRUE(GetSpecialFolder(9999).isEmpty());
}
