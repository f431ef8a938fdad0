#pragma once
// Shared by the benchmarks of big files: test files of a given size, memory figures, a whole
// program run to its idle window, and the figures of the peers (other editors, cp, iconv)
// measured in the same run where they are installed.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SmokeRun.h"

namespace bench {

inline QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A file of about `mb` megabytes made of `line` again and again (made once per run).
inline QString fileOf(const QString& name, const QByteArray& line, int mb)
{
    const QString path = folder().filePath(name);
    if (QFile::exists(path))
        return path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    const qint64 target = sized(qint64(mb) * 1024 * 1024, qint64(64 * 1024));
    QByteArray block;
    while (block.size() < std::min<qint64>(1024 * 1024, target))
        block += line;
    for (qint64 written = 0; written < target; written += block.size())
        f.write(block);
    return path;
}

// UTF-8 HTML with accented text.
inline QString utf8Page(int mb)
{
    return fileOf(QStringLiteral("page%1.html").arg(mb),
                  "<p class=\"x\">\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p "
                  "<a href=\"index.html#12\">hivatkoz\xC3\xA1s</a> lorem ipsum dolor sit amet</p>\n",
                  mb);
}

// The same text in the 8-bit page (windows-1250).
inline QString ansiText(int mb)
{
    return fileOf(QStringLiteral("ansi%1.txt").arg(mb),
                  "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p, a gyors barna r\xF3ka \xE1tugorja a lusta kuty\xE1t.\r\n", mb);
}

// Pure ASCII HTML.
inline QString asciiPage(int mb)
{
    return fileOf(QStringLiteral("ascii%1.html").arg(mb),
                  "<p class=\"x\">The quick brown fox <a href=\"index.html#12\">jumps</a> over the lazy dog.</p>\n", mb);
}

// UTF-8 text.
inline QString utf8Text(int mb)
{
    return fileOf(QStringLiteral("text%1.txt").arg(mb),
                  "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p, a gyors barna r\xC3\xB3ka.\n",
                  mb);
}

// One line of `mb` megabytes (minified script), ending with a line end.
inline QString oneLine(int mb)
{
    const QString path = folder().filePath(QStringLiteral("oneline%1.js").arg(mb));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            const QByteArray piece("var a=function(b){return b*2};");
            const qint64 target = sized(qint64(mb) * 1024 * 1024, qint64(64 * 1024));
            QByteArray block;
            while (block.size() < std::min<qint64>(1024 * 1024, target))
                block += piece;
            for (qint64 written = 0; written < target; written += block.size())
                f.write(block);
            f.write("\n");
        }
    }
    return path;
}

// A line of /proc/<pid>/status in kilobytes ("VmRSS", "VmHWM").
inline qint64 statusKb(const QString& pid, const char* key)
{
    std::ifstream f(("/proc/" + pid + "/status").toStdString());
    std::string line;
    const std::string k = std::string(key) + ":";
    while (std::getline(f, line))
        if (line.rfind(k, 0) == 0)
            return std::stoll(line.substr(k.size()));
    return 0;
}
inline qint64 selfRssKb()
{
    return statusKb(QStringLiteral("self"), "VmRSS");
}
inline qint64 selfPeakKb()
{
    return statusKb(QStringLiteral("self"), "VmHWM");
}
// The peak so far starts again from the memory in use now.
inline void resetPeak()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

// CPU time of a whole process in clock ticks (all its threads).
inline qint64 cpuTicks(qint64 pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < all.size()) {
        const size_t end = all.find(' ', at);
        fields.push_back(all.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    return fields.size() > 13 ? std::stoll(fields[11]) + std::stoll(fields[12]) : -1;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A program started and watched until it stops working: idle when it used no processor time
// for `quietMs`. `ms` is the moment it last worked, `rssKb` its memory then.
struct Idle
{
    bool ok = false;
    double ms = 0;
    double rssKb = 0;
};

// What a run does between two looks at the program's processor time: waits `ms`, and may watch the
// program meanwhile (the start bench watches its window). It returns whether it still waits for
// something: the run ends once the program is idle and nothing is waited for.
using Pause = std::function<bool(qint64 pid, const QElapsedTimer& since, int ms)>;

inline bool sleepOnly(qint64, const QElapsedTimer&, int ms)
{
    QThread::msleep(ms);
    return false;
}

inline Idle runToIdle(const QString& program, const QStringList& args, const QProcessEnvironment& env, const Pause& pause = sleepOnly,
                      int quietMs = 400, int timeoutMs = 180000)
{
    Idle r;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return r;
    const qint64 pid = p.processId();
    qint64 last = cpuTicks(pid);
    qint64 lastWork = 0;
    // waitForFinished(0) notices a program that has ended (state() would wait for an event loop).
    while (t.elapsed() < timeoutMs && !p.waitForFinished(0)) {
        const bool waiting = pause(pid, t, 10);
        const qint64 now = cpuTicks(pid);
        if (now != last) {
            last = now;
            lastWork = t.elapsed();
            r.ok = false; // working again: idle comes later
        } else if (!r.ok && t.elapsed() - lastWork >= quietMs && lastWork > 0) {
            r.ok = true;
            r.ms = double(lastWork);
            r.rssKb = double(statusKb(QString::number(pid), "VmRSS"));
        }
        if (r.ok && !waiting)
            break;
    }
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return r;
}

// The environment of a run: a home of its own (no peer touches the user's settings) and the
// display, or the offscreen platform without one.
inline QProcessEnvironment runEnvironment()
{
    static QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    QDir().mkpath(home.filePath(QStringLiteral("runtime")));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    // On a display every program starts there as a user starts it, also in the smoke run (which
    // sets offscreen for the benches that show widgets in their own process).
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

// A peer editor that runs as a process of its own, with what makes it start alone.
struct Peer
{
    const char* name;
    QStringList args;
    QString program = {}; // the program's path when it is not found by its name

    QString command() const { return program.isEmpty() ? QString::fromLatin1(name) : program; }
};

inline std::vector<Peer> installedPeers()
{
    std::vector<Peer> out;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return out; // the peers need a display
    const Peer all[] = {{"geany", {QStringLiteral("-i")}}, {"kate", {QStringLiteral("-n")}}, {"gedit", {QStringLiteral("--standalone")}}};
    for (const Peer& p : all)
        if (!QStandardPaths::findExecutable(QString::fromLatin1(p.name)).isEmpty())
            out.push_back(p);
    return out;
}

// A command run as a shell runs it: spawned directly (no Qt process object between), its output
// into `outputFile` (none: discarded), timed as a whole process until it has ended.
struct CommandRun
{
    double ms = -1; // -1: it did not start
    int status = -1;
};
inline CommandRun runCommand(const QString& program, const QStringList& args, const QString& outputFile = QString())
{
    CommandRun run;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return run;
    std::vector<QByteArray> bytes{QFile::encodeName(path)};
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray output = outputFile.isEmpty() ? QByteArray("/dev/null") : QFile::encodeName(outputFile);
    posix_spawn_file_actions_addopen(&actions, 1, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed || ::waitpid(pid, &status, 0) != pid)
        return run;
    run.ms = double(t.nsecsElapsed()) / 1e6;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Wall time of a command in milliseconds (see runCommand); -1 when it is not installed.
inline double timeCommand(const QString& program, const QStringList& args, const QString& outputFile = QString())
{
    return runCommand(program, args, outputFile).ms;
}

// A copy of the folder `from` (files and folders below it) in `to`.
inline void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

} // namespace bench
