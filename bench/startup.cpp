// The whole program as a user starts it (empty, with a 10 MB page, with 100 MB of text, with a
// 50 MB single line), beside the peer editors installed on this machine (geany, kate, gedit) and
// the toolkit's floor (bench_qt_floor: a bare window with one HTML editor, "qt_floor"), each
// started the same way in the same run, one after another. For each program, from the command line:
//   answer_ms, <peer>_answer_ms  to an answering window: its window mapped and answering a ping
//                                 (WindowPing.h); measured on a display only
//   idle_ms, <peer>_idle_ms      to an idle window: no processor time used for 400 ms (the
//                                 benchmark's own time is Norvane's idle_ms)
//   rss_mb, <peer>_rss_mb        the memory held when idle
// A program that does not become idle, or whose window does not answer, fails the run. Every
// program starts on the bench's own display with a window manager (UserDriver.h), as a user's:
//   bench_startup --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// NORVANE_BENCH_PROGRAM names another build of the program to measure (an earlier one, to compare).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "UserDriver.h"
#include "WindowPing.h"

namespace {

// `to` holds again what `from` holds: its settings folders and files as copied, the rest gone
// (the runtime folder stays: programs keep their sockets there).
void restoreTree(const QString& from, const QString& to)
{
    const QDir dir(to);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.fileName() == QLatin1String("runtime"))
            continue;
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
    bench::copyTree(from, to);
}

QStringList norvaneArgs(const QString& file)
{
    static bench::UserDataFolder data(bench::measuredProgram(), bench::runEnvironment());
    QStringList args = data.arguments();
    if (!file.isEmpty())
        args.append(file);
    return args;
}

// One start of a program: when its window answered (-1 without a display) and when it was idle.
struct Start
{
    double answerMs = -1;
    bench::Idle idle;
    std::string failure; // empty when both figures were measured
};

Start start(const std::string& name, const QString& command, const QStringList& args, const QProcessEnvironment& env)
{
    static bench::WindowPing window;
    Start s;
    if (!window.connected()) {
        s.idle = bench::runToIdle(command, args, env);
    } else {
        window.reset();
        s.idle = bench::runToIdle(command, args, env, [&](qint64 pid, const QElapsedTimer& since, int ms) {
            window.wait(pid, since, ms);
            return !window.answered();
        });
        s.answerMs = window.answerMs();
        if (!window.mapped())
            s.failure = name + ": no window of its own was mapped";
        else if (!window.answered())
            s.failure = name + ": its window did not answer a ping";
    }
    if (!s.idle.ok && s.failure.empty())
        s.failure = name + ": did not become idle";
    return s;
}

void runBoth(benchmark::State& state, const QString& file)
{
    const QProcessEnvironment env = bench::runEnvironment();
    std::vector<bench::Peer> peers = bench::installedPeers();
    peers.push_back({"qt_floor", {}, QStringLiteral(NORVANE_FLOOR_PROGRAM)});
    // Per program ("" is Norvane): the figures of every start, by counter name.
    std::map<std::string, std::map<std::string, std::vector<double>>> figures;
    const auto note = [&](const std::string& prefix, const Start& s) {
        if (s.answerMs >= 0)
            figures[prefix]["answer_ms"].push_back(s.answerMs);
        figures[prefix]["idle_ms"].push_back(s.idle.ms);
        figures[prefix]["rss_mb"].push_back(s.idle.rssKb / 1024.0);
    };
    // A peer's first start in the run's fresh home is its first run (geany writes its settings
    // then, with twice its memory); as with Norvane, the figures are of later starts.
    // Their home is then kept, and every measured start begins from it: a peer that keeps its
    // session would otherwise open again the files of the cases before.
    static QTemporaryDir peerHome;
    static bool peersStartedOnce = false;
    const QString home = env.value(QStringLiteral("HOME"));
    if (!peersStartedOnce) {
        peersStartedOnce = true;
        for (const bench::Peer& peer : peers)
            bench::runToIdle(peer.command(), peer.args, env);
        bench::copyTree(home, peerHome.path());
    }
    for (auto _ : state) {
        const Start own = start("Norvane", bench::measuredProgram(), norvaneArgs(file), env);
        if (!own.failure.empty()) {
            state.SkipWithError(own.failure.c_str());
            return;
        }
        state.SetIterationTime(own.idle.ms / 1000.0);
        note("", own);
        for (const bench::Peer& peer : peers) {
            QStringList args = peer.args;
            if (!file.isEmpty())
                args.append(file);
            restoreTree(peerHome.path(), home);
            const Start theirs = start(peer.name, peer.command(), args, env);
            if (!theirs.failure.empty()) {
                state.SkipWithError(theirs.failure.c_str());
                return;
            }
            note(std::string(peer.name) + "_", theirs);
        }
    }
    for (const auto& [prefix, counters] : figures)
        for (const auto& [counter, values] : counters)
            state.counters[prefix + counter] = bench::median(values);
}

void BM_StartEmpty(benchmark::State& state)
{
    runBoth(state, QString());
}
BENCHMARK(BM_StartEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartWithPage10MB(benchmark::State& state)
{
    runBoth(state, bench::utf8Page(10));
}
BENCHMARK(BM_StartWithPage10MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartWithText100MB(benchmark::State& state)
{
    runBoth(state, bench::utf8Text(100));
}
BENCHMARK(BM_StartWithText100MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartWithOneLine50MB(benchmark::State& state)
{
    runBoth(state, bench::oneLine(50));
}
BENCHMARK(BM_StartWithOneLine50MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The programs and the ping watch meet on this display.
    static bench::UserDisplay display;
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "bench_startup: no display of its own (Xvfb and openbox are needed)\n");
        return 1;
    }
    qputenv("DISPLAY", display.name().toLatin1());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
