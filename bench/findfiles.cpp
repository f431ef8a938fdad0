// Find in files as the user waits for it, over a tree of 50 MB of accented text in 1,000 files
// in 20 folders, and over a mixed tree of 52 MB in 1,000 files: UTF-8 with and without a byte
// order mark, windows-1250 and UTF-16 with a mark, lines ended by LF, CR LF or CR alone.
// - FindInFiles_FromKey: Norvane starts afresh on the bench's own display with a window manager
//   (UserDriver.h) with a page of the tree's top folder open; Ctrl+Shift+F opens the dialog, the
//   text is typed and Enter starts the search (the dialog's defaults: case ignored), timed to the
//   main window's last drawing (the last row in the result list) before the program is idle.
//   Beside it ripgrep as a user runs it (all its cores), a whole process; the two alternate.
//   tree 0: "szilvafa" beside `rg -n`; tree 1: the mixed tree, "körtefa" beside `rg -n -i`.
//   Counters (medians): window_ms, rg_ms, ratio (window / rg; goal under 1.5), stall_ms.
//     bench_findfiles --benchmark_filter=FromKey
// - FindFilesEngine_*: the engine alone (a part of the path), its first search in a fresh
//   process, beside ripgrep and grep as whole processes; the mixed tree ignoring case beside
//   `rg -n -i`; one minified line of 400 KB and of 2 MB full of hits, beside grep -o. The child prints its hits, its peak memory and the search's
//   time; the bench shows the search's time, the whole process's time beside it.
//   bench_findfiles --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//   bench_findfiles --search-once PATH TEXT [--ignore-case] [--pattern]   (one search, for /usr/bin/time -v)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "UserDriver.h"
#include "search/files/FileSearchEngine.h"
#include "utils/LegacyCodePage.h"

namespace {

const QString kNeedle = QStringLiteral("szilvafa");
// A pattern that finds what the literal search finds, and more of its kind.
const QString kPattern = QStringLiteral("szilva[a-z]+");

// A tree of 1,000 files in 20 folders, made once per run: file f holds content(f). The page
// the window opens with lies in the top folder, where the search starts. A tree made before
// may be named in the environment variable `given`.
QString madeTree(const char* given, const std::function<QByteArray(int)>& content)
{
    if (const QString path = qEnvironmentVariable(given); !path.isEmpty() && QDir(path).exists())
        return path;
    static std::vector<std::unique_ptr<QTemporaryDir>> trees; // removed when the run ends
    QTemporaryDir* dir = trees.emplace_back(std::make_unique<QTemporaryDir>()).get();
    const int files = bench::sized(1000, 20);
    for (int f = 0; f < files; ++f) {
        const QString folder = dir->path() + QStringLiteral("/d") + QString::number(f % 20);
        QDir().mkpath(folder);
        QFile out(folder + QStringLiteral("/f") + QString::number(f) + QStringLiteral(".html"));
        if (out.open(QIODevice::WriteOnly))
            out.write(content(f));
    }
    QFile page(dir->filePath(QStringLiteral("index.html")));
    if (page.open(QIODevice::WriteOnly))
        page.write("<html><body><p>tartalom</p></body></html>\n");
    return dir->path();
}

// Lines of Hungarian-like text, one in 200 holding the needle, 50 MB in all at full size.
QString tree()
{
    static const QString root = madeTree("NORVANE_FINDFILES_TREE", [lineNumber = 0](int) mutable {
        QByteArray text;
        while (text.size() < 50 * 1024) {
            text += ++lineNumber % 200 == 0 ? QByteArray("  <p>az öreg szilvafa alatt ült a körtefa mellett</p>\n")
                                            : QByteArray("  <td class=\"almafa\">árvíztűrő tükörfúrógép, jó napot kívánok</td>\n");
        }
        return text;
    });
    return root;
}

// The accented text searched in the mixed tree, ignoring case: its hits are written in capitals.
const QString kMixedNeedle = QStringLiteral("k\u00f6rtefa");

// The mixed tree, 52 MB: the same lines, one in 200 a hit, in an encoding and with line ends by
// the file's number.
QString mixedTree()
{
    static const QString root = madeTree("NORVANE_FINDFILES_MIXED_TREE", [lineNumber = 0](int f) mutable {
        const QString hit = QStringLiteral("  <p>az \u00f6reg Szilvafa alatt \u00fclt a K\u00d6RTEFA mellett</p>");
        const QString other = QStringLiteral(
            "  <td class=\"almafa\">\u00c1rv\u00edzt\u0171r\u0151 t\u00fck\u00f6rf\u00far\u00f3g\u00e9p, j\u00f3 napot k\u00edv\u00e1nok</td>");
        const QString ends[] = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")};
        const int encoding = f % 4;
        const QString& end = ends[(f / 4) % 3];
        const int unit = encoding == 3 ? 2 : 1; // UTF-16 takes two bytes a character
        QString text;
        while (text.size() * unit < 52 * 1024)
            text += (++lineNumber % 200 == 0 ? hit : other) + end;
        switch (encoding) {
        case 0:
            return text.toUtf8();
        case 1:
            return "\xEF\xBB\xBF" + text.toUtf8();
        case 2:
            return LegacyCodePage::fromUnicode(text);
        default:
            return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        }
    });
    return root;
}

// One line of minified markup of about `kb` kilobytes, a "class" every 65 bytes.
QString minified(int kb)
{
    const QString path = bench::folder().filePath(QStringLiteral("minified%1.html").arg(kb));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            QByteArray line;
            const qint64 target = bench::sized(qint64(kb) * 1024, qint64(16 * 1024));
            for (int i = 0; line.size() < target; ++i)
                line += "<div class=\"c" + QByteArray::number(i % 1000) + "\"><span>árvíz</span></div>";
            f.write(line + '\n');
        }
    }
    return path;
}

