// The built program as a real process: the traces of a whole run in developer mode, a second
// start handing its files to the first, and kills at any moment of a close.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QFileInfo>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "FtpTestServer.h"
#include "StallingFtpServer.h"
#include "app/settings/SettingsLifecycle.h"
#include "utils/IniFile.h"
#include "utils/LegacyCodePage.h"

namespace {

const QStringList startLabels =
    QStringLiteral("0-1 0-2 0-3 0-4 "
                   "1-0 1-1 1-3 1-4 1-5 1-6 1-7 1-8 1-9 1-10 1-12-5 1-11 1-12 1-12-1 1-12-2 1-12-3 1-12-4 1-13 1-13-1 1-13-2 1-13-3 "
                   "1-14 1-14-1 1-14-2 1-14-3 1-15 1-16 1-17 1-18 1-19 1-20 1-21 1-22 1-23 1-24 1-25 1-26 1-27 1-28 1-29 1-30 1-30-1 "
                   "1-30-2-3 1-31-4 1-31-5 1-32 1-33 1-34 1-35 1-36 1-37 1-38 1-39 1-40 1-41 1-42 1-43 1-44 1-44-1 1-44-2 1-44-3 1-45 "
                   "1-46 1-47 1-48 1-49 1-50 0-5 "
                   "2-1 2-2 2-3 2-4 2-5 2-6 2-7 2-8-10 2-11 2-12 2-13 2-14 2-15 2-16 2-17 2-18 2-19 2-20 2-21 2-22")
        .split(QLatin1Char(' '));

const QStringList stopLabels = QStringList{QStringLiteral("INIT"),
                                           QStringLiteral("0-0-0"),
                                           QStringLiteral("0-a"),
                                           QStringLiteral("0-b"),
                                           QStringLiteral("0-b-1"),
                                           QStringLiteral("0-c"),
                                           QStringLiteral("0-d"),
                                           QStringLiteral("0-e"),
                                           QStringLiteral("0-f"),
                                           QStringLiteral("0-g"),
                                           QStringLiteral("1"),
                                           QStringLiteral("2"),
                                           QStringLiteral("3-7"),
                                           QStringLiteral("8"),
                                           QStringLiteral("9"),
                                           QStringLiteral("10"),
                                           QStringLiteral("11"),
                                           QStringLiteral("12"),
                                           QStringLiteral("15"),
                                           QStringLiteral("16"),
                                           QStringLiteral("17"),
                                           QStringLiteral("17 - SetLength"),
                                           QStringLiteral("17 - TMP"),
                                           QStringLiteral("17 - TMP kész."),
                                           QStringLiteral("17-1"),
                                           QStringLiteral("17-2"),
                                           QStringLiteral("17-3"),
                                           QStringLiteral("17-4"),
                                           QStringLiteral("18-1"),
                                           QStringLiteral("18-2"),
                                           QStringLiteral("19"),
                                           QStringLiteral("20"),
                                           QStringLiteral("21"),
                                           QStringLiteral("22"),
                                           QStringLiteral("23-24"),
                                           QStringLiteral("25"),
                                           QStringLiteral("26-27"),
                                           QStringLiteral("28"),
                                           QStringLiteral("29"),
                                           QStringLiteral("30"),
                                           QStringLiteral("31"),
                                           QStringLiteral("32"),
                                           QStringLiteral("33"),
                                           QStringLiteral("34 - tvlc ürítése"),
                                           QStringLiteral("35"),
                                           QStringLiteral("36"),
                                           QStringLiteral("37"),
                                           QStringLiteral("38"),
                                           QStringLiteral("39"),
                                           QStringLiteral("40"),
                                           QStringLiteral("41"),
                                           QStringLiteral("42"),
                                           QStringLiteral("60"),
                                           QStringLiteral("61"),
                                           QStringLiteral("62"),
                                           QStringLiteral("FormClose végén"),
                                           QStringLiteral("Application.Run után"),
                                           QStringLiteral("madExcept.CloseApplication")};

QStringList traceLines(const QString& folder, const QString& prefix)
{
    const QStringList files = QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return {};
    QFile f(QDir(folder).filePath(files.last()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return LegacyCodePage::toUnicode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList labelsOf(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << l.section(QLatin1Char(' '), 0, 0);
    return out;
}

// One program folder in developer mode and a private runtime folder.
struct ProgramProcess
{
    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcess process;

    ProgramProcess()
    {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile(home.filePath(QStringLiteral("teszt.modi"))).open(QIODevice::WriteOnly);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // On an X server when the test runs on one (the web engine's windows differ there).
        const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), x11 ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~ProgramProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    QString debug() const { return home.filePath(QStringLiteral("Debug")); }
    bool start(const QStringList& files = {})
    {
        QFile::remove(QDir(debug()).filePath(QStringLiteral("start_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
        process.start(QStringLiteral(NORVANE_PROGRAM), QStringList{QStringLiteral("--data"), home.path()} + files);
        if (!process.waitForStarted())
            return false;
        // Started once the first showing has ended.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 120000) {
            if (labelsOf(traceLines(debug(), QStringLiteral("start_"))).contains(QStringLiteral("2-22")))
                return true;
            if (process.state() == QProcess::NotRunning)
                return false;
            process.waitForFinished(20);
        }
        return false;
    }
    QProcessEnvironment env() const { return process.processEnvironment(); }
};

} // namespace

TEST(ProgramRun, TracesListEveryStepInOrder)
{
    ProgramProcess run;
    ASSERT_TRUE(run.start());
    run.process.terminate(); // closes the main window the normal way
    ASSERT_TRUE(run.process.waitForFinished(120000));
    EXPECT_EQ(run.process.exitCode(), 0);
    EXPECT_EQ(labelsOf(traceLines(run.debug(), QStringLiteral("start_"))), startLabels);
    EXPECT_EQ(traceLines(run.debug(), QStringLiteral("stop_")), stopLabels);
    EXPECT_TRUE(QFile::exists(run.home.filePath(QStringLiteral("config.ini"))));
    EXPECT_FALSE(QFile::exists(run.home.filePath(QStringLiteral("config.bck"))));
}

// The start-up lets events through while it shows its progress; a termination request met
// there used to close the half-built window, which the rest of the start-up showed again.
TEST(ProgramRun, TerminationDuringTheStartUpEndsTheProgram)
{
    for (int round = 0; round < 3; ++round) {
        ProgramProcess run;
        QFile::remove(QDir(run.debug()).filePath(QStringLiteral("start_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
        run.process.start(QStringLiteral(NORVANE_PROGRAM), {QStringLiteral("--data"), run.home.path()});
        ASSERT_TRUE(run.process.waitForStarted());
        // "0-5" comes after the handler is in place and before the window shows.
        QElapsedTimer t;
        t.start();
        while (!labelsOf(traceLines(run.debug(), QStringLiteral("start_"))).contains(QStringLiteral("0-5"))) {
            ASSERT_LT(t.elapsed(), 120000) << round;
            ASSERT_EQ(run.process.state(), QProcess::Running) << round;
            run.process.waitForFinished(5);
        }
        QTest::qWait(round * 150); // early, in the middle and near the end of the steps
        run.process.terminate();
        ASSERT_TRUE(run.process.waitForFinished(120000)) << round;
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit) << round;
        EXPECT_EQ(run.process.exitCode(), 0) << round;
        EXPECT_TRUE(QFile::exists(run.home.filePath(QStringLiteral("config.ini")))) << round;
    }
}

TEST(ProgramRun, SecondStartReturnsAtOnceWithStatusZero)
{
    ProgramProcess run;
    ASSERT_TRUE(run.start());
    QTemporaryDir files;
    QProcess second;
    second.setProcessEnvironment(run.env());
    second.start(
        QStringLiteral(NORVANE_PROGRAM),
        {QStringLiteral("--data"), run.home.path(), files.filePath(QStringLiteral("a.txt")), files.filePath(QStringLiteral("b.txt"))});
    // Generous: the machine may be loaded. A start that did not hand over keeps running.
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(run.process.state(), QProcess::Running);
    run.process.terminate();
    ASSERT_TRUE(run.process.waitForFinished(120000));
}

TEST(ProgramRun, KillAtAnyMomentOfACloseKeepsTheSettingsFile)
{
    for (int delayMs : {0, 1, 2, 5, 10, 20, 40}) {
        ProgramProcess run;
        {
            IniFile ini(run.home.filePath(QStringLiteral("config.ini")));
            ini.writeString(QStringLiteral("Program"), QStringLiteral("Marker"), QStringLiteral("whole"));
            ASSERT_TRUE(ini.saveAs(run.home.filePath(QStringLiteral("config.ini"))));
        }
        ASSERT_TRUE(run.start()) << delayMs;
        run.process.terminate();
        if (delayMs > 0)
            run.process.waitForFinished(delayMs);
        if (run.process.state() != QProcess::NotRunning)
            ::kill(pid_t(run.process.processId()), SIGKILL);
        if (run.process.state() != QProcess::NotRunning) {
            ASSERT_TRUE(run.process.waitForFinished(10000)) << delayMs;
        }

        // What the next start does first.
        SettingsLifecycle::restoreSettingsFile(run.home.path());
        const IniFile ini(run.home.filePath(QStringLiteral("config.ini")));
        EXPECT_EQ(ini.readString(QStringLiteral("Program"), QStringLiteral("Marker")), QStringLiteral("whole")) << delayMs;
        EXPECT_FALSE(QFile::exists(run.home.filePath(QStringLiteral("config.bck")))) << delayMs;
    }
}

// Four copies started at once with one file each used to leave one program with three of the
// files: a hand-over reached the server before the window listened and was dropped, yet the
// second start ended with status 0.
TEST(ProgramRun, FourSimultaneousStartsOpenAllFourFiles)
{
    for (int round = 0; round < 2; ++round) {
        ProgramProcess run;
        QTemporaryDir files;
        QStringList names;
        std::vector<std::unique_ptr<QProcess>> starts;
        for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
            names << files.filePath(QString::fromLatin1(n));
            QFile f(names.last());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(n);
            starts.push_back(std::make_unique<QProcess>());
            starts.back()->setProcessEnvironment(run.env());
            starts.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
        for (int i = 0; i < 4; ++i)
            starts[size_t(i)]->start(QStringLiteral(NORVANE_PROGRAM), {QStringLiteral("--data"), run.home.path(), names[i]});

        // Three hand over and end with status 0; one runs and, once started, has all four names.
        QProcess* running = starts.front().get();
        QElapsedTimer t;
        t.start();
        QStringList opened;
        while (t.elapsed() < 120000) {
            int ended = 0;
            for (auto& p : starts) {
                if (p->state() == QProcess::NotRunning) {
                    ++ended;
                    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
                    EXPECT_EQ(p->exitCode(), 0);
                } else {
                    running = p.get();
                }
            }
            opened.clear();
            // The program's own file comes twice: the first showing opens it, and so does the
            // timer that opens the whole command line.
            for (const QString& line : traceLines(run.debug(), QStringLiteral("start_")))
                if (line.startsWith(QStringLiteral("átadott fájl: ")))
                    opened << line.mid(14).section(QLatin1Char(' '), 0, 0);
            opened.removeDuplicates();
            if (ended == 3 && opened.size() == 4)
                break;
            ASSERT_LT(ended, 4) << round;
            QTest::qWait(20); // the processes' ends arrive as events
        }
        opened.sort();
        EXPECT_EQ(opened, names) << round;
        ASSERT_NE(running, nullptr);
        running->terminate();
        EXPECT_TRUE(running->waitForFinished(120000));
        EXPECT_EQ(running->exitCode(), 0);
    }
}

// A close asked by the system (SIGTERM) at any moment of opening a big file ends the program
// the normal way: no crash, no hanging window, and the file as it was.
TEST(ProgramRun, TerminationAtAnyMomentOfABigOpenExitsCleanly)
{
    QTemporaryDir files;
    const QString big = files.filePath(QStringLiteral("big.html"));
    QByteArray bytes;
    {
        const QByteArray line("<p class=\"x\">\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 <a href=\"#1\">link</a> lorem ipsum</p>\n");
        QByteArray block = line.repeated(1024 * 1024 / line.size());
        bytes = block.repeated(40);
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    for (int delayMs : {0, 30, 150, 500, 1500}) {
        ProgramProcess run;
        ASSERT_TRUE(run.start({big})) << delayMs;
        if (delayMs > 0)
            run.process.waitForFinished(delayMs);
        run.process.terminate();
        ASSERT_TRUE(run.process.waitForFinished(60000)) << delayMs;
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit) << delayMs;
        EXPECT_EQ(run.process.exitCode(), 0) << delayMs;
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == bytes) << delayMs;
    }
}

// A file that looks binary, given on the command line, is asked about during the start-up; a
// SIGTERM while that question is open ends the program (the question counts as unanswered)
// instead of leaving it waiting for an answer for ever, and the file stays as it was.
TEST(ProgramRun, TerminationWhileAStartUpQuestionIsOpenExitsCleanly)
{
    QTemporaryDir files;
    const QString binary = files.filePath(QStringLiteral("nul.txt"));
    const QByteArray bytes("abc\0def\nline2\n", 14);
    {
        QFile f(binary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    for (int delayMs : {500, 3000}) {
        // Not run.start(): the start-up does not end while the question waits.
        ProgramProcess run;
        run.process.start(QStringLiteral(NORVANE_PROGRAM), {QStringLiteral("--data"), run.home.path(), binary});
        ASSERT_TRUE(run.process.waitForStarted()) << delayMs;
        run.process.waitForFinished(delayMs);
        run.process.terminate();
        ASSERT_TRUE(run.process.waitForFinished(60000)) << delayMs;
        // A signal that comes before the program has set up its handler ends it at once, which
        // writes nothing either; once the handler is there, the program closes the normal way.
        if (run.process.exitStatus() == QProcess::NormalExit) {
            EXPECT_EQ(run.process.exitCode(), 0) << delayMs;
        }
        QFile f(binary);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == bytes) << delayMs;
    }
}

// SIGTERM while the program waits in a dialog over a changed document (a file dialog, the save
// question of the close): the dialog is cancelled, the question answered No (asked after the
// signal, it is not even shown), the window closes and the program ends; neither the document
// nor anything beside it is written.
TEST(ProgramRun, TerminationWithADialogOpenClosesItAndWritesNothing)
{
    const struct
    {
        const char* command; // run by the probe over the changed document; none: the close asks
        const char* dialog;  // what the program waits in when the signal comes, or asks after it
    } cases[] = {{"mi_open", "QFileDialog"}, {"mi_exportrtf", "QFileDialog"}, {"", "QMessageBox"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QTemporaryDir files;
        const QString page = files.filePath(QStringLiteral("lap.html"));
        const QByteArray bytes("<p>\xc3\xa1rv\xc3\xadz</p>\n");
        {
            QFile f(page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
        ProgramProcess run;
        QProcessEnvironment env = run.env();
        env.insert(QStringLiteral("NORVANE_PROBE_COMMAND"), QString::fromLatin1(c.command));
        run.process.setProcessEnvironment(env);
        run.process.setProcessChannelMode(QProcess::SeparateChannels);
        run.process.start(QStringLiteral(NORVANE_TERMINATION_PROBE), {QStringLiteral("--data"), run.home.path(), page});
        ASSERT_TRUE(run.process.waitForStarted());
        const QByteArray ready = *c.command ? QByteArray("dialog open: ") + c.dialog : QByteArray("changed");
        QByteArray said;
        QElapsedTimer t;
        t.start();
        while (!said.contains(ready) && run.process.state() == QProcess::Running && t.elapsed() < 120000) {
            run.process.waitForReadyRead(100);
            said += run.process.readAllStandardOutput();
        }
        ASSERT_TRUE(said.contains(ready)) << said.constData();
        run.process.terminate();
        ASSERT_TRUE(run.process.waitForFinished(60000)) << "still running with a dialog open";
        said += run.process.readAllStandardOutput();
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process.exitCode(), 0);
        // The document was changed: the close had to decide whether to save it (No).
        EXPECT_TRUE(said.contains("changed")) << said.constData();
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == bytes);
        EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lap.html")});
    }
}

namespace {
// The probe over a page, with the environment of a case; says what it said until `ready`.
struct ProbeRun
{
    ProgramProcess run;
    QByteArray said;

    bool start(const QString& page, const QList<QPair<QString, QString>>& variables)
    {
        QProcessEnvironment env = run.env();
        for (const auto& [name, value] : variables)
            env.insert(name, value);
        run.process.setProcessEnvironment(env);
        run.process.setProcessChannelMode(QProcess::SeparateChannels);
        run.process.start(QStringLiteral(NORVANE_TERMINATION_PROBE), {QStringLiteral("--data"), run.home.path(), page});
        return run.process.waitForStarted();
    }
    // Lets this process's own servers answer meanwhile.
    bool waitFor(const QByteArray& ready, int ms = 120000)
    {
        QElapsedTimer t;
        t.start();
        while (!said.contains(ready) && run.process.state() == QProcess::Running && t.elapsed() < ms) {
            QTest::qWait(20);
            said += run.process.readAllStandardOutput();
        }
        return said.contains(ready);
    }
    // SIGTERM, and the program ends the normal way within half a minute; the time it took is
    // told (the figure the issue asked for) but not judged: speed is the benches' matter.
    ::testing::AssertionResult endsOnTermination(const char* state)
    {
        QElapsedTimer t;
        t.start();
        run.process.terminate();
        while (run.process.state() != QProcess::NotRunning && t.elapsed() < 30000)
            QTest::qWait(20);
        said += run.process.readAllStandardOutput();
        if (run.process.state() != QProcess::NotRunning)
            return ::testing::AssertionFailure() << "still running " << state << " half a minute after SIGTERM";
        std::printf("exit %lld ms after SIGTERM %s\n", static_cast<long long>(t.elapsed()), state);
        if (run.process.exitStatus() != QProcess::NormalExit || run.process.exitCode() != 0)
            return ::testing::AssertionFailure() << "ended " << state << " with status " << run.process.exitCode();
        return ::testing::AssertionSuccess();
    }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}
} // namespace

// Ctrl+S over a document whose file another program changed asks whether to merge first; No
// writes over the other program's change. A SIGTERM while that question is open used to press
// No and write. The termination takes the answer that writes nothing: the other program's text
// stays, and the program ends.
TEST(ProgramRun, TerminationDuringTheOutsideChangeQuestionKeepsTheOtherProgramsText)
{
    QTemporaryDir files;
    const QString page = files.filePath(QStringLiteral("lap.html"));
    writeFile(page, "<p>lap</p>\n");
    const QByteArray theirs("<p>a m\xc3\xa1sik program v\xc3\xa1ltozata</p>\n");
    ProbeRun probe;
    ASSERT_TRUE(probe.start(page,
                            {{QStringLiteral("NORVANE_PROBE_OUTSIDE"), QString::fromUtf8(theirs)},
                             {QStringLiteral("NORVANE_PROBE_COMMAND"), QStringLiteral("mi_save")}}));
    ASSERT_TRUE(probe.waitFor("dialog open: QMessageBox")) << probe.said.constData();
    ASSERT_TRUE(probe.endsOnTermination("during the question about a change made outside"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), theirs);
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lap.html")});
}

// With the notes page and a floating file preview showing a page, SIGTERM closed the window and
// the program went on without one: on X11 the web page's host is a window embedded in the
// preview, which refuses Qt's close, and Qt's end of the program waits for every window to
// close (whether it met the host before the preview depended on the order of the program's
// windows in memory, which the notes page changed). The program now ends once its window has
// closed; a window that refuses to close stands in for the host where the page has none.
TEST(ProgramRun, TerminationWithTheNotesPageAndAFloatingPreviewEndsTheProgram)
{
    // The host comes first in about half of the runs.
    const int rounds = QGuiApplication::platformName() == QLatin1String("xcb") ? 4 : 1;
    for (const char* shown : {"notes filepreview", "notes filepreview unclosable"})
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(shown);
            QTemporaryDir files;
            const QString page = files.filePath(QStringLiteral("lap.html"));
            writeFile(page, "<p>lap</p>\n");
            ProbeRun probe;
            ASSERT_TRUE(probe.start(page, {{QStringLiteral("NORVANE_PROBE_SHOW"), QString::fromLatin1(shown)}}));
            ASSERT_TRUE(probe.waitFor("shown")) << probe.said.constData();
            QTest::qWait(500); // the page loads in the preview
            ASSERT_TRUE(probe.endsOnTermination(shown));
        }
}

// With a thousand files open, SIGTERM (and Alt+F4) had not ended the program after a minute and
// a half: each closed tab refreshed the tab list, which looked at every tab's file on disk for
// each entry, and the tab page laid out every tab left after each removal. Closing all puts the
// list and the page right once, and tabs are found by their file through a look-up.
TEST(ProgramRun, TerminationWithAThousandFilesOpenEndsTheProgram)
{
    QTemporaryDir files;
    QStringList names;
    for (int i = 0; i < 1000; ++i) {
        names << files.filePath(QStringLiteral("lap%1.html").arg(i, 4, 10, QLatin1Char('0')));
        writeFile(names.last(), QStringLiteral("<p>%1</p>\n").arg(i).toUtf8());
    }
    ProbeRun probe;
    QProcessEnvironment env = probe.run.env();
    env.insert(QStringLiteral("NORVANE_PROBE_DOCUMENTS"), QStringLiteral("1000"));
    probe.run.process.setProcessEnvironment(env);
    probe.run.process.setProcessChannelMode(QProcess::SeparateChannels);
    probe.run.process.start(QStringLiteral(NORVANE_TERMINATION_PROBE),
                            QStringList{QStringLiteral("--data"), probe.run.home.path()} + names);
    ASSERT_TRUE(probe.run.process.waitForStarted());
    ASSERT_TRUE(probe.waitFor("changed", 240000)) << probe.said.constData(); // opening them takes a while
    ASSERT_TRUE(probe.endsOnTermination("with 1000 files open"));
    // The close asked nothing and wrote none of them.
    EXPECT_EQ(QFile(names.first()).size(), 9);
}

// SIGTERM with a connection page open to a real FTP server used to leave the program running:
// the close's question about open connections was answered No. A termination asks nothing
// there; the program ends and the connection with it.
TEST(ProgramRun, TerminationWithAnOpenFtpConnectionEndsTheProgram)
{
    if (const QString why = FtpTestServer::unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    FtpTestServer ftp;
    ASSERT_TRUE(ftp.running()) << ftp.log().toStdString();
    const SshLogin login = ftp.login();
    QTemporaryDir files;
    const QString page = files.filePath(QStringLiteral("lap.html"));
    const QByteArray bytes("<p>lap</p>\n");
    writeFile(page, bytes);
    ProbeRun probe;
    ASSERT_TRUE(
        probe.start(page,
                    {{QStringLiteral("NORVANE_PROBE_FTP"), QStringLiteral("%1|%2|%3").arg(login.port).arg(login.user, login.password)},
                     {QStringLiteral("NORVANE_PROBE_CONNECT"), QStringLiteral("1")}}));
    ASSERT_TRUE(probe.waitFor("connected")) << probe.said.constData();
    ASSERT_TRUE(probe.endsOnTermination("with an FTP connection open"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == bytes); // the close's question was answered No
}

// A save of a working copy to a server that stalls used to hold the window deaf to input; now
// it shows a progress box. SIGTERM then ends the program within moments, and the working copy
// keeps what was saved.
TEST(ProgramRun, TerminationDuringAStalledUploadEndsTheProgramAndKeepsTheWorkingCopy)
{
    StallingFtpServer stalling;
    ASSERT_TRUE(stalling.server.isListening());
    ProbeRun probe;
    const QString copy = probe.run.home.filePath(QStringLiteral("RemoteFilesTemp/anna@127.0.0.1/www/lap.html"));
    writeFile(copy, "<p>lap</p>\n");
    ASSERT_TRUE(probe.start(copy,
                            {{QStringLiteral("NORVANE_PROBE_FTP"), QStringLiteral("%1|anna|pw").arg(stalling.server.serverPort())},
                             {QStringLiteral("NORVANE_PROBE_COMMAND"), QStringLiteral("mi_save")}}));
    ASSERT_TRUE(probe.waitFor("dialog open: QProgressDialog")) << probe.said.constData();
    EXPECT_GE(stalling.stalledCommands, 1);
    ASSERT_TRUE(probe.endsOnTermination("during a stalled upload"));
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    EXPECT_TRUE(saved.startsWith("<p>lap</p>\n") && saved.contains("ltoz"))
        << "the saved working copy was lost: " << saved.toHex().constData();
}

// A worker of the thread pool waiting for a server that never answers (as the link checker's
// requests do) used to keep the program alive after a termination had closed its window: the
// pool waits for its workers at the end. The end after the close now has a limit.
TEST(ProgramRun, TerminationEndsTheProgramWhileAWorkerWaitsForASilentServer)
{
    QTcpServer silent; // takes the connection and the request, and answers nothing
    int connections = 0;
    QObject::connect(&silent, &QTcpServer::pendingConnectionAvailable, [&] {
        while (silent.nextPendingConnection())
            ++connections;
    });
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QTemporaryDir files;
    const QString page = files.filePath(QStringLiteral("lap.html"));
    writeFile(page, "<p>lap</p>\n");
    ProbeRun probe;
    ASSERT_TRUE(
        probe.start(page, {{QStringLiteral("NORVANE_PROBE_FETCH"), QStringLiteral("http://127.0.0.1:%1/never").arg(silent.serverPort())}}));
    ASSERT_TRUE(probe.waitFor("fetching")) << probe.said.constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connections == 1; }, 30000));
    ASSERT_TRUE(probe.endsOnTermination("while a worker waits for a silent server"));
}

namespace {
// Every file below the folder with its size and time of change.
QStringList folderState(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out << QStringLiteral("%1 %2 %3").arg(f.filePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}
} // namespace

// The single instance goes by program folder and display: a start on another display or in
// another session became a second program on the same folder, and the two wrote over each
// other's settings, history and workspace. Such a start now says that the folder is in use,
// writes nothing there, and opens none of the files it was given; a start on the same display
// still hands its files over.
TEST(ProgramRun, AStartOnAFolderInUseElsewhereSaysSoAndWritesNothing)
{
    ProgramProcess run;
    ASSERT_TRUE(run.start());
    QTemporaryDir files;
    const QString page = files.filePath(QStringLiteral("lap.html"));
    writeFile(page, "<p>lap</p>\n");
    QTemporaryDir otherRuntime;
    QFile::setPermissions(otherRuntime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const struct
    {
        const char* elsewhere;
        const char* variable;
        QString value;
    } cases[] = {{"another display", "DISPLAY", QStringLiteral(":77")}, {"another session", "XDG_RUNTIME_DIR", otherRuntime.path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        const QStringList before = folderState(run.home.path());
        QProcess second;
        QProcessEnvironment env = run.env();
        env.insert(QString::fromLatin1(c.variable), c.value);
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(NORVANE_PROGRAM), {QStringLiteral("--data"), run.home.path(), page});
        ASSERT_TRUE(second.waitForStarted());
        QByteArray said;
        QElapsedTimer t;
        t.start();
        while (!said.contains("nem nyitottam meg") && second.state() == QProcess::Running && t.elapsed() < 60000) {
            second.waitForReadyRead(100);
            said += second.readAllStandardError();
        }
        const QString text = QString::fromUtf8(said);
        EXPECT_TRUE(text.contains(QStringLiteral("programmappát már használja egy másik futó Norvane"))) << said.constData();
        EXPECT_TRUE(text.contains(page)) << said.constData(); // named among the files not opened
        second.terminate();                                   // the box of the message goes with a termination too
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_EQ(folderState(run.home.path()), before);
    }
    EXPECT_FALSE(traceLines(run.debug(), QStringLiteral("start_")).join(QLatin1Char('\n')).contains(page)); // nor handed over
    EXPECT_EQ(run.process.state(), QProcess::Running);
    run.process.terminate();
    ASSERT_TRUE(run.process.waitForFinished(120000));
    EXPECT_EQ(run.process.exitCode(), 0);
}
