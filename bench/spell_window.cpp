// The spell check of a long page and the window: a page of 60,000 lines whose words are all
// right is checked from its top with the spelling panel, while a timer beats every 5 ms on the
// window's thread. The longest gap between two beats is how long the window could not answer;
// the main fails when it is longer than a tenth of a second. A smoke run checks a short page.
#include <benchmark/benchmark.h>

#include "OffscreenBenchmarks.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "PanelTestSupport.h"
#include "SmokeRun.h"
#include "SpellSampleText.h"
#include "TestSupport.h"
#include "../tests/editor/WindowHostTestSupport.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/SpellService.h"
#include "search/SpellingSidePanel.h"

namespace {

const int Lines = bench::sized(60000, 600);
// The longest the window may go unanswered while a check runs.
constexpr qint64 LongestStallMs = 100;

// "<p>" and a dozen words the dictionary knows, a line each.
QString page(SpellDictionary& dictionary)
{
    QStringList known;
    for (const QString& word : SpellSample::stems(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        if (known.size() < 4000 && dictionary.spell(word))
            known << word;
    QString text = QStringLiteral("<!DOCTYPE html>\n<html><body>\n");
    for (int line = 0; line < Lines; ++line) {
        text += QStringLiteral("<p>");
        for (int w = 0; w < 12; ++w)
            text += known.at((line * 12 + w) * 7919 % known.size()) + QLatin1Char(' ');
        text += QStringLiteral("</p>\n");
    }
    return text + QStringLiteral("</body></html>\n");
}

struct Stall
{
    qint64 longestMs = 0;
    qint64 totalMs = 0;
};

// One check of the whole page; the heartbeat's longest gap while it ran.
Stall checkOnce(SpellingSidePanel& panel, DocEditor& editor)
{
    editor.setSelStart(0);
    QElapsedTimer sinceBeat;
    QElapsedTimer total;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] { longest = qMax(longest, sinceBeat.restart()); });
    beat.start();
    total.start();
    sinceBeat.start();
    panel.check();
    while (panel.checking())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    longest = qMax(longest, sinceBeat.elapsed());
    return {longest, total.elapsed()};
}

struct Setup
{
    FakeSettings settings;
    FakeMessages messages;
    SpellChecker checker;
    SpellService service{checker, {}};
    DocEditor editor;
    FakeWindowHost host;
    std::unique_ptr<SpellingSidePanel> panel;
    bool ready = false;

    Setup()
    {
        checker.loadFolder(QStringLiteral("/usr/share/hunspell"));
        SpellDictionary* english = checker.findSpellDictionary(QStringLiteral("hunspell::en_US.aff::en_US.dic"));
        if (!english)
            return;
        english->setActive(true);
        checker.updateDictionaries();
        host.document.documents = 1;
        host.document.file = QStringLiteral("/a/page.html");
        host.document.editorWidget = &editor;
        editor.buffer().setText(page(*english));
        panel = std::make_unique<SpellingSidePanel>(host, service, nullptr);
        ready = english->isLoaded();
    }
};

// Made in the main, while the application lives.
Setup* g_setup = nullptr;

Setup& setup()
{
    return *g_setup;
}

void BM_CheckLongPage(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError("the en_US dictionary is needed");
        return;
    }
    qint64 longest = 0;
    for (auto _ : state)
        longest = qMax(longest, checkOnce(*s.panel, s.editor).longestMs);
    state.counters["longest_stall_ms"] = double(longest);
}
BENCHMARK(BM_CheckLongPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreen(
        argc, argv, [] {},
        [&] {
            Setup made;
            g_setup = &made;
            bool ok = true;
            if (made.ready) {
                const Stall s = checkOnce(*made.panel, made.editor);
                std::printf("spell check of %d lines: %lld ms, the window held at most %lld ms at a time\n", Lines,
                            static_cast<long long>(s.totalMs), static_cast<long long>(s.longestMs));
                std::fflush(stdout);
                ok = s.longestMs <= LongestStallMs || bench::smokeRun(); // a smoke run asserts no time
            }
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            g_setup = nullptr;
            return ok ? 0 : 1;
        });
}
