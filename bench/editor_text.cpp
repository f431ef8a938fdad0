// The editor's hot paths: UTF-16 position mapping and replace-all over a large document.
#include <benchmark/benchmark.h>

#include "OffscreenBenchmarks.h"

#include <QApplication>

#include "editor/control/DocEditor.h"
#include "editor/control/EditorSearch.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/PlainSearchEngine.h"

namespace {

// Each line holds three "<b>" tags, so 20,000 lines give 60,000 matches. An accented letter takes
// two UTF-8 bytes for one UTF-16 unit and the emoji four bytes for two units, so indexes and byte
// offsets drift further apart with every line.
QString bigText(int lines)
{
    QString t;
    for (int i = 0; i < lines; ++i)
        t += QStringLiteral("árvíz <b>x</b> tűrő <b>y</b> \t😀 <b>z</b>\n");
    return t;
}

void BM_SelStartRoundTrip(benchmark::State& state)
{
    DocEditor ed;
    ed.buffer().setText(bigText(20000));
    const int len = ed.buffer().textLength();
    int i = 0;
    for (auto _ : state) {
        ed.setSelStart((i += 7919) % len);
        benchmark::DoNotOptimize(ed.caretX());
    }
}
BENCHMARK(BM_SelStartRoundTrip);

void BM_MapOnOneLongLine(benchmark::State& state)
{
    DocEditor ed;
    QString one(1000000, QLatin1Char('a'));
    one[500000] = QChar(0x151);
    ed.buffer().setText(one);
    int i = 0;
    for (auto _ : state) {
        // The index runs from 900000 down to 899001, then starts over. It stays past the one
        // two-byte letter at 500000, so in UTF-8 index 900000 is byte 900001.
        benchmark::DoNotOptimize(ed.buffer().indexFromByte(ed.buffer().byteFromIndex(900000 - (i++ % 1000))));
    }
}
BENCHMARK(BM_MapOnOneLongLine);

void BM_ReplaceAll60k(benchmark::State& state)
{
    const QString text = bigText(20000);
    DocEditor ed;
    PlainSearchEngine plain;
    for (auto _ : state) {
        state.PauseTiming();
        // Refilled with the clock stopped, because a run uses up the matches: "<strong>" does not
        // contain "<b>".
        ed.buffer().setText(text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            EditorSearch(ed, plain).run(QStringLiteral("<b>"), QStringLiteral("<strong>"), FindReplaceAll | FindEntireScope));
    }
}
BENCHMARK(BM_ReplaceAll60k)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
