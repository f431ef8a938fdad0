// Replace all as the user meets it. Norvane starts afresh on the bench's own display with a
// window manager (UserDriver.h) with a 12 MB page open (10 million characters, 100,000 "alma");
// Ctrl+R opens the replace window, "alma", Tab, "körte" are typed and "Mindent" is given by its
// key (Alt+M), timed to the first drawing of the result box. Beside it plain sed
// (`sed -i s/alma/körte/g` on a copy of the same file), a whole process started as a shell
// starts it; the two alternate, and every round is a fresh program with the settings of a
// user's later start.
// Each round checks what the user got: Enter closes the box, Ctrl+S saves, and the file must be
// what sed makes of it in the window's mode (case ignored by default); then Ctrl+Z, timed to the
// program's last drawing, and Ctrl+S must bring the original back in one step.
// Counters (medians): window_ms, plain_sed_ms, ratio (window / plain sed; goal under 2),
// stall_ms (the longest the window did not answer), undo_ms.
//   bench_replace            (mode 0: the window's defaults; mode 1: the pattern al+ma, no goal)
// NORVANE_BENCH_PROGRAM names another build to measure, NORVANE_BENCH_ROUNDS the rounds (5).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "SampleText.h"
#include "UserDriver.h"

namespace {

enum Mode { Defaults = 0, Pattern = 1 };

bench::UserDisplay& display()
{
    static bench::UserDisplay d;
    return d;
}

bench::UserDriver& driver()
{
    static bench::UserDriver w(display().name());
    return w;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString& sampleFile()
{
    static const QString path = [] {
        const QString p = bench::folder().filePath(QStringLiteral("sample.html"));
        QFile f(p);
        const QByteArray bytes = bench::sampleText().toUtf8();
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? p : QString();
    }();
    return path;
}

// sed over a fresh copy of the sample: its time as a whole process and what it made.
struct SedRun
{
    double ms = -1;
    QByteArray output;
};

SedRun runSed(const QString& script)
{
    SedRun run;
    const QString copy = bench::folder().filePath(QStringLiteral("sed.html"));
    QFile::remove(copy);
    if (!QFile::copy(sampleFile(), copy))
        return run;
    const bench::CommandRun sed = bench::runCommand(QStringLiteral("sed"), {QStringLiteral("-i"), script, copy});
    if (sed.status != 0)
        return run;
    run.ms = sed.ms;
    run.output = readAll(copy);
    return run;
}

// One round in a fresh program; "" when it went as it should, else what went wrong.
struct Round
{
    bench::UserWait replace, undo;
};

// Whether the save the last key asked for leaves `expected` in `file`. A save syncs the file
// to the disk, which under a busy disk leaves the program idle for a while before the file is
// in place: the file is read again until it holds the text or a minute has passed.
bool savedAs(bench::UserDriver& w, const QString& file, const QByteArray& expected)
{
    QElapsedTimer t;
    t.start();
    while (true) {
        w.waitIdle(300, 60000);
        if (readAll(file) == expected)
            return true;
        if (t.elapsed() > 60000)
            return false;
    }
}

std::string replaceOnce(Mode mode, const QByteArray& expected, Round& round)
{
    static bench::UserDataFolder data(bench::measuredProgram(), display().environment());
    bench::UserDriver& w = driver();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sample.html"));
    if (!QFile::copy(sampleFile(), file))
        return "no copy of the sample";
    bench::UserProgram program(w, bench::measuredProgram(), data.arguments() << file, display().environment());
    if (!w.waitIdle(400, 120000) || !w.activate() || !w.waitIdle(300, 20000))
        return "the program did not become idle with the page open";
    if (!w.waitNewWindow([&] { w.press('r', {bench::key::control}); }))
        return "Ctrl+R opened no replace window";
    w.type(mode == Pattern ? QStringLiteral("al+ma") : QStringLiteral("alma"));
    w.press(bench::key::tab);
    w.type(QStringLiteral("körte"));
    if (mode == Pattern) {
        // The window's Ctrl+R opens its menu of saved patterns: the regular-expression box is
        // ticked as a keyboard user ticks it, three Tabs on (search type, pattern menu, box).
        for (int i = 0; i < 3; ++i)
            w.press(bench::key::tab);
        w.press(' '); // Space ticks it
    }
    w.waitIdle(200, 10000);
    round.replace = w.time([&] { w.press('m', {bench::key::alt}); }, bench::UserDriver::Until::NewWindow);
    if (round.replace.newWindowMs < 0)
        return "no result box after Alt+M";
    w.waitIdle(300, 60000);
    w.press(bench::key::enter); // the box's "Rendben"
    w.waitIdle(300, 20000);
    w.press('s', {bench::key::control});
    if (!savedAs(w, file, expected))
        return "the saved text is not what sed makes";
    round.undo = w.time([&] { w.press('z', {bench::key::control}); }, bench::UserDriver::Until::Idle);
    w.press('s', {bench::key::control});
    if (!savedAs(w, file, readAll(sampleFile())))
        return "Ctrl+Z did not bring the text back in one step";
    return {};
}

void BM_ReplaceAll_FromKey(benchmark::State& state)
{
    const Mode mode = Mode(state.range(0));
    if (display().name().isEmpty() || !driver().connected()) {
        state.SkipWithError("no display of its own (Xvfb, openbox and the DAMAGE and XTEST extensions are needed)");
        return;
    }
    driver().prepareKeys(QStringLiteral("körte"));
    // The text the window must leave: sed in the window's mode (case ignored).
    const SedRun same = runSed(mode == Pattern ? QStringLiteral("s/al\\+ma/körte/gI") : QStringLiteral("s/alma/körte/gI"));
    if (same.ms < 0 || sampleFile().isEmpty()) {
        state.SkipWithError("sed failed");
        return;
    }
    std::vector<double> window, sed, stall, undo;
    for (auto _ : state) {
        for (int i = 0; i < bench::userRounds(); ++i) {
            const SedRun plain = runSed(QStringLiteral("s/alma/körte/g"));
            if (plain.ms < 0) {
                state.SkipWithError("sed failed");
                return;
            }
            sed.push_back(plain.ms);
            Round round;
            if (const std::string failed = replaceOnce(mode, same.output, round); !failed.empty()) {
                state.SkipWithError(failed.c_str());
                return;
            }
            window.push_back(round.replace.newWindowMs);
            stall.push_back(round.replace.stallMs);
            undo.push_back(round.undo.lastPaintMs);
        }
        state.SetIterationTime(bench::median(window) / 1000.0);
    }
    state.counters["matches"] = bench::kHits;
    state.counters["window_ms"] = bench::median(window);
    state.counters["worst_ms"] = *std::max_element(window.begin(), window.end());
    state.counters["plain_sed_ms"] = bench::median(sed);
    state.counters["ratio"] = bench::median(window) / bench::median(sed);
    state.counters["stall_ms"] = bench::median(stall);
    state.counters["undo_ms"] = bench::median(undo);
}
BENCHMARK(BM_ReplaceAll_FromKey)
    ->ArgName("mode")
    ->Arg(Defaults)
    ->Arg(Pattern)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
