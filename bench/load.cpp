// Big files inside the program: reading and decoding UTF-8, 8-bit and ASCII files (beside
// iconv and cat), detection, the cold open into a tab (a fresh process each time, to idle) with
// the longest stall of the window's event loop, a 50 MB single line, the memory a 10 MB page costs, saving 100 MB (beside cp, with the
// memory the save adds), tab switching and closing a big tab. Run with repetitions for medians:
//   bench_load --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>

#include "BenchSupport.h"
#include "OffscreenBenchmarks.h"
#include "core/ProgramFolders.h"
#include "core/operations/Operations.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/load/DocumentLoader.h"
#include "documents/load/EditorTextReader.h"
#include "documents/save/DocumentSaver.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/LangDefinitions.h"
#include "utils/EncodingDetect.h"

namespace {

struct NoDialogs : DocumentDialogs
{
    QStringList chooseFilesToOpen(const QString&) override { return {}; }
    QString chooseSaveName(const QString&, const QString&, const QString&, int&) override { return {}; }
    bool askKey(const QString&, QString&) override { return false; }
};

QString fileFor(int kind, int mb)
{
    switch (kind) {
    case 0:
        return bench::utf8Page(mb);
    case 1:
        return bench::ansiText(mb);
    default:
        return bench::asciiPage(mb);
    }
}

// Read, detect and decode into the editor's bytes; iconv turning the same file into UTF-16 (the
// decode a string-based editor makes) or cat for ASCII beside it.
void BM_ReadAndDecode(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const QString path = fileFor(kind, 100);
    for (auto _ : state) {
        const EditorText t = EditorTextReader::read(path);
        benchmark::DoNotOptimize(t.utf8.size());
    }
    const QString from = kind == 1 ? QStringLiteral("CP1250") : QStringLiteral("UTF-8");
    state.counters["iconv_ms"] =
        bench::timeCommand(QStringLiteral("iconv"), {QStringLiteral("-f"), from, QStringLiteral("-t"), QStringLiteral("UTF-16LE"), path});
    state.counters["cat_ms"] = bench::timeCommand(QStringLiteral("cat"), {path});
    state.SetLabel(kind == 0 ? "UTF-8 100 MB" : kind == 1 ? "8-bit 100 MB" : "ASCII 100 MB");
}
BENCHMARK(BM_ReadAndDecode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DetectEncoding(benchmark::State& state)
{
    const QString path = bench::utf8Page(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(detectFileEncoding(path));
    state.counters["file_ms"] = bench::timeCommand(QStringLiteral("file"), {QStringLiteral("--mime-encoding"), path});
}
BENCHMARK(BM_DetectEncoding)->Unit(benchmark::kMillisecond);

// A window of documents as the program has one.
struct Window
{
    NoDialogs dialogs;
    LangDefinitions defs;
    QTabWidget page;
    DocumentWorkspace ws{defs, &page, nullptr, dialogs};

    Window()
    {
        page.resize(1000, 700);
        page.show();
    }
    // Opens the file and turns the event loop until its document is in and painted; the
    // longest time the loop stood still on the way.
    qint64 open(const QString& path)
    {
        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 stall = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            stall = std::max(stall, sinceTick.elapsed());
            sinceTick.restart();
        });
        tick.start();
        ws.opener().show(path);
        // Waiting as a window waits, asleep between events: a busy loop would take a core from the reading.
        while (!ws.tabs().documentAt(-1) || ws.opener().backgroundOpens() > 0) {
            QEventLoop wait;
            QTimer::singleShot(5, &wait, &QEventLoop::quit);
            wait.exec();
        }
        QApplication::processEvents(); // the first screen is painted
        return std::max(stall, sinceTick.elapsed());
    }
    void closeAll()
    {
        while (ws.tabs().count() > 0)
            ws.tabs().closeTab(0);
        QApplication::processEvents();
    }
};

// Waits with the event loop running until the process has used no processor time for
// `quietMs`; the moment it last worked, from `since`.
qint64 waitForIdle(const QElapsedTimer& since, int quietMs = 300)
{
    const qint64 pid = QCoreApplication::applicationPid();
    qint64 last = bench::cpuTicks(pid);
    qint64 lastWork = since.elapsed();
    while (since.elapsed() - lastWork < quietMs && since.elapsed() < 120000) {
        QEventLoop wait;
        QTimer::singleShot(10, &wait, &QEventLoop::quit);
        wait.exec();
        if (const qint64 now = bench::cpuTicks(pid); now != last) {
            last = now;
            lastWork = since.elapsed();
        }
    }
    return lastWork;
}

// The child's side of a cold open: a fresh process opens the file into its window and writes
// "<ms to idle> <longest stall ms> <memory added MB>" to the result file.
int openOnce(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramFolders::init(QString::fromLocal8Bit(argv[4]));
    Window w;
    QApplication::processEvents();
    const qint64 before = bench::selfRssKb();
    QElapsedTimer since;
    since.start();
    const qint64 stall = w.open(QString::fromLocal8Bit(argv[2]));
    const qint64 idle = waitForIdle(since);
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || !w.ws.tabs().documentAt(-1))
        return 1;
    out.write(QByteArray::number(idle) + ' ' + QByteArray::number(stall) + ' '
              + QByteArray::number(double(bench::selfRssKb() - before) / 1024.0));
    return 0;
}

