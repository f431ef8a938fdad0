// Search and replace-all over a 10 MB text (10 million characters of HTML-like Hungarian text).
#include <benchmark/benchmark.h>

#include <QString>

#include "SampleText.h"
#include "utils/TextSearch.h"

namespace {

using bench::sampleText;

// Call this after the timed loop, when iterations() is final. SetBytesProcessed takes the total of
// the whole run, so the length is multiplied by the passes, in 64 bits because 1000 passes over 10
// million characters already make 10,000,000,000.
void setThroughput(benchmark::State& state, qsizetype chars)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * chars); // one byte per character
    // The size of one pass, not of the run: 10,000,000 characters give 10.
    state.counters["MB"] = double(chars) / 1e6;
}

void BM_PosFrom_Forward_NotFound(benchmark::State& state)
{
    const QString& t = sampleText();
    const QString what = QStringLiteral("</table>");
    for (auto _ : state)
        benchmark::DoNotOptimize(findFrom(what, t, 1, 0));
    setThroughput(state, t.size());
}

void BM_PosFrom_Forward_FromMiddle_AtEnd(benchmark::State& state)
{
    QString t = sampleText();
    // Appending detaches this copy, so the shared sample stays as it was for the other benchmarks,
    // and it guarantees a match in the last six characters.
    t += QStringLiteral("needle");
    const QString what = QStringLiteral("needle");
    for (auto _ : state)
        benchmark::DoNotOptimize(findFrom(what, t, 2, 0));
    setThroughput(state, t.size());
}

void BM_PosFrom_Backward_NotFound(benchmark::State& state)
{
    const QString& t = sampleText();
    // The search starts from the text's length and passes 1 as the last argument, where the
    // forward cases pass 0.
    const QString what = QStringLiteral("</table>");
    for (auto _ : state)
        benchmark::DoNotOptimize(findFrom(what, t, int(t.size()), 1));
    setThroughput(state, t.size());
}

void BM_ReplaceAllText_100kHits_CaseSensitive(benchmark::State& state)
{
    const QString& t = sampleText();
    for (auto _ : state) {
        // The result is built and freed inside the loop, so both costs are timed.
        QString r = replaceAllText(t, QStringLiteral("alma"), QStringLiteral("szilva"), 1);
        benchmark::DoNotOptimize(r.data());
    }
    setThroughput(state, t.size());
}

void BM_ReplaceAllText_100kHits_IgnoreCase(benchmark::State& state)
{
    const QString& t = sampleText();
    for (auto _ : state) {
        QString r = replaceAllText(t, QStringLiteral("ALMA"), QStringLiteral("szilva"), 0);
        benchmark::DoNotOptimize(r.data());
    }
    setThroughput(state, t.size());
}

} // namespace

BENCHMARK(BM_PosFrom_Forward_NotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PosFrom_Forward_FromMiddle_AtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PosFrom_Backward_NotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllText_100kHits_CaseSensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllText_100kHits_IgnoreCase)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
