// The HTML-to-text converter over a big page (10 MB) with every block kind, headings, entities
// and tags on every line; and the text-to-HTML converter over the text it gives.
#include <benchmark/benchmark.h>

#include <QString>

#include "SmokeRun.h"
#include "html/convert/HtmlToText.h"
#include "html/convert/TextToHtml.h"

namespace {
// Repeats one block until the page holds at least `size` characters, so every stretch of it gives
// the converter the same mix of work; the total overshoots by less than one block, plus the
// closing tags.
QString page()
{
    const qsizetype size = bench::sized<qsizetype>(10 * 1024 * 1024, 64 * 1024);
    QString html = QStringLiteral("<html><head><title>Nagy oldal</title><style>p{}</style></head><body>\n");
    const QString block = QStringLiteral("<h2 class=\"x\">Fejléc</h2>\n<p>Árvíztűrő <b>tükörfúrógép</b> &amp; a gyors barna róka, "
                                         "http://a.hu/x?q=1 és me@x.hu.</p>\n<!-- megjegyzés -->\n<script>var a = 1 < 2;</script>\n"
                                         "<table><tr><td>egy</td><td>kettő</td></tr></table>\n<?php echo 1; ?>\n");
    // The last append can start at size - 1 characters, so room for one whole block beyond `size`
    // keeps the loop from reallocating.
    html.reserve(size + block.size());
    while (html.size() < size)
        html += block;
    return html + QStringLiteral("</body></html>\n");
}
} // namespace

static void BM_HtmlToText(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count; the page is built once, outside the timed loop.
    static const QString html = page();
    for (auto _ : state) {
        const std::optional<QString> text = HtmlToText::convert(html);
        // Without this check a conversion that gives nothing would count as a very fast one.
        if (!text || text->isEmpty())
            state.SkipWithError("no text");
        benchmark::DoNotOptimize(text);
    }
    // QString holds UTF-16, two bytes a unit: 10,485,760 units count as 20,971,520 bytes per
    // iteration.
    state.SetBytesProcessed(state.iterations() * html.size() * 2);
}
BENCHMARK(BM_HtmlToText)->Unit(benchmark::kMillisecond);

static void BM_TextToHtml(benchmark::State& state)
{
    static const QString text = HtmlToText::convert(page()).value_or(QString());
    TextToHtmlOptions o;
    o.set(TextToHtmlOptions::Formatted, QStringLiteral("1"));
    o.set(TextToHtmlOptions::RuleMinimum, QStringLiteral("6"));
    o.set(TextToHtmlOptions::Links, QStringLiteral("1"));
    o.set(TextToHtmlOptions::AtSign, QStringLiteral("@"));
    o.set(TextToHtmlOptions::Frame, QStringLiteral("1"));
    for (auto _ : state) {
        const std::optional<QString> html = TextToHtml::convert(text, o);
        if (!html || html->isEmpty())
            state.SkipWithError("no page");
        benchmark::DoNotOptimize(html);
    }
    // Counts the text read, not the HTML produced.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_TextToHtml)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
