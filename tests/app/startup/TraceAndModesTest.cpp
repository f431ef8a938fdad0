// Trace logs, start modes, the first-run window's place and the uninstall script.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/startup/FirstRunPlacement.h"
#include "core/ProcessFlags.h"
#include "app/startup/StartMode.h"
#include "core/Trace.h"
#include "app/startup/Uninstall.h"
#include "utils/LegacyCodePage.h"

namespace {

// Decodes with the legacy code page because the logs hold accented text, and drops the empty part
// after the last line break. A file that cannot be opened gives an empty list, the same as an
// empty file.
QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return LegacyCodePage::toUnicode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The fixture is itself the clock handed to Trace, so tests move time by changing `clock`, while
// the date and time used in file names stay fixed.
struct TraceFixture : ::testing::Test, Trace::Clock
{
    QTemporaryDir dir;
    // Starts away from zero, so that the 0 logged for the first step proves that times are counted
    // from the previous step and not read straight off the clock.
    qint64 clock = 1000;
    qint64 elapsedMs() const override { return clock; }
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4)); }
    void SetUp() override
    {
        Trace::instance().reset();
        Trace::instance().setClock(this);
        nrv::developerMode = true;
        nrv::closingFlag = false;
    }
    void TearDown() override
    {
        // The Trace singleton and both flags outlive the fixture, so they are put back for the
        // tests that follow.
        Trace::instance().reset();
        nrv::developerMode = false;
        nrv::closingFlag = false;
    }
};

} // namespace

// The clock reads 1000, 1250 and 1400 at the three calls, which gives 0, 250 and 150. The first
// two lines come before any folder is set, so they must be held and then written ahead of the
// third.
TEST_F(TraceFixture, StartupLinesWaitForTheFolderAndSlowStepsAreKept)
{
    traceStartup(QStringLiteral("0-1"));
    clock += 250;
    traceStartup(QStringLiteral("0-2"));
    Trace::instance().setDebugFolder(dir.filePath(QStringLiteral("Debug")));
    clock += 150;
    traceStartup(QStringLiteral("1-0"));
    // Date without separators: "/" of a locale's short date never reaches the name.
    EXPECT_EQ(fileLines(dir.filePath(QStringLiteral("Debug/start_20260307"))),
              (QStringList{QStringLiteral("0-1 0"), QStringLiteral("0-2 250"), QStringLiteral("1-0 150")}));
    // 250 counts as slow and 150 does not, so the limit lies above 150 and no higher than 250.
    EXPECT_EQ(Trace::instance().slowLines(), QStringList{QStringLiteral("0-2 250")});
}

// "INIT" is the line that creates the file, named with date and time to the second: 9:05:04
// becomes 090504. Lines sent with `true` are dropped until closingFlag is set, so the second line
// in the file is the one sent after that.
TEST_F(TraceFixture, ShutdownTraceBeginsWithInitAndHonoursClosingOnly)
{
    Trace::instance().setDebugFolder(dir.filePath(QStringLiteral("Debug")));
    traceShutdown(QStringLiteral("before")); // no file yet: nothing, no error
    EXPECT_TRUE(Trace::instance().shutdownFile().isEmpty());
    traceShutdown(QStringLiteral("INIT"));
    traceShutdown(QStringLiteral("only while closing"), true);
    nrv::closingFlag = true;
    traceShutdown(QStringLiteral("FormClose végén"), true);
    EXPECT_EQ(Trace::instance().shutdownFile(), dir.filePath(QStringLiteral("Debug/stop_20260307_090504")));
    EXPECT_EQ(fileLines(Trace::instance().shutdownFile()), (QStringList{QStringLiteral("INIT"), QStringLiteral("FormClose végén")}));
}

