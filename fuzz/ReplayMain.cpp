// The fuzz targets without libFuzzer: every file of the seed corpus, then deterministic
// mutations of them until the time given is up. A broken oracle aborts, naming the input's
// bytes. Usage: fuzz_<name> CORPUS_FOLDER [--seconds N]
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "FuzzSupport.h"

namespace {
// Must not be zero, since the shifts and XORs in next() would then give zero for ever. The fixed
// start makes each run draw the same sequence.
quint64 g_state = 0x9E3779B97F4A7C15ULL;
quint32 next()
{
    g_state ^= g_state << 13;
    g_state ^= g_state >> 7;
    g_state ^= g_state << 17;
    return quint32(g_state >> 11);
}

// Bytes the readers treat specially: marks, NULs, surrogate halves, line ends, markup.
const char kInteresting[] = {'\0', '\xFF', '\xFE', '\xEF', '\xBB', '\xBF', '\xD8', '\xDC', '\r', '\n',
                             '<',  '>',    '"',    '=',    '[',    ']',    '{',    '}',    '*',  '\x80'};

// Applies one to four random edits to its own copy, so the seed stays intact. The corpus must not
// be empty, as its size is a divisor.
QByteArray mutate(QByteArray b, const std::vector<QByteArray>& corpus)
{
    const int steps = 1 + int(next() % 4);
    for (int s = 0; s < steps; ++s) {
        // The + 1 allows a position just past the end: 3 bytes give 0 to 3. Inserting there
        // appends, while the edits that need an existing byte skip it.
        const qsizetype at = b.isEmpty() ? 0 : qsizetype(next() % quint32(b.size() + 1));
        switch (next() % 6) {
        case 0:
            if (at < b.size())
                b[at] = char(b[at] ^ char(1u << (next() % 8)));
            break;
        case 1:
            b.insert(at, kInteresting[next() % sizeof kInteresting]);
            break;
        case 2:
            if (at < b.size())
                b.remove(at, 1 + qsizetype(next() % 4));
            break;
        case 3:
            // Doubles a short run in place: "abcd" at 1 with length 2 becomes "abcbcd".
            if (at < b.size())
                b.insert(at, b.mid(at, 1 + qsizetype(next() % 16)));
            break;
        case 4: {
            const QByteArray& other = corpus[next() % corpus.size()];
            if (!other.isEmpty())
                b.insert(at, other.mid(qsizetype(next() % quint32(other.size())), 1 + qsizetype(next() % 32)));
            break;
        }
        default:
            b.insert(at, char(next() & 0xFF));
            break;
        }
    }
    // Keeps mutations to 4096 bytes; seeds are run at their full length.
    return b.left(4096);
}

// The input being run, or null between runs, when the handler has no bytes to print.
const QByteArray* g_current = nullptr;

// A broken oracle aborts: the input that broke it is written out in hex, without allocating.
extern "C" void sayInput(int)
{
    static const char digits[] = "0123456789abcdef";
    const char head[] = "input that broke the oracle (hex): ";
    (void)!::write(2, head, sizeof head - 1);
    if (g_current)
        for (qsizetype i = 0; i < g_current->size(); ++i) {
            const auto c = quint8(g_current->at(i));
            // The high half comes first: byte 60 is written as "3c ".
            const char pair[3] = {digits[c >> 4], digits[c & 15], ' '};
            (void)!::write(2, pair, 3);
        }
    (void)!::write(2, "\n", 1);
    // With the default action back, the raised signal ends the process as an abort instead of
    // entering this handler again.
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

// Only the address is kept for the handler, so the input must outlive the call.
void run(const QByteArray& input)
{
    g_current = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size()));
    g_current = nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER [--seconds N]\n", argv[0]);
        return 2;
    }
    double seconds = 2;
    // Stopping at i + 1 < argc means a value always follows the option. The last one given wins,
    // and text that is no number reads as 0, which leaves only the seeds to run.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
    std::signal(SIGABRT, sayInput);
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<QByteArray> corpus;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Sorting by name keeps the corpus order stable, so the same random index picks the same seed.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            corpus.push_back(f.readAll());
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "no seed in %s\n", argv[1]);
        return 2;
    }
    for (const QByteArray& seed : corpus)
        run(seed);
    QElapsedTimer timer;
    timer.start();
    long long runs = 0;
    // The time is checked only between runs, so a slow input can overrun it.
    while (timer.elapsed() < qint64(seconds * 1000)) {
        const QByteArray input = mutate(corpus[next() % corpus.size()], corpus);
        run(input);
        ++runs;
    }
    std::printf("%zu seeds, %lld mutations, no broken oracle\n", corpus.size(), runs);
    return 0;
}
