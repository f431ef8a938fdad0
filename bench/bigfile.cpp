// Big files through the window, as a user meets them, beside Kate where it is installed: each
// program a fresh process on the bench's own display with a window manager (WindowDriver.h),
// the programs alternating inside each iteration, every command given from its key.
//   BM_Moves100MB      in a 100 MB text file: the first key typed (to the repaint of its line),
//                      Ctrl+End, Ctrl+Home, Page Down and a jump to a line in the middle
//                      (Ctrl+G, the number, Enter), each to the repaint of the text area;
//                      "<row>_ms" and "<row>_stall_ms" (the longest time the window did not
//                      answer, from the key until the program was idle again)
//   BM_Open100MB       a fresh process opening the 100 MB file, from the command line to idle
//                      (no processor time for 400 ms), and its longest stall
//   BM_OneLine50MB     a 50 MB line of one character: the open's longest stall, End and Home
//   BM_ReopenAtEnd100MB  the 100 MB text file and a 100 MB page ("text", "page"), each opened
//                      ("<kind>_open_ms", "<kind>_open_stall_ms"), Ctrl+End, the window closed
//                      and the program started again with no file: it opens the file again with
//                      the caret at its end ("<kind>_reopen_ms" from the start to idle, idle
//                      styling included, and "<kind>_reopen_stall_ms"); Norvane alone
// Each figure of Norvane comes with "kate_<figure>" and the ratio "<row>_x" (Norvane / Kate),
// medians of the iterations. One command:
//   bench_bigfile --benchmark_min_time=0.001
// NORVANE_BENCH_PROGRAM names another build of the program to measure (an earlier one, to compare);
// NORVANE_BENCH_ROUNDS the iterations (5).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "WindowDriver.h"