// In the child: one search of a folder tree or a file, its hits and peak memory on stdout.
int searchOnce(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    FileSearchRequest request;
    if (QFileInfo(path).isDir()) {
        request.folder = path;
        request.subfolders = true;
    } else {
        request.files = {path};
    }
    request.text = QString::fromLocal8Bit(argv[3]);
    request.caseSensitive = true;
    for (int i = 4; i < argc; ++i) {
        if (qstrcmp(argv[i], "--ignore-case") == 0)
            request.caseSensitive = false;
        if (qstrcmp(argv[i], "--pattern") == 0)
            request.regularExpression = true;
    }
    FileSearchEngine engine(request);
    qint64 rows = 0, kept = 0;
    engine.onRow = [&](const FileSearchRow& row) {
        ++rows;
        kept += row.cells[1].size();
    };
    QElapsedTimer t;
    t.start();
    const FileSearchOutcome out = engine.run();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("%d %lld %lld %lld %f\n", out.hits, static_cast<long long>(rows), static_cast<long long>(kept),
                static_cast<long long>(bench::selfPeakKb()), ms);
    return out.hits == rows ? 0 : 1;
}

// The engine's first search in a fresh process, as the user's first search runs (no cache of
// the program's warm); the whole process's time beside it.
void engine(benchmark::State& state, const QString& path, const QString& text, const QStringList& options = {})
{
    int hits = 0;
    double peakKb = 0, keptPerRow = 0, processMs = 0;
    for (auto _ : state) {
        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--search-once"), path, text} + options);
        child.waitForFinished(-1);
        processMs = double(t.nsecsElapsed()) / 1e6;
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || f.size() != 5) {
            state.SkipWithError("the search did not finish with a row for each hit");
            return;
        }
        hits = f[0].toInt();
        keptPerRow = hits ? f[2].toDouble() / hits : 0;
        peakKb = f[3].toDouble();
        state.SetIterationTime(f[4].toDouble() / 1000.0);
    }
    state.counters["hits"] = hits;
    state.counters["peak_MB"] = peakKb / 1024;
    state.counters["chars_per_row"] = keptPerRow;
    state.counters["process_ms"] = processMs;
}

// A peer program over the same files, as a user runs it; labelled, with no time, when missing.
// Its output goes to a file: grep and ripgrep stop at the first match when it goes nowhere.
void peer(benchmark::State& state, const QString& program, const QStringList& args)
{
    const bool installed = !QStandardPaths::findExecutable(program).isEmpty();
    if (!installed)
        state.SetLabel((program + QStringLiteral(" is not installed")).toStdString());
    const QString output = bench::folder().filePath(QStringLiteral("peer-output.txt"));
    for (auto _ : state)
        state.SetIterationTime(installed ? bench::timeCommand(program, args, output) / 1000.0 : 0);
}

void BM_FindFilesEngine_Literal(benchmark::State& state)
{
    engine(state, tree(), kNeedle);
}
void BM_Ripgrep_Literal(benchmark::State& state)
{
    peer(state, QStringLiteral("rg"), {QStringLiteral("-n"), QStringLiteral("--no-config"), kNeedle, tree()});
}
void BM_FindFilesEngine_IgnoreCase(benchmark::State& state)
{
    engine(state, tree(), kNeedle, {QStringLiteral("--ignore-case")});
}
void BM_Ripgrep_IgnoreCase(benchmark::State& state)
{
    peer(state, QStringLiteral("rg"), {QStringLiteral("-n"), QStringLiteral("-i"), QStringLiteral("--no-config"), kNeedle, tree()});
}
void BM_FindFilesEngine_Pattern(benchmark::State& state)
{
    engine(state, tree(), kPattern, {QStringLiteral("--pattern")});
}
void BM_Ripgrep_Pattern(benchmark::State& state)
{
    peer(state, QStringLiteral("rg"), {QStringLiteral("-n"), QStringLiteral("--no-config"), kPattern, tree()});
}
void BM_Grep_Literal(benchmark::State& state)
{
    peer(state, QStringLiteral("grep"), {QStringLiteral("-rnF"), kNeedle, tree()});
}

