// Emmet expansion of large abbreviations (goal: under 50 ms each).
#include <benchmark/benchmark.h>

#include "editor/emmet/EmmetEngine.h"
#include "SourcePaths.h"

namespace {
EmmetEngine& engine()
{
    static EmmetEngine e(QStringLiteral(NORVANE_SOURCE_DATA "/Modules/Emmet/Snippets.ini"),
                         QStringLiteral(NORVANE_SOURCE_DATA "/Modules/Emmet/Lorem.txt"));
    return e;
}

void expandBench(benchmark::State& state, const QString& abbreviation, int elements)
{
    for (auto _ : state) {
        const QString r = engine().expand(abbreviation, QStringLiteral("xml"), QString());
        if (r.count(QStringLiteral("</")) < elements)
            state.SkipWithError("expansion is short");
        benchmark::DoNotOptimize(r);
    }
}

void BM_EmmetListOf1000Links(benchmark::State& state)
{
    expandBench(state, QStringLiteral("ul>li.item$*1000>a[href=#$]{x$}"), 2000);
}
BENCHMARK(BM_EmmetListOf1000Links)->Unit(benchmark::kMillisecond);

void BM_EmmetNestedGroups100x100(benchmark::State& state)
{
    expandBench(state, QStringLiteral("(div>p*100)*100"), 10100);
}
BENCHMARK(BM_EmmetNestedGroups100x100)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
