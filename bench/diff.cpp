// Two 100,000-line files with 1% of their lines changed (edited, removed or added), compared
// by the comparison the result page runs and, beside it, by GNU diff on the same files.
// Counters: the lines each side of the edit script covers (deleted + modified, added +
// modified) against GNU diff --minimal's "<" and ">" lines, and whether the records rebuild
// the second file. "ComparisonCalls_FreshProcess" runs the result page's comparison (its calls,
// not the window) as the first one in a fresh process against GNU diff --minimal, both whole
// processes spawned directly; its `ratio` is the row's figure.
//   bench_diff --benchmark_filter=FreshProcess
#include <benchmark/benchmark.h>

#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>
#include <random>
#include <algorithm>

#include "BenchSupport.h"
#include "SmokeRun.h"
#include "documents/compare/ComparisonSources.h"
#include "documents/compare/DiffEngine.h"
#include "documents/compare/LineChecksum.h"
#include "documents/compare/TextComparison.h"

namespace {

const int kLines = bench::sized(100000, 2000);
const int kChanged = kLines / 100;

struct Files
{
    QTemporaryDir dir;
    QString first, second;
    QStringList lines1, lines2;
};

// Two pairs: with accented letters (read as UTF-8) and plain ASCII (the reading shortcut that
// takes no code-page table).
Files* makeFiles(bool ascii)
{
    auto* files = new Files;
    std::mt19937 rng(1234);
    QStringList a;
    a.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        a << (ascii ? QStringLiteral("    <li class=\"row%1\">Arvizturo tukorfurogep %2</li>")
                    : QStringLiteral("    <li class=\"row%1\">Árvíztűrő tükörfúrógép %2</li>"))
                 .arg(i)
                 .arg(rng() % 100000);
    QStringList b = a;
    for (int i = 0; i < kChanged; ++i) {
        const int at = int(rng() % unsigned(b.size()));
        switch (rng() % 3) {
        case 0:
            b[at] += QStringLiteral(" changed");
            break;
        case 1:
            b.removeAt(at);
            break;
        default:
            b.insert(at, QStringLiteral("    <li>new %1</li>").arg(i));
            break;
        }
    }
    files->first = files->dir.filePath(QStringLiteral("first.html"));
    files->second = files->dir.filePath(QStringLiteral("second.html"));
    for (const auto& [name, lines] : {std::pair{files->first, a}, std::pair{files->second, b}}) {
        QFile out(name);
        if (out.open(QIODevice::WriteOnly))
            out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    files->lines1 = a;
    files->lines2 = b;
    return files;
}

const Files& files(bool ascii = false)
{
    static Files* accented = makeFiles(false);
    static Files* plain = makeFiles(true);
    return ascii ? *plain : *accented;
}

// GNU diff's "<" and ">" lines, or -1 without diff.
std::pair<int, int> gnuCounts(const Files& f, const QStringList& options)
{
    QProcess p;
    p.start(QStringLiteral("diff"), options + QStringList{f.first, f.second});
    if (!p.waitForFinished(600000))
        return {-1, -1};
    int removed = 0, added = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        removed += line.startsWith('<') ? 1 : 0;
        added += line.startsWith('>') ? 1 : 0;
    }
    return {removed, added};
}

bool rebuildsSecond(const DiffEngine& e, const std::vector<std::int32_t>& second)
{
    std::vector<std::int32_t> rebuilt;
    for (const DiffChange& c : e.changes())
        if (c.kind != DiffKind::Deleted)
            rebuilt.push_back(c.value2);
    return rebuilt == second;
}

// What the result page does: both files read at once on workers with their encoding detected,
// every line hashed, the lines aligned and the changed characters of each changed line marked.
// Nothing when the comparison fails.
std::optional<ComparisonCounts> compareFiles(const QString& first, const QString& second)
{
    QFuture<LoadedSideText> firstText = QtConcurrent::run([&first] { return ComparisonSources::readFile(first); });
    const LoadedSideText b = ComparisonSources::readFile(second);
    const LoadedSideText a = firstText.result();
    TextComparison c;
    if (!c.run(a.lines, b.lines, {}))
        return std::nullopt;
    return c.counts();
}

void BM_Comparison_Files(benchmark::State& state, bool ascii)
{
    const Files& f = files(ascii);
    int removed = 0, added = 0;
    for (auto _ : state) {
        const std::optional<ComparisonCounts> counts = compareFiles(f.first, f.second);
        if (!counts) {
            state.SkipWithError("comparison failed");
            return;
        }
        removed = counts->deleted + counts->modified;
        added = counts->added + counts->modified;
    }
    const auto [gnuRemoved, gnuAdded] = gnuCounts(f, {QStringLiteral("--minimal")});
    state.counters["removed"] = removed;
    state.counters["added"] = added;
    state.counters["gnu_minimal_removed"] = gnuRemoved;
    state.counters["gnu_minimal_added"] = gnuAdded;
}

// One comparison of two files as the result page runs it; the milliseconds on stdout.
int compareOnce(const QString& first, const QString& second)
{
    QElapsedTimer t;
    t.start();
    if (!compareFiles(first, second))
        return 1;
    std::printf("%f\n", double(t.nsecsElapsed()) / 1e6);
    return 0;
}

// The result page's comparison (not the window around it) first in a fresh process, timed as a
// whole process, alternating with GNU diff --minimal; both are spawned directly, as a shell
// starts a command, so neither pays for a process object in the bench.
void BM_ComparisonCalls_FreshProcess(benchmark::State& state)
{
    const Files& f = files();
    const QString ownOutput = f.dir.filePath(QStringLiteral("compare-once.txt"));
    std::vector<double> own, inside, gnu;
    for (auto _ : state) {
        const bench::CommandRun run =
            bench::runCommand(QCoreApplication::applicationFilePath(), {QStringLiteral("--compare-once"), f.first, f.second}, ownOutput);
        if (run.ms < 0 || run.status != 0) {
            state.SkipWithError("the comparison failed");
            return;
        }
        own.push_back(run.ms);
        QFile printed(ownOutput);
        inside.push_back(printed.open(QIODevice::ReadOnly) ? printed.readAll().trimmed().toDouble() : -1);
        state.SetIterationTime(own.back() / 1000.0);
        if (const double ms = bench::timeCommand(QStringLiteral("diff"), {QStringLiteral("--minimal"), f.first, f.second}); ms >= 0)
            gnu.push_back(ms);
    }
    state.counters["process_ms"] = bench::median(own);
    state.counters["comparison_ms"] = bench::median(inside);
    if (!gnu.empty()) {
        state.counters["gnu_minimal_ms"] = bench::median(gnu);
        state.counters["ratio"] = bench::median(own) / std::max(1.0, bench::median(gnu));
    }
}

// The line engine alone over the lines' checksums, with the validity of its records.
void BM_DiffEngine_LineChecksums(benchmark::State& state)
{
    const Files& f = files();
    std::vector<std::int32_t> a, b;
    for (const QString& l : f.lines1)
        a.push_back(std::int32_t(LineChecksum::of(l)));
    for (const QString& l : f.lines2)
        b.push_back(std::int32_t(LineChecksum::of(l)));
    DiffEngine e;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.compareIntegers(a, b));
    state.counters["records"] = e.changeCount();
    state.counters["valid"] = rebuildsSecond(e, b) ? 1 : 0;
}

// GNU diff on the same files, as a whole process started directly (its start included).
void BM_GnuDiff(benchmark::State& state, const QStringList& options)
{
    if (QStandardPaths::findExecutable(QStringLiteral("diff")).isEmpty()) {
        state.SkipWithError("GNU diff is not installed");
        return;
    }
    files();
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(QStringLiteral("diff"), options + QStringList{files().first, files().second}) / 1000.0);
}

} // namespace

BENCHMARK_CAPTURE(BM_Comparison_Files, accented, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Comparison_Files, ascii, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComparisonCalls_FreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DiffEngine_LineChecksums)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GnuDiff, plain, QStringList{})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GnuDiff, minimal, QStringList{QStringLiteral("--minimal")})->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // QProcess wants an application object.
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--compare-once") == 0)
        return compareOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
