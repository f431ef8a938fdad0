// Cleaning a 5 MB page with every rule the wizard runs by default (goal: under 1 s), and 1 MB
// beside 4 MB to show that the time grows with the size, not faster.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "OffscreenBenchmarks.h"
#include "LanguageSetup.h"
#include "SmokeRun.h"
#include "core/ProgramFolders.h"
#include "editor/lang/LangDefinitions.h"
#include "html/cleanup/HtmlCleanupEngine.h"

namespace {
// Whole chunks are added until the text holds at least `size` characters, so the page ends
// slightly over it, by less than one chunk plus the closing tags.
QString page(qsizetype size)
{
    const QString chunk =
        QStringLiteral("<div class=\"card\">\r\n  <h2>Title</h2>   <!-- a note -->\r\n\r\n  <p>Some  <b><b>bold</b></b> text,   a "
                       "<a href=\"/x?a=1&b=2\">link</a></p>\r\n<pre>\r\n  kept   as\r\n\r\n  written\r\n</pre>\r\n<script>\r\n"
                       "// c\r\nfunction f(a){ /* x */ if(a){return a+1;}return '<!--';}\r\n</script><strike>old</strike>\r\n</div>\r\n");
    QString text = QStringLiteral("<!DOCTYPE html>\r\n<html><head><title>Bench</title></head><body>\r\n");
    while (text.size() < size)
        text += chunk;
    return text + QStringLiteral("</body>\r\n</html>\r\n");
}

void clean(benchmark::State& state, qsizetype size)
{
    // Built once, outside the timed loop, so loading the language definitions is not measured.
    const HtmlCleanupEngine engine(bench::languageDefinitions());
    const QString source = page(bench::sized<qsizetype>(size, 64 * 1024));
    CleanupOptions options;
    options.collapseDoubleSpaces = true;
    for (auto _ : state) {
        // The engine rewrites the text in place, so each pass must start again from the untouched
        // source; a pass over already cleaned text would measure different work.
        QString text = source;
        if (engine.clean(text, options) != HtmlCleanupEngine::Outcome::Done)
            state.SkipWithError("the cleanup did not finish");
        benchmark::DoNotOptimize(text);
    }
    // A QString holds two bytes per character: 5 * 1024 * 1024 characters count as 10 MiB a pass.
    state.SetBytesProcessed(int64_t(state.iterations()) * source.size() * 2);
}

void BM_Cleanup5MB(benchmark::State& state)
{
    clean(state, 5 * 1024 * 1024);
}
BENCHMARK(BM_Cleanup5MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Cleanup1MB(benchmark::State& state)
{
    clean(state, 1024 * 1024);
}
BENCHMARK(BM_Cleanup1MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Read against the 1 MB row: linear growth gives about four times its time, quadratic growth about
// sixteen.
void BM_Cleanup4MB(benchmark::State& state)
{
    clean(state, 4 * 1024 * 1024);
}
BENCHMARK(BM_Cleanup4MB)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
