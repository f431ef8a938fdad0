// Emmet expansion of large abbreviations (goal: under 50 ms each).
#include <benchmark/benchmark.h>

#include "html/emmet/EmmetEngine.h"
#include "html/emmet/EmmetFilters.h"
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

// A thousand million elements asked for: the copy budget ends the expansion.
void BM_EmmetCopyBudget(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(engine().expand(QStringLiteral("((li*1000)*1000)*1000"), QStringLiteral("xml"), QString()));
}
BENCHMARK(BM_EmmetCopyBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

// The comment filter over every copy the budget allows, and over 40,000 elements that never close
// (it once searched to the end of the text for each one).
void BM_EmmetCommentFilter(benchmark::State& state)
{
    QString open;
    for (int i = 0; i < 40000; ++i)
        open += QStringLiteral("<div class=\"a%1\">\r\n").arg(i);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EmmetFilters::comments(open));
        benchmark::DoNotOptimize(engine().expand(QStringLiteral(".a*1000>.b*1000|c"), QStringLiteral("xml"), QString()));
    }
}
BENCHMARK(BM_EmmetCommentFilter)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