TEST_F(TraceFixture, NothingIsWrittenOutsideDeveloperMode)
{
    // SetUp has switched developer mode on, so it is taken back before the first trace call. Even
    // the folder must not appear, though its path was given.
    nrv::developerMode = false;
    Trace::instance().setDebugFolder(dir.filePath(QStringLiteral("Debug")));
    traceStartup(QStringLiteral("0-1"));
    traceShutdown(QStringLiteral("INIT"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Debug"))).exists());
}

TEST(StartMode, NewDocumentByModeAndOpenTabs)
{
    // Modes 0, 4 and 7 give 't' only when no tab is open: {4, 0} gives 't' and {4, 1} gives
    // nothing. Modes 1 and 3 give their document even with 3 and 5 tabs open.
    const struct
    {
        int mode, tabs;
        char kind; // 0: none
    } cases[] = {{0, 0, 't'}, {0, 2, 0}, {4, 0, 't'}, {4, 1, 0}, {1, 3, 'h'}, {2, 0, 'p'}, {3, 5, 't'}, {7, 0, 't'}, {7, 1, 0}};
    for (const auto& c : cases) {
        const QChar k = StartMode::newDocumentKind(c.mode, c.tabs);
        // A kind of 0 stands for the null QChar, the answer for no new document. The mode and tab
        // count are printed so that a failing row can be told apart.
        EXPECT_EQ(k, c.kind ? QChar::fromLatin1(c.kind) : QChar()) << c.mode << " " << c.tabs;
    }
    EXPECT_TRUE(StartMode::opensWorkspaceDocuments(0));
    EXPECT_TRUE(StartMode::opensWorkspaceDocuments(4));
    EXPECT_FALSE(StartMode::opensWorkspaceDocuments(2));
}

// The arguments are screen width, main left, main width and first-run width. On 1920 the windows
// end at 15 + 750 + 300 = 1065 and fit. On 1024 they do not, so the main window moves to 0 and
// shrinks to 714, the first-run window starts there, and it ends at 1014, 10 short of the edge.
TEST(FirstRunPlacement, BesideTheMainWindowOrShrinkOnANarrowScreen)
{
    FirstRunPlacement wide = FirstRunPlacement::place(1920, 15, 750, 300);
    EXPECT_EQ(wide.mainLeft, 15);
    EXPECT_EQ(wide.mainWidth, 750);
    EXPECT_EQ(wide.firstLeft, 765);
    FirstRunPlacement narrow = FirstRunPlacement::place(1024, 15, 750, 300);
    EXPECT_EQ(narrow.mainLeft, 0);
    EXPECT_EQ(narrow.mainWidth, 1024 - 300 - 10);
    EXPECT_EQ(narrow.firstLeft, 714);
}

// The list holds the parameters without the program's own name, so a file name in first place
// means that the program is to open normally.
TEST(Uninstall, OnlyTheFirstParameterInAnyCaseAsksForIt)
{
    EXPECT_TRUE(Uninstall::requested({QStringLiteral("/uninstall")}));
    EXPECT_TRUE(Uninstall::requested({QStringLiteral("/UNINSTALL"), QStringLiteral("x")}));
    EXPECT_TRUE(Uninstall::requested({QStringLiteral("/UnInstall")}));
    EXPECT_FALSE(Uninstall::requested({QStringLiteral("a.txt"), QStringLiteral("/uninstall")}));
    EXPECT_FALSE(Uninstall::requested({}));
}

TEST(Uninstall, ScriptRemovesOurFilesOnlyAndSurvivesHostilePaths)
{
    QTemporaryDir root;
    // A folder name that would run commands if it were not quoted.
    const QString prog = root.filePath(QStringLiteral("it's & $(touch pwned) |x"));
    QDir().mkpath(prog + QStringLiteral("/Data"));
    QDir().mkpath(prog + QStringLiteral("/Projects"));
    // QFile creates the file but not its folders, hence the mkpath calls above. A failed ASSERT
    // here leaves only the lambda: the test is marked failed but runs on.
    const auto touch = [&](const QString& rel) {
        QFile f(prog + QLatin1Char('/') + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("norvane"));
    touch(QStringLiteral("config.ini"));
    touch(QStringLiteral("config.bck"));
    touch(QStringLiteral("Data/reopens.txt"));
    touch(QStringLiteral("Data/config.ini")); // not ours to delete: the settings live beside the program
    touch(QStringLiteral("Projects/mine.html"));

    QStringList told;
    Uninstall::Ui ui;
    ui.ask = [](const QString&) { return true; };
    ui.tell = [&](const QString& t, bool) { told << t; };
    // Runs with the question answered yes. It writes the script and tells its path; the deleting
    // is checked only after the script has run.
    EXPECT_EQ(Uninstall::run(prog + QStringLiteral("/norvane"), prog, true, ui), 0);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("delete.sh")));
    const QString script = prog + QStringLiteral("/delete.sh");
    ASSERT_TRUE(QFile::exists(script));

    QProcess sh;
    // The script is started from the parent folder, so it must name its files by full path. A
    // command hidden in the folder name would also create "pwned" right here, where the check
    // below looks for it.
    sh.setWorkingDirectory(root.path());
    sh.start(QStringLiteral("/bin/sh"), {script});
    ASSERT_TRUE(sh.waitForFinished(5000));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("pwned"))));
    // The script must remove itself too, so "delete.sh" is in the list.
    for (const char* gone : {"norvane", "config.ini", "config.bck", "Data/reopens.txt", "delete.sh"})
        EXPECT_FALSE(QFile::exists(prog + QLatin1Char('/') + QLatin1String(gone))) << gone;
    EXPECT_TRUE(QFile::exists(prog + QStringLiteral("/Data/config.ini")));
    EXPECT_TRUE(QFile::exists(prog + QStringLiteral("/Projects/mine.html")));
}

// Answering no is a normal end, so the result is still 0, but no message is shown and no script is
// written. The `false` passed to run selects the English texts.
TEST(Uninstall, NoWritesNothingAndEnglishSystemsGetEnglishTexts)
{
    QTemporaryDir prog;
    QStringList asked, told;
    Uninstall::Ui ui;
    ui.ask = [&](const QString& q) {
        asked << q;
        return false;
    };
    ui.tell = [&](const QString& t, bool) { told << t; };
    EXPECT_EQ(Uninstall::run(prog.filePath(QStringLiteral("norvane")), prog.path(), false, ui), 0);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Do you really want to uninstall all files of the program?")});
    EXPECT_TRUE(told.isEmpty());
    EXPECT_FALSE(QFile::exists(prog.filePath(QStringLiteral("delete.sh"))));

    // The second run reuses `told`, which is still empty after the refusal, so the comparison
    // below proves that exactly one message came.
    ui.ask = [](const QString&) { return true; };
    Uninstall::run(prog.filePath(QStringLiteral("norvane")), prog.path(), false, ui);
    // The English message names neither the folder nor the script.
    EXPECT_EQ(told,
              QStringList{QStringLiteral("The files in the \"Projects\", \"JavaScript\" and \"Patterns\" folders were not deleted.")});
}