// The open of a file into a tab as the user waits for it: in a fresh process (no memory warmed
// by an earlier open), from the command to the document in, painted and the process idle; the
// longest time the window's event loop stood still on the way ("stall_ms": a freeze over
// 100 ms is one the user notices).
void BM_OpenInTab(benchmark::State& state)
{
    const int mb = int(state.range(1));
    const QString path = state.range(0) == 3 ? bench::oneLine(mb)
        : state.range(0) == 4                ? bench::utf8Text(mb)
                                             : fileFor(int(state.range(0)), mb);
    const QString result = bench::folder().filePath(QStringLiteral("open-once.txt"));
    std::vector<double> stalls, rss;
    for (auto _ : state) {
        QFile::remove(result);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--open-once"), path, result, bench::folder().filePath(QStringLiteral("program"))});
        QFile figures(result);
        if (!child.waitForFinished(180000) || child.exitCode() != 0 || !figures.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the fresh process did not open the file");
            return;
        }
        const QList<QByteArray> f = figures.readAll().split(' ');
        state.SetIterationTime(f.value(0).toDouble() / 1000.0);
        stalls.push_back(f.value(1).toDouble());
        rss.push_back(f.value(2).toDouble());
    }
    state.counters["stall_ms"] = bench::median(stalls);
    state.counters["rss_added_mb"] = bench::median(rss);
    state.counters["file_mb"] = double(QFileInfo(path).size()) / 1048576.0;
}
BENCHMARK(BM_OpenInTab)
    ->ArgNames({"kind", "mb"})
    ->Args({0, 10})  // UTF-8 page
    ->Args({4, 100}) // UTF-8 text
    ->Args({1, 100}) // 8-bit text
    ->Args({2, 100}) // ASCII page
    ->Args({3, 50})  // one line of 50 MB
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Saving 100 MB of UTF-8 whose line ends stay, beside cp of the same file; what the save adds
// to the memory at its peak.
void BM_Save(benchmark::State& state)
{
    const QString path = bench::utf8Text(100);
    DocEditor editor;
    editor.loadText(EditorTextReader::read(path).utf8);
    const QString target = bench::folder().filePath(QStringLiteral("saved.txt"));
    const QString encodings[] = {QStringLiteral("UTF-8  [-BOM]"), QStringLiteral("UNICODE"), QStringLiteral("ANSI")};
    const QString encoding = encodings[state.range(0)];
    std::vector<double> added;
    for (auto _ : state) {
        malloc_trim(0);
        const qint64 before = bench::selfRssKb();
        bench::resetPeak();
        SaveRequest r;
        r.fileName = target;
        r.utf8 = editor.textBytes();
        r.encoding = Encoding::named(encoding);
        r.reportErrors = false;
        if (!DocumentSaver::write(r).ok)
            state.SkipWithError("save failed");
        added.push_back(double(bench::selfPeakKb() - before) / 1024.0);
    }
    state.counters["peak_added_mb"] = bench::median(added);
    state.counters["cp_ms"] = bench::timeCommand(QStringLiteral("cp"), {path, target + QStringLiteral(".cp")});
    state.SetLabel(encoding.toStdString());
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Switching between two tabs of big documents, and closing one.
void BM_TabSwitch(benchmark::State& state)
{
    Window w;
    w.open(bench::utf8Page(10));
    w.open(bench::utf8Text(100));
    int i = 0;
    for (auto _ : state) {
        w.ws.tabs().activateTab(i++ % 2);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMillisecond);

void BM_CloseBigTab(benchmark::State& state)
{
    Window w;
    const QString path = bench::utf8Text(100);
    for (auto _ : state) {
        state.PauseTiming();
        w.open(path);
        state.ResumeTiming();
        w.closeAll();
    }
}
BENCHMARK(BM_CloseBigTab)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--open-once") == 0)
        return openOnce(argc, argv);
    return runOffscreenBenchmarks(argc, argv, [] {
        // The shipped highlighters are there, as in a real start.
        ProgramFolders::init(bench::folder().filePath(QStringLiteral("program")));
        ProgramFolders::installShippedFiles();
    });
}
