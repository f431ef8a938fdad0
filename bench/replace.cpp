// Replace-all as the find window's "Mindent" button runs it, in the program's main window on a
// 10 MB HTML file with 100,000 matches (the document's highlighter, status panels and every
// other listener of the program attached), beside plain sed (`s/alma/körte/g`) on the same file.
// The user waits for the first run in a program just started, so every round runs in a fresh
// process of this bench ("--replace-once"): it opens the file, presses "Mindent" once, checks the
// editor's bytes against sed's output for the same mode and the window's report, then presses
// Ctrl+Z and checks that one step brings the file's text back.
// Goal: "ratio" (the window's first run over plain sed, medians) under 2; the undo well under a second.
//   bench_replace --benchmark_filter=Window
#include <benchmark/benchmark.h>

#include "OffscreenBenchmarks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "SampleText.h"
#include "TestSupport.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"
#include "app/SecondaryWindows.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/settings/SettingsGrid.h"
#include "app/settings/ProgramSettings.h"
#include "core/windows/WindowTable.h"
#include "documents/window/WindowDocuments.h"
#include "documents/load/TabOpener.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "search/find/FindWindow.h"
#include "utils/IniFile.h"

namespace {

using bench::kHits;
using bench::sampleText;

QTemporaryDir* g_dir = nullptr;

// The modes: the window as it opens (case ignored), case matched, and a pattern.
enum Mode { Defaults = 0, MatchCase = 1, Pattern = 2 };

const QByteArray& sampleBytes()
{
    static const QByteArray bytes = sampleText().toUtf8();
    return bytes;
}

QString sampleFile()
{
    const QString path = g_dir->filePath(QStringLiteral("sample.html"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(sampleBytes()) != sampleBytes().size())
            return {};
    }
    return path;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// sed rewriting a copy of the sample file in place; its time as a whole process, and its output.
struct SedRun
{
    double seconds = -1;
    QByteArray output;
};

// `plain` runs sed as a user types it for this job: case matched, no pattern.
SedRun runSed(Mode mode, bool plain = false)
{
    SedRun run;
    const QString sed = QStandardPaths::findExecutable(QStringLiteral("sed"));
    const QString copy = g_dir->filePath(QStringLiteral("sed.html"));
    QFile::remove(copy);
    if (sed.isEmpty() || !QFile::copy(sampleFile(), copy))
        return run;
    const QString script = plain ? QStringLiteral("s/alma/körte/g")
        : mode == Pattern        ? QStringLiteral("s/al\\+ma/körte/g")
        : mode == MatchCase      ? QStringLiteral("s/alma/körte/g")
                                 : QStringLiteral("s/alma/körte/gI");
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(sed, {QStringLiteral("-i"), script, copy});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return run;
    run.seconds = t.nsecsElapsed() / 1e9;
    QFile f(copy);
    if (f.open(QIODevice::ReadOnly))
        run.output = f.readAll();
    return run;
}

// The program's main window with its features, as the program makes them, with the sample
// file open in a tab, and its find window.
struct Program
{
    LangDefinitions definitions;
    MainWindow window{definitions};
    FakeMessages messages; // after the window: boxes are recorded, not shown modally
    Program()
    {
        Composition::makeFeatures(window);
        Composition::makeEditing(window, nullptr, &window);
    }
    FindWindow* find = nullptr;
    DocEditor* editor = nullptr;

    // "" when the file is in the editor byte for byte, else what went wrong.
    QString open()
    {
        window.resize(1200, 800);
        window.show();
        window.windowDocuments().openPassedFile(sampleFile(), 1);
        DocumentWorkspace* docs = window.documents();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000
               && (!window.editorAt(-1) || docs->opener().backgroundOpens() > 0 || window.editorAt(-1)->textLength() < bench::kChars))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        editor = window.editorAt(-1);
        WindowTable& table = window.secondaryWindows().windows();
        table.create(QStringLiteral("frmkeres"));
        find = qobject_cast<FindWindow*>(table.window(QStringLiteral("frmkeres")));
        QApplication::processEvents();
        if (!editor || !find)
            return QStringLiteral("no editor or no find window");
        if (editor->textBytes() != sampleBytes())
            return QStringLiteral("the editor holds %1 bytes, not the file's %2").arg(editor->textBytes().size()).arg(sampleBytes().size());
        return {};
    }

    template <typename T> T* child(const char* name) const { return find->findChild<T*>(QString::fromLatin1(name)); }

    // Opens the replace panel as Ctrl+H does, fills it in and presses "Mindent"; the count the
    // report box gives, -1 without one.
    int replaceAll(Mode mode)
    {
        find->prepareFind(true);
        find->show();
        child<QComboBox>("edtsearch")->setEditText(mode == Pattern ? QStringLiteral("al+ma") : QStringLiteral("alma"));
        child<QComboBox>("edtreplace")->setEditText(QStringLiteral("körte"));
        child<QCheckBox>("chk_find1")->setChecked(mode == MatchCase);
        child<QCheckBox>("chk_find7")->setChecked(mode == Pattern);
        messages.shown.clear();
        child<QPushButton>("btn_replaceall")->click();
        QApplication::processEvents(); // the repaint the window makes
        for (const FakeMessages::Entry& e : messages.shown)
            if (e.level == -1)
                return e.text == nrv::texts().general(140).replace(QStringLiteral("%s"), QString::number(kHits)) ? kHits : -1;
        return -1;
    }

    // Ctrl+Z pressed in the editor, the way a user undoes the run.
    void undoKey()
    {
        find->hide();
        // The key goes to the window the user works in: its shortcuts answer only while it is active.
        QApplication::setActiveWindow(&window);
        editor->setFocus();
        QTest::keyClick(editor->focusProxy(), Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

// One round in this fresh process: open, "Mindent" once, Ctrl+Z once. Prints the window's
// milliseconds, its processor milliseconds and the undo's, or the fault and a non-zero status.
int replaceOnce(Mode mode)
{
    const SedRun sed = runSed(mode);
    if (sed.seconds < 0) {
        std::printf("sed failed\n");
        return 1;
    }
    Program program;
    const QString failed = sampleFile().isEmpty() ? QStringLiteral("no sample file") : program.open();
    if (!failed.isEmpty()) {
        std::printf("%s\n", qPrintable(failed));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    const std::clock_t c0 = std::clock();
    const int count = program.replaceAll(mode);
    const double windowMs = t.nsecsElapsed() / 1e6;
    const double cpuMs = double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC;
    if (count != kHits) {
        std::printf("the report does not say %d replacements\n", kHits);
        return 1;
    }
    if (program.editor->textBytes() != sed.output) {
        std::printf("the text differs from sed's\n");
        return 1;
    }
    t.restart();
    program.undoKey();
    const double undoMs = t.nsecsElapsed() / 1e6;
    if (program.editor->textBytes() != sampleBytes() || program.editor->isUndoAvailable()) {
        std::printf("Ctrl+Z did not bring the text back in one step\n");
        return 1;
    }
    std::printf("%f %f %f\n", windowMs, cpuMs, undoMs);
    return 0;
}

void BM_ReplaceAllInWindow(benchmark::State& state)
{
    const Mode mode = Mode(state.range(0));
    std::vector<double> windowTimes, cpuTimes, sedTimes, undoTimes;
    for (auto _ : state) {
        // Plain sed and the program alternate, each started afresh.
        const SedRun sed = runSed(mode, true);
        if (sed.seconds < 0) {
            state.SkipWithError("sed failed");
            return;
        }
        sedTimes.push_back(sed.seconds);

        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--replace-once"), QString::number(int(mode)), g_dir->path()});
        child.waitForFinished(-1);
        const QByteArray out = child.readAllStandardOutput().trimmed();
        const QList<QByteArray> f = out.split(' ');
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || f.size() != 3) {
            state.SkipWithError(out.isEmpty() ? "the round did not finish" : out.constData());
            return;
        }
        windowTimes.push_back(f[0].toDouble() / 1000.0);
        cpuTimes.push_back(f[1].toDouble() / 1000.0);
        undoTimes.push_back(f[2].toDouble() / 1000.0);
        state.SetIterationTime(windowTimes.back());
    }
    state.counters["matches"] = kHits;
    state.counters["MB"] = double(sampleBytes().size()) / 1e6;
    state.counters["window_ms"] = median(windowTimes) * 1e3;
    state.counters["worst_ms"] = *std::max_element(windowTimes.begin(), windowTimes.end()) * 1e3;
    state.counters["cpu_ms"] = median(cpuTimes) * 1e3;
    state.counters["plain_sed_ms"] = median(sedTimes) * 1e3;
    state.counters["ratio"] = median(windowTimes) / median(sedTimes);
    state.counters["undo_key_ms"] = *std::max_element(undoTimes.begin(), undoTimes.end()) * 1e3;
}
BENCHMARK(BM_ReplaceAllInWindow)
    ->ArgName("mode") // 0 the window's defaults (case ignored), 1 case matched, 2 pattern
    ->Arg(Defaults)
    ->Arg(MatchCase)
    ->Arg(Pattern)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // A round in a process of its own: --replace-once MODE FOLDER (the folder holds the sample).
    const bool once = argc == 4 && qstrcmp(argv[1], "--replace-once") == 0;
    QTemporaryDir dir;
    g_dir = &dir;
    QTemporaryDir* shared = nullptr;
    if (once) {
        shared = new QTemporaryDir(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/round-XXXXXX"));
        g_dir = shared;
        QFile::copy(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/sample.html"), shared->filePath(QStringLiteral("sample.html")));
    }
    // The settings the program starts with when it has no settings file: every default.
    SettingsGrid settings;
    IniFile none;
    settings.setSource(&none);
    auto prepare = [&] {
        ProgramFolders::init(g_dir->path());
        declareProgramSettings(settings);
        nrv::setSettings(&settings);
    };
    if (once)
        return runOffscreen(argc, argv, prepare, [&] {
            const int status = replaceOnce(Mode(atoi(argv[2])));
            delete shared;
            return status;
        });
    sampleFile(); // written once, copied by each round
    return runOffscreenBenchmarks(argc, argv, prepare);
}
