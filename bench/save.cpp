// Saving a big document after an edit, through the path Ctrl+S runs (the open into a tab, an edit
// that moves the editor's gap, then the save command with its checks for outside changes and lock
// files, its fsync and rename), beside `cp` and `sync` of that one file, alternating in one run;
// the saved bytes are checked with `cmp`. "busy_after_ms" is the longest the window's event loop
// stays away in the 600 ms after the save returned (a file watcher or a status that reads the new
// file would show there).
//   bench_save --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <algorithm>

#include "BenchSupport.h"
#include "OffscreenBenchmarks.h"
#include "core/ProgramFolders.h"
#include "documents/load/TabOpener.h"
#include "documents/model/Document.h"
#include "documents/save/OutsideChangeWatcher.h"
#include "documents/save/SaveCommands.h"
#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/LangDefinitions.h"

namespace {

struct NoDialogs : DocumentDialogs
{
    QStringList chooseFilesToOpen(const QString&) override { return {}; }
    QString chooseSaveName(const QString&, const QString&, const QString&, int&) override { return {}; }
    bool askKey(const QString&, QString&) override { return false; }
};

// The file opened in a tab of a document window, as the program opens it.
Document* openInTab(DocumentWorkspace& ws, const QString& path)
{
    ws.opener().show(path);
    while (!ws.tabs().documentAt(-1) || ws.opener().backgroundOpens() > 0)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    return ws.tabs().documentAt(-1);
}

// The longest time between two turns of the event loop over `ms` milliseconds.
double longestEventLoopGapMs(int ms)
{
    QElapsedTimer total, gap;
    total.start();
    gap.start();
    double longest = 0;
    while (total.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    }
    return longest;
}

void BM_SaveAfterEdit(benchmark::State& state)
{
    const int mb = int(state.range(0));
    const QString source = bench::utf8Text(mb);
    // The document is a copy, so that saving it leaves the source for cp and cmp.
    const QString saved = bench::folder().filePath(QStringLiteral("saved%1.txt").arg(mb));
    const QString copied = bench::folder().filePath(QStringLiteral("copied%1.txt").arg(mb));
    QFile::remove(saved);
    QFile::copy(source, saved);

    NoDialogs dialogs;
    LangDefinitions defs;
    QTabWidget page;
    DocumentWorkspace ws{defs, &page, nullptr, dialogs};
    // The window watches the files of its documents for changes by other programs.
    OutsideChangeWatcher watcher(ws.documents());
    page.resize(1000, 700);
    page.show();
    Document* document = openInTab(ws, saved);
    DocEditor* editor = document ? document->editor() : nullptr;
    if (!editor) {
        state.SkipWithError("the document did not open");
        return;
    }
    SaveCommands commands(ws.documents(), ws.dialogs());
    std::vector<double> ownMs, cpSyncMs, busyAfterMs;
    for (auto _ : state) {
        // A letter typed in the middle and taken back: the text is the file's again, but the
        // editor's gap stands in the middle and the document is modified.
        const int middle = int(editor->textLength() / 2);
        editor->replaceRange(middle, 0, QStringLiteral("x"));
        editor->replaceRange(middle, 1, QString());
        QElapsedTimer t;
        t.start();
        if (!commands.save()) {
            state.SkipWithError("save failed");
            return;
        }
        ownMs.push_back(double(t.nsecsElapsed()) / 1e6);
        state.SetIterationTime(ownMs.back() / 1000.0);
        busyAfterMs.push_back(longestEventLoopGapMs(600));
        if (QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), source, saved}) != 0) {
            state.SkipWithError("the saved bytes differ from the file's");
            return;
        }
        QFile::remove(copied);
        cpSyncMs.push_back(bench::timeCommand(QStringLiteral("sh"),
                                              {QStringLiteral("-c"), QStringLiteral("cp \"$0\" \"$1\" && sync \"$1\""), source, copied}));
    }
    state.counters["save_ms"] = bench::median(ownMs);
    state.counters["cp_sync_ms"] = bench::median(cpSyncMs);
    state.counters["busy_after_ms"] = *std::max_element(busyAfterMs.begin(), busyAfterMs.end());
    state.counters["ratio"] = bench::median(ownMs) / std::max(1.0, bench::median(cpSyncMs));
    state.counters["file_mb"] = double(QFileInfo(source).size()) / 1048576.0;
    state.SetLabel("UTF-8 text, line ends kept");
}
BENCHMARK(BM_SaveAfterEdit)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv, [] {
        ProgramFolders::init(bench::folder().filePath(QStringLiteral("program")));
        ProgramFolders::installShippedFiles();
    });
}