// The mixed tree, ignoring case.
void BM_FindFilesEngine_MixedIgnoreCase(benchmark::State& state)
{
    engine(state, mixedTree(), kMixedNeedle, {QStringLiteral("--ignore-case")});
}
void BM_Ripgrep_MixedIgnoreCase(benchmark::State& state)
{
    peer(state, QStringLiteral("rg"),
         {QStringLiteral("-n"), QStringLiteral("-i"), QStringLiteral("--no-config"), kMixedNeedle, mixedTree()});
}

// One minified line of 400 KB and of 2 MB, searched for "class".
void BM_FindFilesEngine_MinifiedLine(benchmark::State& state)
{
    engine(state, minified(int(state.range(0))), QStringLiteral("class"));
}
void BM_Grep_o_MinifiedLine(benchmark::State& state)
{
    peer(state, QStringLiteral("grep"), {QStringLiteral("-o"), QStringLiteral("class"), minified(int(state.range(0)))});
}

bench::UserDisplay& display()
{
    static bench::UserDisplay d;
    return d;
}

// The user's data folder, tips off.
bench::UserDataFolder& userData()
{
    static bench::UserDataFolder data(bench::measuredProgram(), display().environment(), bench::UserDataFolder::Tips::Off);
    return data;
}

// One search through the window in a fresh program; "" when it went as it should.
std::string searchThroughWindow(bench::UserDriver& w, const QString& page, const QString& needle, bench::UserWait& wait)
{
    bench::UserProgram program(w, bench::measuredProgram(), userData().arguments() << page, display().environment());
    if (!w.waitIdle(400, 120000) || !w.activate() || !w.waitIdle(300, 20000))
        return "the program did not become idle with the page open";
    if (!w.waitNewWindow([&] { w.press('f', {bench::key::control, bench::key::shift}); }))
        return "Ctrl+Shift+F opened no dialog";
    w.type(needle);
    w.waitIdle(200, 10000);
    wait = w.time([&] { w.press(bench::key::enter); }, bench::UserDriver::Until::Idle);
    if (wait.lastPaintMs < 0 || !program.running())
        return "the window drew no result";
    return {};
}

void BM_FindInFiles_FromKey(benchmark::State& state)
{
    const bool mixed = state.range(0) == 1;
    const QString root = mixed ? mixedTree() : tree();
    const QString needle = mixed ? kMixedNeedle : kNeedle;
    QStringList rgArguments{QStringLiteral("-n"), QStringLiteral("--no-config"), needle, root};
    if (mixed)
        rgArguments.prepend(QStringLiteral("-i"));
    const QString page = QDir(root).filePath(QStringLiteral("index.html"));
    if (!QFile::exists(page)) {
        state.SkipWithError("the tree has no index.html in its top folder");
        return;
    }
    if (display().name().isEmpty()) {
        state.SkipWithError("no display of its own (Xvfb and openbox are needed)");
        return;
    }
    static bench::UserDriver w(display().name());
    if (!w.connected()) {
        state.SkipWithError("the display lacks the DAMAGE or XTEST extension");
        return;
    }
    w.prepareKeys(needle);
    const QString output = bench::folder().filePath(QStringLiteral("rg-output.txt"));
    std::vector<double> window, rg, stall;
    for (auto _ : state) {
        for (int i = 0; i < bench::userRounds(); ++i) {
            const bench::CommandRun peer = bench::runCommand(QStringLiteral("rg"), rgArguments, output);
            if (peer.ms < 0) {
                state.SkipWithError("ripgrep is not installed");
                return;
            }
            rg.push_back(peer.ms);
            bench::UserWait wait;
            if (const std::string failed = searchThroughWindow(w, page, needle, wait); !failed.empty()) {
                state.SkipWithError(failed.c_str());
                return;
            }
            window.push_back(wait.lastPaintMs);
            stall.push_back(wait.stallMs);
        }
        state.SetIterationTime(bench::median(window) / 1000.0);
    }
    state.counters["window_ms"] = bench::median(window);
    state.counters["rg_ms"] = bench::median(rg);
    state.counters["ratio"] = bench::median(window) / std::max(1.0, bench::median(rg));
    state.counters["stall_ms"] = bench::median(stall);
}

} // namespace

BENCHMARK(BM_FindInFiles_FromKey)->ArgName("tree")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FindFilesEngine_Literal)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ripgrep_Literal)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFilesEngine_IgnoreCase)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ripgrep_IgnoreCase)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFilesEngine_Pattern)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ripgrep_Pattern)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grep_Literal)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFilesEngine_MixedIgnoreCase)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ripgrep_MixedIgnoreCase)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFilesEngine_MinifiedLine)->Arg(400)->Arg(2048)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grep_o_MinifiedLine)->Arg(400)->Arg(2048)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--search-once") == 0)
        return searchOnce(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
