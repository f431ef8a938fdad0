// The whole program as a user starts it: from the command line to an idle window (empty, with a
// 10 MB page, with 100 MB of text, with a 50 MB single line), and the memory it holds then,
// beside the peer editors installed on this machine (geany, kate, gedit) and the toolkit's floor
// (bench_qt_floor: a bare window with one HTML editor, "qt_floor") started the same way in the
// same run. Idle: no processor time used for 400 ms. Run under a display for the peers:
//   xvfb-run -a bench_startup --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// NORVANE_BENCH_PROGRAM names another build of the program to measure (an earlier one, to compare).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>

#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

QString program()
{
    return qEnvironmentVariable("NORVANE_BENCH_PROGRAM", QStringLiteral(NORVANE_PROGRAM));
}

// A copy of the folder `from` (files and folders below it) in `to`.
void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

QStringList norvaneArgs(const QString& file)
{
    static QTemporaryDir prepared;
    static bool ready = false;
    if (!ready) {
        // A first start greets the user with its welcome window; the figures are of a user's
        // later starts, so one start unmeasured writes the settings first.
        ready = true;
        bench::runToIdle(program(), {QStringLiteral("--data"), prepared.path()}, bench::runEnvironment());
    }
    // Every run starts from those settings alone: a run started from the last one's folder
    // would open again the files of the cases before it (its tabs are kept for the next start).
    static std::vector<std::unique_ptr<QTemporaryDir>> runs;
    runs.push_back(std::make_unique<QTemporaryDir>());
    copyTree(prepared.path(), runs.back()->path());
    QStringList args{QStringLiteral("--data"), runs.back()->path()};
    if (!file.isEmpty())
        args.append(file);
    return args;
}

void runBoth(benchmark::State& state, const QString& file)
{
    const QProcessEnvironment env = bench::runEnvironment();
    std::map<std::string, std::vector<double>> peerMs, peerMb;
    std::vector<double> ownMb;
    for (auto _ : state) {
        const bench::Idle own = bench::runToIdle(program(), norvaneArgs(file), env);
        if (!own.ok) {
            state.SkipWithError("Norvane did not become idle");
            return;
        }
        state.SetIterationTime(own.ms / 1000.0);
        ownMb.push_back(own.rssKb / 1024.0);
        std::vector<bench::Peer> peers = bench::installedPeers();
        peers.push_back({"qt_floor", {}, QStringLiteral(NORVANE_FLOOR_PROGRAM)});
        for (const bench::Peer& peer : peers) {
            QStringList args = peer.args;
            if (!file.isEmpty())
                args.append(file);
            const bench::Idle theirs = bench::runToIdle(peer.command(), args, env);
            if (theirs.ok) {
                peerMs[peer.name].push_back(theirs.ms);
                peerMb[peer.name].push_back(theirs.rssKb / 1024.0);
            }
        }
    }
    state.counters["rss_mb"] = bench::median(ownMb);
    for (const auto& [name, values] : peerMs) {
        state.counters[name + "_ms"] = bench::median(values);
        state.counters[name + "_rss_mb"] = bench::median(peerMb[name]);
    }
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
