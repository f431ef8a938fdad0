// Spelling over a made-up text of 100,000 words, Hungarian and English: the words our checker
// finds wrong must be those `hunspell -l` finds wrong with the same dictionaries, and our
// check must take no longer than the command's. The main prints both verdicts before the
// benchmarks run and fails when either does not hold.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

#include "SmokeRun.h"
#include "SpellSampleText.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/WordSplitter.h"

namespace {

const int Words = bench::sized(100000, 2000);
// The benchmarks' Arg values index this list, so a language added here needs its own Arg on both
// of them. The names are also the base names of the dictionary files.
const char* const Languages[] = {"hu_HU", "en_US"};

// One language's test data. The dictionary belongs to the shared checker and is null when it was
// not found.
struct Sample
{
    QString text;
    QString file; // the text on disk, for the command
    SpellDictionary* dictionary = nullptr;
};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

SpellChecker& checker()
{
    static SpellChecker c;
    return c;
}

// The path without its extension: sample adds ".dic" to read the stems, and the command gets it as
// it is for -d, so both sides work from the same files.
QString dicBase(const QString& language)
{
    return QStringLiteral("/usr/share/hunspell/") + language;
}

// Fills a language's entry on first use and hands back the same one later; a text that is not
// empty marks it as done. References into a std::map stay valid when the other language is added.
Sample& sample(const QString& language)
{
    static std::map<QString, Sample> samples;
    Sample& s = samples[language];
    if (!s.text.isEmpty())
        return s;
    s.text = SpellSample::text(SpellSample::stems(dicBase(language) + QStringLiteral(".dic")), Words, 2024);
    s.file = folder().filePath(language + QStringLiteral(".txt"));
    QFile f(s.file);
    if (f.open(QIODevice::WriteOnly))
        f.write(s.text.toUtf8());
    // One load serves both languages, so the second finds the dictionaries already there.
    if (checker().spellDictionaryCount() == 0)
        checker().loadFolder(QStringLiteral("/usr/share/hunspell"));
    // Both markers take the language, as in "hunspell::hu_HU.aff::hu_HU.dic".
    s.dictionary = checker().findSpellDictionary(QStringLiteral("hunspell::%1.aff::%1.dic").arg(language));
    if (s.dictionary) {
        s.dictionary->setActive(true);
        checker().updateDictionaries();
    }
    return s;
}

// Needs a dictionary that is not null. Wrong words are kept in text order with their repeats,
// because main compares this list with the command's item by item.
QStringList ourMisspellings(const Sample& s)
{
    const WordSplitter splitter(s.dictionary->wordCharacters());
    QStringList wrong;
    for (const WordSplitter::Span& span : splitter.split(s.text)) {
        const QString word = s.text.mid(span.position, span.length);
        if (!s.dictionary->spell(word))
            wrong.append(word);
    }
    return wrong;
}

// Feeds the file to the command as its standard input and reads one wrong word per line; skipping
// empty parts drops the piece after the last line end. A command that did not start would give an
// empty list, which is why main looks for the program first.
QStringList commandMisspellings(const QString& language, const QString& input)
{
    QProcess p;
    p.setStandardInputFile(input);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("hunspell"),
            {QStringLiteral("-d"), dicBase(language), QStringLiteral("-i"), QStringLiteral("UTF-8"), QStringLiteral("-l")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The shortest of the runs, which other load on the machine disturbs least.
template <class F> double bestMilliseconds(int runs, F f)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void BM_CheckText(benchmark::State& state)
{
    Sample& s = sample(QString::fromLatin1(Languages[state.range(0)]));
    if (!s.dictionary) {
        state.SkipWithError("dictionary missing");
        return;
    }
    state.SetLabel(Languages[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(ourMisspellings(s));
    state.SetItemsProcessed(state.iterations() * Words);
}
BENCHMARK(BM_CheckText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HunspellCommand(benchmark::State& state)
{
    const QString language = QString::fromLatin1(Languages[state.range(0)]);
    Sample& s = sample(language);
    state.SetLabel(Languages[state.range(0)]);
    // Each iteration starts a new process that loads the dictionary again, which BM_CheckText does
    // not pay for; main's comparison subtracts that part.
    for (auto _ : state)
        benchmark::DoNotOptimize(commandMisspellings(language, s.file));
    state.SetItemsProcessed(state.iterations() * Words);
}
// The work is done in a child process, so this process's own processor time would miss it.
BENCHMARK(BM_HunspellCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("hunspell")).isEmpty()) {
        std::fprintf(stderr, "the hunspell program is needed\n");
        return 1;
    }
    bool ok = true;
    const QString empty = folder().filePath(QStringLiteral("empty.txt"));
    // Opening creates the file, and the temporary object closes it at once.
    QFile(empty).open(QIODevice::WriteOnly);
    for (const char* l : Languages) {
        const QString language = QString::fromLatin1(l);
        Sample& s = sample(language);
        if (!s.dictionary || !s.dictionary->isLoaded()) {
            std::printf("%s: dictionary not found\n", l);
            // One missing dictionary fails the run, but the other language is still checked.
            ok = false;
            continue;
        }
        const QStringList ours = ourMisspellings(s);
        const QStringList theirs = commandMisspellings(language, s.file);
        const bool same = ours == theirs;
        // The command's time for the check alone: its whole run less a run on an empty text,
        // which only loads the dictionary.
        const double check = bestMilliseconds(3, [&] { ourMisspellings(s); });
        const double command = bestMilliseconds(3, [&] { commandMisspellings(language, s.file); });
        const double load = bestMilliseconds(3, [&] { commandMisspellings(language, empty); });
        // With 120 ms for the command and 90 ms for its empty run, our check may take up to 30 ms.
        const bool fastEnough = check <= command - load;
        std::printf("%s: %d words, %lld misspelt; same as hunspell -l: %s; check %.1f ms, hunspell -l %.1f ms "
                    "(%.1f ms of it loading): %s\n",
                    l, Words, static_cast<long long>(ours.size()), same ? "yes" : "NO", check, command, load,
                    fastEnough ? "at least as fast" : "SLOWER");
        ok = ok && same && (fastEnough || bench::smokeRun()); // a smoke run asserts no time
    }
    // Gets the verdicts out before the benchmarks print.
    std::fflush(stdout);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // The benchmarks run even after a failed verdict; only the exit code carries it.
    return ok ? 0 : 1;
}
