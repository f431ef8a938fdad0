// Loading documents: reading and decoding 10 MB and 100 MB files, the same files through
// `cat`, and the whole open into a tab, with the longest time the window's event loop stood
// still during the open ("stall_ms": what the user sees as a frozen window).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "documents/DocumentTabs.h"
#include "documents/TextReader.h"
#include "editor/control/DocEditor.h"
#include "core/ProgramFolders.h"

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// An HTML page of about `mb` megabytes with accented text (UTF-8 without mark).
QString fileOf(int mb)
{
    const QString path = folder().filePath(QStringLiteral("page%1.html").arg(mb));
    if (QFile::exists(path))
        return path;
    const QByteArray line = QByteArray("<p class=\"x\">\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p "
                                       "<a href=\"index.html#12\">hivatkoz\xC3\xA1s</a> lorem ipsum dolor sit amet</p>\n");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const qint64 target = qint64(mb) * 1024 * 1024;
    QByteArray block;
    while (block.size() < 1024 * 1024)
        block += line;
    for (qint64 written = 0; written < target; written += block.size())
        f.write(block);
    return path;
}

void BM_Cat(benchmark::State& state)
{
    const QString path = fileOf(int(state.range(0)));
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("cat"), {path});
        p.waitForFinished(-1);
    }
}
BENCHMARK(BM_Cat)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ReadAndDecode(benchmark::State& state)
{
    const QString path = fileOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextReader::readFile(path).text.size());
}
BENCHMARK(BM_ReadAndDecode)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_OpenInTab(benchmark::State& state)
{
    const QString path = fileOf(int(state.range(0)));
    QTabWidget page;
    page.resize(900, 600);
    page.show();
    DocumentTabs docs(&page, nullptr);
    double worstStall = 0;
    for (auto _ : state) {
        // A 5 ms timer measures how long the event loop stood still.
        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 stall = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            stall = std::max(stall, sinceTick.elapsed());
            sinceTick.restart();
        });
        tick.start();
        docs.BevanToltveRaugrik(path);
        QApplication::processEvents();   // the first screen is painted
        state.counters["lexer"] = docs.Html(-1) && docs.Html(-1)->lexer() ? 1 : 0;
        stall = std::max(stall, sinceTick.elapsed());
        worstStall = std::max(worstStall, double(stall));
        state.PauseTiming();
        docs.closeTab(-1);
        docs.hsty().del(path);
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = worstStall;
}
BENCHMARK(BM_OpenInTab)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The shipped highlighters are there, as in a real start.
    ProgramFolders::init(folder().filePath(QStringLiteral("program")));
    ProgramFolders::installShippedFiles();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
