// Replace-all of the find window on a 10 MB document with 100,000 matches, beside sed on the
// same text in a file. Goal: under 0.5 s and within twice sed's time, undone in one step by the
// Ctrl+Z key (timed as "undo_key_s") in well under a second.
#include <benchmark/benchmark.h>

#include "OffscreenBenchmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ctime>
#include <string>

#include "SampleText.h"
#include "editor/control/DocEditor.h"
#include "search/find/FindReplaceEngine.h"

namespace {

using bench::kHits;
using bench::sampleText;
constexpr double kGoalSeconds = 0.5;

FindRequest request(bool regex)
{
    FindRequest r;
    r.searchText = regex ? QStringLiteral("al+ma") : QStringLiteral("alma");
    r.replaceText = QStringLiteral("körte");
    r.replaceEnabled = true;
    r.matchCase = true;
    r.regularExpression = regex;
    return r;
}

// The window's path: the editor shown (painted, its caret and scroll kept), the replace-all
// the find window runs, then Ctrl+Z sent to the editor as a key, the way a user undoes it.
void replaceAll(benchmark::State& state, bool regex)
{
    DocEditor editor;
    editor.resize(900, 700);
    editor.show();
    FindReplaceEngine engine;
    const FindRequest r = request(regex);
    int count = 0;
    double worst = 0;
    double worstCpu = 0; // on a busy machine the processor time says more than the clock
    double worstUndo = 0;
    bool undone = true;
    for (auto _ : state) {
        state.PauseTiming();
        editor.setText(sampleText());
        editor.clearUndo();
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const std::clock_t c0 = std::clock();
        count = engine.replaceAll(&editor, r, true).count;
        QApplication::processEvents(); // the repaint the window makes
        worst = std::max(worst, t.nsecsElapsed() / 1e9);
        worstCpu = std::max(worstCpu, double(std::clock() - c0) / CLOCKS_PER_SEC);
        // One Ctrl+Z brings the whole text back.
        t.restart();
        QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QApplication::sendEvent(&editor, &undo);
        QApplication::processEvents();
        worstUndo = std::max(worstUndo, t.nsecsElapsed() / 1e9);
        state.PauseTiming();
        undone = undone && editor.text() == sampleText() && !editor.isUndoAvailable();
        state.ResumeTiming();
    }
    if (count != kHits || !undone)
        state.SkipWithError("wrong result: not every match replaced, or not undone in one step");
    else if (!regex && worst > kGoalSeconds)
        state.SkipWithError(
            ("slower than the 0.5 s goal: " + std::to_string(worst) + " s (processor " + std::to_string(worstCpu) + " s)").c_str());
    state.counters["matches"] = count;
    state.counters["worst_s"] = worst;
    state.counters["worst_cpu_s"] = worstCpu;
    state.counters["undo_key_s"] = worstUndo;
    state.counters["MB"] = double(sampleText().size()) / 1e6;
}

void BM_ReplaceAll_Literal(benchmark::State& state)
{
    replaceAll(state, false);
}
BENCHMARK(BM_ReplaceAll_Literal)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReplaceAll_Pattern(benchmark::State& state)
{
    replaceAll(state, true);
}
BENCHMARK(BM_ReplaceAll_Pattern)->Unit(benchmark::kMillisecond)->Iterations(1);

// sed rewriting the same text as a UTF-8 file, for comparison.
void BM_Sed(benchmark::State& state)
{
    const QString sed = QStandardPaths::findExecutable(QStringLiteral("sed"));
    QTemporaryDir dir;
    if (sed.isEmpty() || !dir.isValid()) {
        state.SkipWithError("no sed or no temporary folder");
        return;
    }
    const QByteArray bytes = sampleText().toUtf8();
    const QString file = dir.filePath(QStringLiteral("sample.html"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the sample");
            return;
        }
        f.close();
        state.ResumeTiming();
        QProcess p;
        p.start(sed, {QStringLiteral("-i"), QStringLiteral("s/alma/körte/g"), file});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("sed failed");
            return;
        }
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_Sed)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
