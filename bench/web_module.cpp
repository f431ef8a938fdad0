// The web engine's first use in a fresh process (the module loads once per process): the module's
// load, the first view, the load's start, its end and the first frame after it, each from the
// moment the page was asked for.
//   xvfb-run -a bench_web_module --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "platform/web/WebEngineModule.h"
#include "platform/web/WebEngineSetup.h"
#include "platform/web/WebView.h"

namespace {

// The phases of the first page, in milliseconds from the start of the module's load.
struct Phases
{
    double module = 0;  // the module loaded and its scheme registered
    double view = 0;    // the first view made (the engine's profile and context with it)
    double started = 0; // the engine reports the load begun (its render process asked for)
    double loaded = 0;  // the page has loaded
    double painted = 0; // the page has drawn a frame after loading
};

// In the child: the phases of one first page, on stdout. The page is a small file page, as a
// preview of a saved document is.
int measureOnce(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("NORVANE_MODULE_DIR"))
        qputenv("NORVANE_MODULE_DIR", NORVANE_MODULE_BUILD_DIR);
    WebEngineSetup::beforeApplication();
    QApplication app(argc, argv);
    WebEngineSetup::afterApplication();
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    QFile f(page);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write("<!DOCTYPE html><html><head><title>T</title></head><body><h1>Cím</h1><p>Bekezdés.</p></body></html>");
    f.close();
    QWidget window;
    window.resize(800, 600);
    window.show();
    QElapsedTimer t;
    t.start();
    Phases p;
    if (!WebEngineModule::shared().load()) {
        std::fprintf(stderr, "%s\n", qPrintable(WebEngineModule::shared().errorText()));
        return 1;
    }
    p.module = t.nsecsElapsed() / 1e6;
    auto* view = new WebView(&window);
    view->setGeometry(0, 0, 800, 600);
    view->show();
    p.view = t.nsecsElapsed() / 1e6;
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(view, &WebView::loadStarted, &loop, [&] {
        if (p.started == 0)
            p.started = t.nsecsElapsed() / 1e6;
    });
    QObject::connect(view, &WebView::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        p.loaded = t.nsecsElapsed() / 1e6;
        // The script's answer comes after the renderer has run a frame of the loaded page.
        view->runJavaScript(QStringLiteral("document.body.offsetHeight"), [&](const QVariant&) {
            p.painted = t.nsecsElapsed() / 1e6;
            loop.quit();
        });
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    view->open(QUrl::fromLocalFile(page));
    loop.exec();
    if (!loaded || p.painted == 0)
        return 1;
    std::printf("%f %f %f %f %f\n", p.module, p.view, p.started, p.loaded, p.painted);
    return 0;
}

void BM_FirstWebView(benchmark::State& state)
{
    std::vector<std::vector<double>> phases(5);
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure-once")});
        child.waitForFinished(120000);
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || f.size() != 5) {
            state.SkipWithError("the child did not load a page");
            return;
        }
        for (int i = 0; i < 5; ++i)
            phases[i].push_back(f[i].toDouble());
        state.SetIterationTime(f[4].toDouble() / 1000.0);
    }
    const char* names[] = {"module_ms", "view_ms", "started_ms", "loaded_ms", "painted_ms"};
    for (int i = 0; i < 5; ++i) {
        std::sort(phases[i].begin(), phases[i].end());
        state.counters[names[i]] = phases[i][phases[i].size() / 2];
    }
}
BENCHMARK(BM_FirstWebView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--measure-once") == 0)
        return measureOnce(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
