#pragma once
// Names the encoding of a text file with the program's own words: "ansi", "utf-8", "unicode"
// (UTF-16 LE), "big-edian" (UTF-16 BE), "utf-32" (LE), "utf-32be", "utf-7". A name found by content rather
// than by a byte-order mark carries EncodingSuffixNoBom behind it.
// Detection only reads: the file is never modified, whatever its permissions.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "utils/Encoding.h"

// Empty when the file cannot be opened.
QString detectFileEncoding(const QString& fileName);
// The same over bytes already read; the file name only selects the declaration test.
QString detectEncodingOfBytes(const QByteArray& bytes, const QString& fileName);

// Content tests for a buffer without a byte-order mark; each returns `current` when it
// finds nothing. The file name of detectUnicodeText is not used.
QString detectUnicodeText(const QByteArray& bytes, const QString& fileName, const QString& current);
QString detectDeclaredUtf8(const QByteArray& bytes, const QString& fileName, const QString& current);

// True when the text without blanks and "-" is "utf8" (callers pass lower-cased text).
bool isUtf8Name(const QString& text);

// UTF-8 when the bytes validate as such, else the legacy code page (program output).
QString decodeUtf8OrLegacy(const QByteArray& bytes);
// A downloaded body as text: a byte-order mark selects its encoding, else as
// decodeUtf8OrLegacy. Lines end in CR LF, the last one too; no body gives no text.
QString bodyBytesToText(const QByteArray& body);

namespace EncodingScan {
enum class Utf8Result { Ascii, Utf8, Invalid };
// A byte inside a UTF-8 character, after its first byte: no place to cut the text.
constexpr bool isUtf8Continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}
// The UTF-16 units `n` bytes of UTF-8 stand for: one for every character, two for one of four
// bytes (a surrogate pair). Inline, so that each caller's loop is vectorised in place; the count
// is 32 bits wide (twice the lanes of 64), enough for the spans an editor or a search measures.
inline std::uint32_t utf16Units(const unsigned char* p, std::size_t n)
{
    std::uint32_t units = 0;
    for (std::size_t i = 0; i < n; ++i)
        units += std::uint32_t(!isUtf8Continuation(p[i])) + std::uint32_t(p[i] >= 0xF0);
    return units;
}
// Length of the well-formed multi-byte sequence at p (RFC 3629), 0 when there is none.
std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end);
// Validates the whole buffer, stopping at the first byte that breaks UTF-8.
Utf8Result scanUtf8(const char* data, std::size_t size);
// A zero byte stands somewhere in the buffer (big buffers are searched in parts side by side).
bool holdsZero(const char* data, std::size_t size);
// Statistical UTF-16 test (ASCII16, statistics and control-character tests) in either byte order.
bool looksLikeUtf16(const char* data, std::size_t size, bool bigEndian);
// UTF-32 without byte-order mark: whole units, each a character, no NUL but a closing one, no
// control characters but blanks and line breaks.
bool looksLikeUtf32(const char* data, std::size_t size, bool bigEndian);
} // namespace EncodingScan
