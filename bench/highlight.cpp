// Styling speed: a 10 MB HTML page from scratch, and the restyle after one keystroke in its
// middle (the lines QScintilla asks for: from the changed line to the end of a screen).
#include <benchmark/benchmark.h>

#include "SmokeRun.h"
#include "OffscreenBenchmarks.h"

#include <QApplication>
#include <Qsci/qsciscintilla.h>

#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/highlight/PageScanner.h"
#include "editor/highlight/WebScanner.h"
#include "editor/highlight/IniHighlighter.h"
#include "SourcePaths.h"

namespace {

QByteArray bigPage()
{
    const QByteArray block =
        "<div class=\"item\" id=\"n1\"><p>Some text &amp; more text, \xc3\xa1rv\xc3\xadzt\xc5\xb1r\xc5\x91 t\xc3\xbck\xc3\xb6rf\xc3\xbar\xc3\xb3g\xc3\xa9p.</p>\n"
        "<style>\n.item { color: #336699; margin: 0 auto; } /* note */\n</style>\n"
        "<script type=\"text/javascript\">\nfunction f(a) { var s = \"<b>\" + a; return s.length * 2; } // done\n</script>\n"
        "<?php echo htmlspecialchars($title); /* c */ ?>\n"
        "<!-- a comment -->\n<a href=\"https://example.org/x?y=1\">link</a></div>\n";
    QByteArray page = "<!DOCTYPE html>\n<html><head><title>Bench</title></head><body>\n";
    while (page.size() < bench::sized(10 * 1024 * 1024, 64 * 1024))
        page += block;
    return page + "</body></html>\n";
}

QsciScintilla* editorWith(QsciLexer* lexer)
{
    static const QByteArray page = bigPage();
    auto* ed = new QsciScintilla;
    ed->setUtf8(true);
    ed->setLexer(lexer);
    lexer->setParent(ed);
    ed->SendScintilla(QsciScintillaBase::SCI_SETTEXT, page.constData());
    return ed;
}

QsciLexer* iniHtmlLexer()
{
    // As a document gets it: the definition file's markup with the web blocks scanned inside.
    auto high = std::make_shared<IniHighlighter>();
    high->loadFromIniFile(QStringLiteral(NORVANE_SOURCE_DATA "/Modules/Highlighters/HTML(JScript+VBScript+ASP).ini"));
    if (PageScanner::wanted(*high))
        return new ScannerLexer(std::make_shared<PageScanner>(high));
    return new ScannerLexer(high);
}

void styleAll(benchmark::State& state, QsciLexer* lexer)
{
    QsciScintilla* ed = editorWith(lexer);
    for (auto _ : state) {
        ed->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
        ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    }
    state.counters["MB"] = double(ed->length()) / (1024 * 1024);
    delete ed;
}

void keystroke(benchmark::State& state, QsciLexer* lexer)
{
    QsciScintilla* ed = editorWith(lexer);
    using B = QsciScintillaBase;
    ed->SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
    const long middle = ed->length() / 2;
    const long line = ed->SendScintilla(B::SCI_LINEFROMPOSITION, middle);
    const long lineStart = ed->SendScintilla(B::SCI_POSITIONFROMLINE, line);
    const long screenEnd = ed->SendScintilla(B::SCI_POSITIONFROMLINE, line + 60);
    for (auto _ : state) {
        // The edit itself is the editor component's cost, the same with or without a
        // highlighter; only the restyle it causes is measured.
        state.PauseTiming();
        ed->SendScintilla(B::SCI_INSERTTEXT, middle, "x");
        state.ResumeTiming();
        // What painting asks for: from the changed line to the end of a screen.
        ed->SendScintilla(B::SCI_COLOURISE, (unsigned long)lineStart, screenEnd);
        state.PauseTiming();
        ed->SendScintilla(B::SCI_DELETERANGE, middle, 1L);
        ed->SendScintilla(B::SCI_COLOURISE, (unsigned long)lineStart, screenEnd);
        state.ResumeTiming();
    }
    delete ed;
}

void BM_StyleWholePage_BuiltinWeb(benchmark::State& s)
{
    styleAll(s, HighlighterStore::builtinLexer(0, nullptr));
}
void BM_StyleWholePage_HtmlDefinition(benchmark::State& s)
{
    styleAll(s, iniHtmlLexer());
}
void BM_Keystroke_BuiltinWeb(benchmark::State& s)
{
    keystroke(s, HighlighterStore::builtinLexer(0, nullptr));
}
void BM_Keystroke_HtmlDefinition(benchmark::State& s)
{
    keystroke(s, iniHtmlLexer());
}

// 300 KB of minified script on one line (once searched the rest of the line at every token).
void BM_LongMinifiedScriptLine(benchmark::State& state)
{
    QString line = QStringLiteral("<script>");
    while (line.size() < bench::sized(300000, 10000))
        line += QStringLiteral("var a=b+c*(d-1);if(a){f(a,'x')}");
    line += QStringLiteral("</script><p>x</p>");
    QVector<StyleRun> runs;
    for (auto _ : state) {
        WebScanner web;
        benchmark::DoNotOptimize(web.scanLine(line, 0, runs));
    }
}

} // namespace

BENCHMARK(BM_LongMinifiedScriptLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StyleWholePage_BuiltinWeb)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StyleWholePage_HtmlDefinition)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Keystroke_BuiltinWeb)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_Keystroke_HtmlDefinition)->Unit(benchmark::kMicrosecond)->Iterations(50);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
