#pragma once
// The main() of a benchmark program that needs widgets: a QApplication on the offscreen platform
// (unless another platform is asked for), the set-up the benchmarks share, then every benchmark.
#include <QApplication>
#include <benchmark/benchmark.h>

// A QApplication on the offscreen platform (unless another platform is asked for), the set-up,
// then `body`, whose status the program returns.
template <class Prepare, class Body> int runOffscreen(int argc, char** argv, Prepare prepare, Body body)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepare();
    return body();
}

template <class Prepare> int runOffscreenBenchmarks(int argc, char** argv, Prepare prepare)
{
    return runOffscreen(argc, argv, prepare, [&] {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}

inline int runOffscreenBenchmarks(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv, [] {});
}
