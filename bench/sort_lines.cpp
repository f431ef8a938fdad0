// Sorting a million lines with the "Rendezés" line operation, and the result, made unique,
// checked against `sort -f | uniq` under the same collation (C.UTF-8).
#include <benchmark/benchmark.h>

#include <QLocale>

#include "SmokeRun.h"
#include "SortUniqCheck.h"
#include "textops/lineops/LineOperations.h"

static void BM_SortLines(benchmark::State& state)
{
    QLocale::setDefault(QLocale::c());
    static const QStringList lines = LineOperations::splitLines(sortcheck::sampleText(bench::sized(1'000'000, 20'000)));
    QStringList sorted;
    for (auto _ : state) {
        sorted = LineOperations::sortLines(lines);
        benchmark::DoNotOptimize(sorted);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
    bool ok = false;
    const QStringList theirs = sortcheck::systemSortUniq(lines, ok);
    if (!ok) {
        state.SkipWithError("sort | uniq did not run");
        return;
    }
    if (!sortcheck::firstDifference(sortcheck::uniqueAfterSort(sorted), theirs).isEmpty())
        state.SkipWithError("the sorted lines differ from sort | uniq");
}
BENCHMARK(BM_SortLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
