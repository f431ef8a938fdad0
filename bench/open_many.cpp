// Opening many files at once as the user does it. Norvane starts afresh on the bench's own
// display with a window manager (UserDriver.h); Ctrl+O opens the Open dialog, the folder's path
// and Enter take it there, Shift+Tab goes to the file list, Ctrl+A selects every file and Enter
// opens them, timed from that key until the program is idle (no processor time for 500 ms).
// Folders of 200 and 2,000 small pages; the 2,000 case runs after the 200 one and gives the
// growth as `ratio` (time for 2,000 / time for 200; goal at most 10: linear in the count).
// Counters: open_ms, files_per_s, stall_ms (the longest the window did not answer; goal under
// about 100), rss_mb (the memory held after the open), ratio.
//   bench_open_many
// NORVANE_BENCH_PROGRAM names another build to measure, NORVANE_BENCH_ROUNDS the rounds (1).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#include "BenchSupport.h"
#include "UserDriver.h"

namespace {

bench::UserDisplay& display()
{
    static bench::UserDisplay d;
    return d;
}

// A folder of `count` small pages, made once.
QString pages(int count)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> made;
    auto& dir = made[count];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < count; ++i) {
            QFile f(dir->filePath(QStringLiteral("p%1.html").arg(i, 4, 10, QLatin1Char('0'))));
            if (f.open(QIODevice::WriteOnly))
                f.write(QStringLiteral("<html><head><title>Oldal %1</title></head>\n<body><p>Árvíztűrő tükörfúrógép %1</p></body></html>\n")
                            .arg(i)
                            .toUtf8());
        }
    }
    return dir->path();
}

struct Opened
{
    bench::UserWait wait;
    double rssMb = 0;
};

// One open of every file in `folder` in a fresh program; "" when it went as it should.
std::string openAll(bench::UserDriver& w, const QString& folder, int count, Opened& opened)
{
    static bench::UserDataFolder data(bench::measuredProgram(), display().environment(), bench::UserDataFolder::Tips::Off);
    bench::UserProgram program(w, bench::measuredProgram(), data.arguments(), display().environment());
    if (!w.waitIdle(400, 120000) || !w.activate() || !w.waitIdle(300, 20000))
        return "the program did not become idle";
    if (!w.waitNewWindow([&] { w.press('o', {bench::key::control}); }))
        return "Ctrl+O opened no dialog";
    w.type(folder + QLatin1Char('/'));
    w.waitIdle(500, 20000); // the name's completion has caught up with the keys
    w.press(bench::key::enter);
    w.waitIdle(1000, 20000); // the dialog lists the folder on a thread of its own
    w.press(bench::key::tab, {bench::key::shift});
    w.waitIdle(500, 20000); // the list holds the keyboard and every file
    w.press('a', {bench::key::control});
    w.waitIdle(500, 20000);
    opened.wait = w.time([&] { w.press(bench::key::enter); }, bench::UserDriver::Until::Idle, 500, 1800000);
    if (opened.wait.idleMs < 0 || !program.running())
        return "the open did not end";
    // The last file opened is the one shown, its name in the title.
    if (const QString title = w.title(); !title.startsWith(QStringLiteral("p%1.html").arg(count - 1, 4, 10, QLatin1Char('0'))))
        return "not every file was opened (the title is \"" + title.toStdString() + "\")";
    opened.rssMb = program.rssMb();
    return {};
}

void BM_OpenManyFiles_FromKey(benchmark::State& state)
{
    static std::map<int, double> medians;
    const int count = int(bench::sized<qint64>(state.range(0), state.range(0) / 100));
    if (display().name().isEmpty()) {
        state.SkipWithError("no display of its own (Xvfb and openbox are needed)");
        return;
    }
    static bench::UserDriver w(display().name());
    if (!w.connected()) {
        state.SkipWithError("the display lacks the DAMAGE or XTEST extension");
        return;
    }
    const QString folder = pages(count);
    std::vector<double> times, stalls, rss;
    for (auto _ : state) {
        for (int i = 0; i < bench::userRounds(1); ++i) {
            // Under load the program is now and then seen idle before the open has begun (the
            // title names no file): such a round, timed wrongly, starts again in a fresh program.
            Opened opened;
            std::string failed;
            for (int attempt = 0; attempt < 3; ++attempt) {
                failed = openAll(w, folder, count, opened);
                if (failed.empty())
                    break;
            }
            if (!failed.empty()) {
                state.SkipWithError(failed.c_str());
                return;
            }
            times.push_back(opened.wait.idleMs);
            stalls.push_back(opened.wait.stallMs);
            rss.push_back(opened.rssMb);
        }
        state.SetIterationTime(bench::median(times) / 1000.0);
    }
    const double ms = bench::median(times);
    medians[count] = ms;
    state.counters["files"] = count;
    state.counters["open_ms"] = ms;
    state.counters["files_per_s"] = count / std::max(1.0, ms) * 1000.0;
    state.counters["stall_ms"] = bench::median(stalls);
    state.counters["rss_mb"] = bench::median(rss);
    if (const auto fewer = medians.find(count / 10); fewer != medians.end())
        state.counters["ratio"] = ms / std::max(1.0, fewer->second);
}
BENCHMARK(BM_OpenManyFiles_FromKey)->ArgName("files")->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
