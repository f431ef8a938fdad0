// Formatting a 1 MB minified HTML page and a 1 MB style sheet (goal: under 1 s each), beside
// `tidy -indent -q` on the same page when tidy is installed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "LanguageSetup.h"
#include "SmokeRun.h"
#include "editor/format/CodeFormatter.h"
#include "editor/lang/LangDefinitions.h"
#include "core/ProgramFolders.h"

namespace {
// The page has no line break at all, and its script and style blocks put two more languages inside
// the HTML. It also has tags that take no closing tag: img, input and br.
QString minifiedPage()
{
    const QString chunk =
        QStringLiteral("<div class=\"card\"><h2>Title</h2><p>Some <b>bold</b> text, a <a href=\"/x?a=1&b=2\">link</a> and "
                       "<img src=\"a.png\" alt=\"pic\"></p><ul><li>one</li><li>two</li><li>three</li></ul><table><tr><td>1</td>"
                       "<td>2</td></tr></table><form action=\"/s\"><input type=\"text\" name=\"q\"><br></form>"
                       "<script>function f(a){if(a){return a+1;}return 0;}</script><style>.c{color:red;margin:0}</style></div>");
    QString page = QStringLiteral("<!DOCTYPE html><html><head><title>Bench</title></head><body>");
    // Whole chunks are added, so the page may pass the target by less than one chunk, but no
    // element is left open at the end.
    while (page.size() < bench::sized(1024 * 1024, 64 * 1024))
        page += chunk;
    return page + QStringLiteral("</body></html>");
}

QString styleSheet()
{
    const QString chunk = QStringLiteral(".nav a:hover{color:#333;text-decoration:underline;padding:2px 4px}#main{margin:0 auto;width:80%}"
                                         "h1,h2{font-family:Arial,sans-serif;font-weight:700}/* note */p{line-height:1.5}");
    QString css;
    while (css.size() < bench::sized(1024 * 1024, 64 * 1024))
        css += chunk;
    return css;
}

void BM_FormatHtml1MB(benchmark::State& state)
{
    // Called once before the loop so that any setup done by the first call stays out of the
    // timings.
    bench::languageDefinitions();
    const QString page = minifiedPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(formattedCode(bench::languageDefinitions(), page, QStringLiteral("html")));
    // size() counts UTF-16 units; the page is pure ASCII, so this equals its size in UTF-8 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}
BENCHMARK(BM_FormatHtml1MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FormatCss1MB(benchmark::State& state)
{
    bench::languageDefinitions();
    const QString css = styleSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(formattedCode(bench::languageDefinitions(), css, QStringLiteral("style")));
    state.SetBytesProcessed(int64_t(state.iterations()) * css.size());
}
BENCHMARK(BM_FormatCss1MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each round times a whole process: starting tidy, reading the file, formatting and passing back
// the output. The formatter above works in memory, so the two times do not cover the same work.
void BM_TidyIndentHtml1MB(benchmark::State& state)
{
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty()) {
        state.SkipWithError("tidy is not installed");
        return;
    }
    // Must outlive the loop, because its destructor deletes the folder and the page in it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(minifiedPage().toUtf8());
    // Closing flushes QFile's buffer; without it tidy could read a page cut short.
    f.close();
    for (auto _ : state) {
        QProcess p;
        p.start(tidy, {QStringLiteral("-indent"), QStringLiteral("-q"), path});
        // Waits up to two minutes instead of Qt's default 30 seconds. QProcess collects the output
        // meanwhile, so tidy does not block on a full pipe.
        p.waitForFinished(120000);
        benchmark::DoNotOptimize(p.readAllStandardOutput());
    }
}
BENCHMARK(BM_TidyIndentHtml1MB)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Has to come before the run, as it takes the benchmark flags, such as the filter, out of
    // argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
