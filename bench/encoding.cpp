// Encoding detection over large buffers: UTF-8 whose first non-ASCII character comes late,
// and 8-bit text that fails UTF-8 early.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "utils/EncodingDetect.h"

namespace {
constexpr qsizetype kSize = 50 * 1024 * 1024;

QByteArray lateUtf8()
{
    QByteArray b;
    b.reserve(kSize + 16);
    const QByteArray line("<p>The quick brown fox jumps over the lazy dog, 0123456789.</p>\n");
    // The line is 64 bytes and kSize a multiple of 64, so the loop ends at exactly kSize - 64. The
    // first byte above 0x7F then sits at offset 52,428,736, after nothing but ASCII.
    while (b.size() < kSize - 64)
        b += line;
    b += "\xC3\xA9\xC5\x91 v\xC3\xA9ge\n";
    return b;
}

QByteArray eightBit()
{
    QByteArray b;
    b.reserve(kSize + 128);
    // 0xC1 never occurs in valid UTF-8, so the very first byte already rules that encoding out.
    const QByteArray line("\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p, a gyors barna r\xF3ka.\r\n");
    while (b.size() < kSize)
        b += line;
    return b;
}

void run(benchmark::State& state, const QByteArray& data, const char* expectedPrefix)
{
    for (auto _ : state) {
        const QString name = detectEncodingOfBytes(data, QStringLiteral("big.txt"));
        // Only the start of the name is compared; a mismatch reports an error instead of a time
        // for a wrong answer.
        if (!name.startsWith(QLatin1String(expectedPrefix)))
            state.SkipWithError("wrong encoding");
        benchmark::DoNotOptimize(name);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
} // namespace

static void BM_DetectLateUtf8(benchmark::State& state)
{
    // Static, since the library may call this function several times while it settles the
    // iteration count.
    static const QByteArray data = lateUtf8();
    run(state, data, "utf-8");
}
BENCHMARK(BM_DetectLateUtf8)->Unit(benchmark::kMillisecond);

static void BM_DetectEightBit(benchmark::State& state)
{
    static const QByteArray data = eightBit();
    run(state, data, "ansi");
}
BENCHMARK(BM_DetectEightBit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
