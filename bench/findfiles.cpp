// Find in files over a tree of text files (50 MB in 1,000 files in 20 folders), beside grep -rF
// and ripgrep -F over the same tree where they are installed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "search/files/FileSearchEngine.h"

namespace {

const QString kNeedle = QStringLiteral("szilvafa");

// Made once per run: lines of Hungarian-like text, one in 200 holding the needle. A tree made
// before may be named in NORVANE_FINDFILES_TREE, so that whole-process timings leave out making it.
QString tree()
{
    if (const QString given = qEnvironmentVariable("NORVANE_FINDFILES_TREE"); !given.isEmpty() && QDir(given).exists())
        return given;
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        const int files = bench::sized(1000, 20);
        const int fileBytes = 50 * 1024; // 50 MB in all at full size
        int lineNumber = 0;
        for (int f = 0; f < files; ++f) {
            QByteArray text;
            while (text.size() < fileBytes) {
                text += ++lineNumber % 200 == 0 ? QByteArray("  <p>az öreg szilvafa alatt ült a körtefa mellett</p>\n")
                                                : QByteArray("  <td class=\"almafa\">árvíztűrő tükörfúrógép, jó napot kívánok</td>\n");
            }
            const QString folder = dir.path() + QStringLiteral("/d") + QString::number(f % 20);
            QDir().mkpath(folder);
            QFile out(folder + QStringLiteral("/f") + QString::number(f) + QStringLiteral(".html"));
            if (out.open(QIODevice::WriteOnly))
                out.write(text);
        }
    }
    return dir.path();
}

void search(benchmark::State& state, bool caseSensitive, const QString& pattern = QString())
{
    FileSearchRequest request;
    request.folder = tree();
    request.subfolders = true;
    request.text = pattern.isEmpty() ? kNeedle : pattern;
    request.regularExpression = !pattern.isEmpty();
    request.caseSensitive = caseSensitive;
    int hits = 0;
    for (auto _ : state) {
        FileSearchEngine engine(request);
        int rows = 0;
        engine.onRow = [&](const FileSearchRow& row) {
            benchmark::DoNotOptimize(row.cells[1].size());
            ++rows;
        };
        hits = engine.run().hits;
        if (hits != rows)
            state.SkipWithError("rows and hits differ");
    }
    state.counters["hits"] = hits;
}

void BM_FindFiles_Literal(benchmark::State& state)
{
    search(state, true);
}

void BM_FindFiles_IgnoreCase(benchmark::State& state)
{
    search(state, false);
}

// A pattern that finds what the literal search finds, and more of its kind.
const QString kPattern = QStringLiteral("szilva[a-z]+");

void BM_FindFiles_Pattern(benchmark::State& state)
{
    search(state, true, kPattern);
}

// A peer program's time over the same tree; labelled, with no time, when it is not installed.
void peer(benchmark::State& state, const QString& program, const QStringList& options, const QString& word = kNeedle)
{
    const QString root = tree();
    const bool installed = !QStandardPaths::findExecutable(program).isEmpty();
    if (!installed)
        state.SetLabel((program + QStringLiteral(" is not installed")).toStdString());
    for (auto _ : state) {
        if (!installed) {
            state.SetIterationTime(0);
            continue;
        }
        const double ms = bench::timeCommand(program, options + QStringList{word, root});
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_Grep_rF(benchmark::State& state)
{
    peer(state, QStringLiteral("grep"), {QStringLiteral("-rnF")});
}

void BM_Grep_rE(benchmark::State& state)
{
    peer(state, QStringLiteral("grep"), {QStringLiteral("-rnE")}, kPattern);
}

void BM_Ripgrep_F(benchmark::State& state)
{
    peer(state, QStringLiteral("rg"), {QStringLiteral("-nF"), QStringLiteral("--no-config"), QStringLiteral("-j1")});
}

void BM_Ripgrep_E(benchmark::State& state)
{
    peer(state, QStringLiteral("rg"), {QStringLiteral("-n"), QStringLiteral("--no-config"), QStringLiteral("-j1")}, kPattern);
}

} // namespace

BENCHMARK(BM_FindFiles_Literal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFiles_IgnoreCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFiles_Pattern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grep_rF)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grep_rE)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ripgrep_F)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ripgrep_E)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