namespace {

// X key symbols used here.
constexpr uint32_t kControl = 0xffe3, kHome = 0xff50, kEnd = 0xff57, kPageDown = 0xff56, kReturn = 0xff0d, kAlt = 0xffe9, kF4 = 0xffc1;

QString program()
{
    return qEnvironmentVariable("NORVANE_BENCH_PROGRAM", QStringLiteral(NORVANE_PROGRAM));
}

int rounds()
{
    return bench::sized(qEnvironmentVariableIntValue("NORVANE_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("NORVANE_BENCH_ROUNDS") : 5,
                        1);
}

bench::XDisplay& display()
{
    static bench::XDisplay d;
    return d;
}

bench::WindowDriver& driver()
{
    static bench::WindowDriver w(display().name());
    return w;
}

QProcessEnvironment environment()
{
    QProcessEnvironment env = bench::runEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display().name());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

// 100 MB of accented text in short lines (a .txt file: the text highlighter colours its links).
QString textFile()
{
    return bench::utf8Text(bench::sized(100, 2));
}

// One line of one character repeated.
QString oneCharacterLine()
{
    const QString path = bench::folder().filePath(QStringLiteral("oneline.txt"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            const QByteArray block(1024 * 1024, 'a');
            const int mb = bench::sized(50, 1);
            for (int i = 0; i < mb; ++i)
                f.write(block);
            f.write("\n");
        }
    }
    return path;
}

struct Program
{
    std::string name; // "" for Norvane: its counters carry no prefix
    QString command;
    QStringList (*args)(const QString& file);
};

// Norvane starts from settings written by one unmeasured start (the first start greets the
// user), copied afresh for every run so that no run opens again the tabs of the one before.
QStringList norvaneArgs(const QString& file)
{
    static QTemporaryDir prepared;
    static bool ready = false;
    if (!ready) {
        ready = true;
        bench::runToIdle(program(), {QStringLiteral("--data"), prepared.path()}, environment());
    }
    static std::vector<std::unique_ptr<QTemporaryDir>> runs;
    runs.push_back(std::make_unique<QTemporaryDir>());
    QDirIterator it(prepared.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = runs.back()->path() + from.mid(prepared.path().size());
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(from, to);
    }
    return {QStringLiteral("--data"), runs.back()->path(), file};
}

QStringList kateArgs(const QString& file)
{
    static bool ready = false;
    if (!ready) {
        ready = true; // its first start writes its settings
        bench::runToIdle(QStringLiteral("kate"), {QStringLiteral("-n")}, environment());
    }
    return {QStringLiteral("-n"), file};
}

std::vector<Program> programs()
{
    std::vector<Program> out{{"", program(), norvaneArgs}};
    if (!bench::smokeRun() && !QStandardPaths::findExecutable(QStringLiteral("kate")).isEmpty())
        out.push_back({"kate", QStringLiteral("kate"), kateArgs});
    return out;
}

// A program started with a file, watched by the driver, ended with the object.
class Started
{
public:
    Started(const Program& p, const QString& file)
    {
        m_process.setProcessEnvironment(environment());
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_since.start();
        m_process.start(p.command, p.args(file));
        if (m_process.waitForStarted(10000))
            driver().follow(m_process.processId());
    }
    // Closes the window as the user does (the program writes its history) and waits for the end.
    bool close()
    {
        driver().press(kF4, {kAlt});
        return m_process.waitForFinished(60000);
    }
    ~Started()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
        // Kate keeps a swap file beside an edited file, and would offer it back next time.
        QDirIterator it(bench::folder().path(), {QStringLiteral(".*.kate-swp")}, QDir::Files | QDir::Hidden);
        while (it.hasNext())
            QFile::remove(it.next());
    }
    // The window up and the file in: idle. The time from the start to the last work then.
    bool idle(double* sinceStartMs = nullptr)
    {
        const double waitFrom = double(m_since.elapsed());
        if (m_process.state() != QProcess::Running || !driver().waitIdle(400, 180000))
            return false;
        if (sinceStartMs)
            *sinceStartMs = waitFrom + driver().lastWorkMs();
        return true;
    }

private:
    QProcess m_process;
    QElapsedTimer m_since;
};

// Figures by program and name, reported as medians, with Norvane's ratio to Kate per row.
class Figures
{
public:
    void add(const Program& p, const std::string& name, double value) { m_values[p.name][name].push_back(value); }
    void report(benchmark::State& state, const std::vector<std::string>& rows) const
    {
        for (const auto& [prefix, byName] : m_values)
            for (const auto& [name, values] : byName)
                state.counters[prefix.empty() ? name : prefix + "_" + name] = bench::median(values);
        const auto own = m_values.find(""), kate = m_values.find("kate");
        if (own == m_values.end() || kate == m_values.end())
            return;
        for (const std::string& row : rows) {
            const auto a = own->second.find(row), b = kate->second.find(row);
            if (a != own->second.end() && b != kate->second.end() && bench::median(b->second) > 0)
                state.counters[row.substr(0, row.size() - 3) + "_x"] = bench::median(a->second) / bench::median(b->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, std::vector<double>>> m_values;
};

std::string name(const Program& p)
{
    return p.name.empty() ? std::string("Norvane") : p.name;
}

bool ready(benchmark::State& state)
{
    if (display().name().isEmpty() || !driver().connected()) {
        state.SkipWithError("no display of its own (Xvfb, openbox and the DAMAGE and XTEST extensions are needed)");
        return false;
    }
    return true;
}

// One program's figures in one round: kept only when the whole round went through.
struct Round
{
    std::vector<std::pair<std::string, double>> figures;
    std::string failure; // why the round did not go through, empty when it did

    bool fail(const std::string& why)
    {
        failure = why;
        return false;
    }
    // A command's figures under `row`: its time to the repaint and its longest stall.
    bool note(const std::string& row, const bench::Timed& t)
    {
        if (t.repaintMs < 0)
            return fail("no repaint after " + row);
        figures.emplace_back(row + "_ms", t.repaintMs);
        figures.emplace_back(row + "_stall_ms", t.stallMs);
        return true;
    }
};

// Runs every program `rounds()` times, alternating. A round that fails (a window the window
// manager passed over, a repaint not seen on a loaded machine) is run again in a fresh process,
// up to three times, before the bench reports the error.
bool runRounds(benchmark::State& state, Figures& f, const std::function<bool(const Program&, Round&)>& run)
{
    for (int round = 0; round < rounds(); ++round)
        for (const Program& p : programs()) {
            Round r;
            for (int attempt = 0; attempt < 3; ++attempt) {
                r = Round{};
                if (run(p, r))
                    break;
            }
            if (!r.failure.empty()) {
                state.SkipWithError((name(p) + ": " + r.failure).c_str());
                return false;
            }
            for (const auto& [figure, value] : r.figures)
                f.add(p, figure, value);
        }
    return true;
}

// Waits until a started program is idle with its file open, noting the open's longest stall.
bool openWatched(Started& run, Round& r, double* sinceStartMs = nullptr)
{
    bench::WindowDriver& w = driver();
    w.setPinging(true); // pings go out once the window is listed
    const bool idle = run.idle(sinceStartMs);
    const double stall = w.stallMs();
    w.setPinging(false);
    if (!idle)
        return r.fail("the program did not become idle with the file open");
    r.figures.emplace_back("open_stall_ms", stall);
    return true;
}

// The program's window up with the file in and holding the keyboard.
bool takeKeys(Started& run, Round& r)
{
    bench::WindowDriver& w = driver();
    if (!run.idle())
        return r.fail("the program did not become idle with the file open");
    if (!w.activate() || !w.waitIdle(300, 20000))
        return r.fail("its window did not take the keyboard");
    return true;
}

void BM_Moves100MB(benchmark::State& state)
{
    if (!ready(state))
        return;
    const QString file = textFile();
    bench::WindowDriver& w = driver();
    Figures f;
    for (auto _ : state) {
        const bool ok = runRounds(state, f, [&](const Program& p, Round& r) {
            Started run(p, file);
            if (!takeKeys(run, r))
                return false;
            // The first key, timed to the first repaint over the caret's line (found by its
            // blinking; without a blink, to the first wide rectangle).
            const std::optional<xcb_rectangle_t> caret = w.blinkingRectangle(1500);
            if (caret)
                w.waitForRepaintOf(*caret, 2000);
            const auto overCaret = [&](const xcb_rectangle_t& d, int width, int) {
                if (!caret)
                    return d.width * 3 >= width;
                const int cx = caret->x + caret->width / 2, cy = caret->y + caret->height / 2;
                return cx >= d.x && cx < d.x + d.width && cy >= d.y && cy < d.y + d.height;
            };
            if (!r.note("first_key", w.time([&] { w.press('x'); }, overCaret))
                || !r.note("ctrl_end", w.time([&] { w.press(kEnd, {kControl}); }, bench::wholeView))
                || !r.note("ctrl_home", w.time([&] { w.press(kHome, {kControl}); }, bench::wholeView))
                || !r.note("page_down", w.time([&] { w.press(kPageDown); }, bench::wholeView)))
                return false;
            w.press('g', {kControl});
            w.waitIdle(300, 10000);
            w.type(bench::smokeRun() ? "10000" : "1000000");
            w.waitIdle(200, 10000);
            return r.note("go_to_line", w.time([&] { w.press(kReturn); }, bench::wholeView));
        });
        if (!ok)
            return;
        state.SetIterationTime(0.001);
    }
    f.report(state, {"first_key_ms", "ctrl_end_ms", "ctrl_home_ms", "page_down_ms", "go_to_line_ms"});
}
BENCHMARK(BM_Moves100MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Open100MB(benchmark::State& state)
{
    if (!ready(state))
        return;
    const QString file = textFile();
    Figures f;
    for (auto _ : state) {
        const bool ok = runRounds(state, f, [&](const Program& p, Round& r) {
            Started run(p, file);
            double ms = 0;
            if (!openWatched(run, r, &ms))
                return false;
            r.figures.emplace_back("open_ms", ms);
            return true;
        });
        if (!ok)
            return;
        state.SetIterationTime(0.001);
    }
    f.report(state, {"open_ms"});
}
BENCHMARK(BM_Open100MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OneLine50MB(benchmark::State& state)
{
    if (!ready(state))
        return;
    const QString file = oneCharacterLine();
    bench::WindowDriver& w = driver();
    Figures f;
    for (auto _ : state) {
        const bool ok = runRounds(state, f, [&](const Program& p, Round& r) {
            Started run(p, file);
            if (!openWatched(run, r))
                return false;
            if (!w.activate() || !w.waitIdle(300, 20000))
                return r.fail("its window did not take the keyboard");
            return r.note("end", w.time([&] { w.press(kEnd); }, bench::wholeView))
                && r.note("home", w.time([&] { w.press(kHome); }, bench::wholeView));
        });
        if (!ok)
            return;
        state.SetIterationTime(0.001);
    }
    f.report(state, {"open_stall_ms", "end_ms", "end_stall_ms", "home_ms", "home_stall_ms"});
}
BENCHMARK(BM_OneLine50MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The data folder of the round under way: both starts of a reopen share it.
QString g_reopenData;

QStringList reopenArgs(const QString& file)
{
    if (file.isEmpty())
        return {QStringLiteral("--data"), g_reopenData};
    return {QStringLiteral("--data"), g_reopenData, file};
}

void BM_ReopenAtEnd100MB(benchmark::State& state)
{
    if (!ready(state))
        return;
    const std::vector<std::pair<std::string, QString>> files{{"text", textFile()}, {"page", bench::utf8Page(bench::sized(100, 2))}};
    bench::WindowDriver& w = driver();
    const Program norvane{"", program(), reopenArgs};
    Figures f;
    for (auto _ : state) {
        for (const auto& [kind, file] : files) {
            const std::string row = kind;
            const QString path = file;
            const bool ok = runRounds(state, f, [&](const Program& p, Round& r) {
                if (!p.name.empty())
                    return true; // another program may keep no caret between runs
                g_reopenData = norvaneArgs(path).at(1);
                {
                    Started first(norvane, path);
                    double ms = 0;
                    if (!openWatched(first, r, &ms))
                        return false;
                    r.figures.back().first = row + "_open_stall_ms";
                    r.figures.emplace_back(row + "_open_ms", ms);
                    if (!takeKeys(first, r))
                        return false;
                    w.press(kEnd, {kControl});
                    w.waitIdle(400, 60000);
                    if (!first.close())
                        return r.fail("the program did not end when its window closed");
                }
                Started again(norvane, QString()); // the program opens again what it had open
                double ms = 0;
                if (!openWatched(again, r, &ms))
                    return false;
                r.figures.back().first = row + "_reopen_stall_ms";
                r.figures.emplace_back(row + "_reopen_ms", ms);
                return true;
            });
            if (!ok)
                return;
        }
        state.SetIterationTime(0.001);
    }
    f.report(state, {});
}
BENCHMARK(BM_ReopenAtEnd100MB)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
