// The web engine's first use: loading its module and making the first view until a page has
// loaded, each in a fresh process (the module loads once per process), against an editor start
// that never pays for it.
//   xvfb-run -a bench_web_module --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "platform/web/WebEngineModule.h"
#include "platform/web/WebEngineSetup.h"
#include "platform/web/WebView.h"

namespace {

// In the child: the module's load and the first blank page, in milliseconds, on stdout.
int measureOnce(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("NORVANE_MODULE_DIR"))
        qputenv("NORVANE_MODULE_DIR", NORVANE_MODULE_BUILD_DIR);
    WebEngineSetup::beforeApplication();
    QApplication app(argc, argv);
    WebEngineSetup::afterApplication();
    QElapsedTimer t;
    t.start();
    if (!WebEngineModule::shared().load()) {
        std::fprintf(stderr, "%s\n", qPrintable(WebEngineModule::shared().errorText()));
        return 1;
    }
    const double loadMs = t.nsecsElapsed() / 1e6;
    WebView view;
    view.resize(800, 600);
    view.show();
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(&view, &WebView::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    view.open(QUrl(QStringLiteral("about:blank")));
    loop.exec();
    if (!loaded)
        return 1;
    std::printf("%f %f\n", loadMs, t.nsecsElapsed() / 1e6);
    return 0;
}

void BM_FirstWebView(benchmark::State& state)
{
    std::vector<double> loads;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure-once")});
        child.waitForFinished(120000);
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || f.size() != 2) {
            state.SkipWithError("the child did not load a page");
            return;
        }
        loads.push_back(f[0].toDouble());
        state.SetIterationTime(f[1].toDouble() / 1000.0);
    }
    std::sort(loads.begin(), loads.end());
    state.counters["module_load_ms"] = loads[loads.size() / 2];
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
