#pragma once
// What every fuzz target shares: the entry points libFuzzer calls, a check that stops the run
// at a broken oracle, and the input as Qt takes it.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A broken oracle: said with the input's place and the run ends (libFuzzer keeps the input).
#define FUZZ_CHECK(cond)                                                                                                                   \
    do {                                                                                                                                   \
        if (!(cond)) {                                                                                                                     \
            std::fprintf(stderr, "%s:%d: oracle broken: %s\n", __FILE__, __LINE__, #cond);                                                 \
            std::abort();                                                                                                                  \
        }                                                                                                                                  \
    } while (false)

namespace fuzz {
inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
// The input as text (invalid UTF-8 becomes U+FFFD, as a document's text never holds it).
inline QString text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}
// The bytes as the whole of a file (a target's input to a reader of files); no flush to the disk,
// which would make every run wait for it.
bool writeFile(const QString& path, const QByteArray& bytes);
// Sets up what the readers need once: an application object and a program folder of the run's
// own (definitions are read from the shipped data).
void setUp();
} // namespace fuzz
