// Listing a large folder in the file-manager pane: reading it in the worker (the part that
// decides how soon rows appear), the whole round from asking for the folder to its rows being
// painted in the grid, and `ls -l` on the same folder beside them. A smoke run uses a small folder.
#include <benchmark/benchmark.h>

#include "OffscreenBenchmarks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "SmokeRun.h"
#include "TestSupport.h"
#include "files/manager/FileListModel.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/FolderReader.h"

namespace {
// A folder of plain files with mixed extensions and a few sub-folders, made once per run.
struct LargeFolder
{
    QTemporaryDir dir;
    int files = 0;

    LargeFolder()
    {
        files = bench::sized(50000, 300);
        const char* extensions[] = {"html", "css", "js", "txt", "png", "php"};
        for (int i = 0; i < files; ++i) {
            QFile f(dir.filePath(QStringLiteral("file%1.%2").arg(i, 6, 10, QLatin1Char('0')).arg(QLatin1String(extensions[i % 6]))));
            if (f.open(QIODevice::WriteOnly))
                f.write("x");
        }
        for (int i = 0; i < 20; ++i)
            QDir(dir.path()).mkdir(QStringLiteral("folder%1").arg(i));
    }
    QString path() const { return QDir::cleanPath(dir.path()); }
    // ".." and the folders come with the files.
    int rows() const { return files + 21; }
};

LargeFolder& folder()
{
    static LargeFolder f;
    return f;
}
} // namespace

static void BM_ReadFolder(benchmark::State& state)
{
    LargeFolder& f = folder();
    for (auto _ : state) {
        const FolderListing listing = FolderReader::read(f.path(), FolderReader::Options{});
        if (listing.rows.size() != f.rows())
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(listing.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * f.rows());
}
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond);

// From changeDir() to the rows in the grid and painted; "first_rows_ms" is the time to the
// first rows shown (a long reading shows a first batch before it ends).
static void BM_ListInPane(benchmark::State& state)
{
    LargeFolder& f = folder();
    FakeSettings settings;
    FakeMessages messages;
    FileManagerPane pane;
    pane.resize(600, 800);
    pane.show();
    QElapsedTimer sinceAsked;
    double firstRowsMs = 0;
    bool waitingForRows = false;
    QObject::connect(pane.model(), &QAbstractItemModel::modelReset, [&] {
        if (waitingForRows && pane.model()->rowCount() > 1) {
            waitingForRows = false;
            firstRowsMs += double(sinceAsked.nsecsElapsed()) / 1e6;
        }
    });
    for (auto _ : state) {
        // Alternating with the parent folder makes every round a new listing.
        state.PauseTiming();
        QSignalSpy away(&pane, &FileManagerPane::listed);
        pane.changeDir(QDir::tempPath());
        away.wait(10000);
        state.ResumeTiming();
        QSignalSpy spy(&pane, &FileManagerPane::listed);
        waitingForRows = true;
        sinceAsked.start();
        pane.changeDir(f.path(), false, false, true);
        if (!spy.wait(30000) || pane.model()->rowCount() != f.rows()) {
            state.SkipWithError("the folder was not listed");
            break;
        }
        pane.grid()->viewport()->repaint();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * f.rows());
    state.counters["first_rows_ms"] = benchmark::Counter(firstRowsMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ListInPane)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: `ls -l` of the same folder into a pipe.
static void BM_LsLong(benchmark::State& state)
{
    const QString ls = QStandardPaths::findExecutable(QStringLiteral("ls"));
    if (ls.isEmpty()) {
        state.SkipWithError("no ls");
        return;
    }
    LargeFolder& f = folder();
    for (auto _ : state) {
        QProcess p;
        p.start(ls, {QStringLiteral("-l"), f.path()});
        p.waitForFinished(60000);
        benchmark::DoNotOptimize(p.readAllStandardOutput().size());
    }
}
BENCHMARK(BM_LsLong)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
