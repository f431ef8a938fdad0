#pragma once
// The checksum that turns a line into one element of a line comparison: CRC-32 (ISO-HDLC, as
// zlib computes it) of the line's UTF-8 bytes. UTF-8 keeps every character apart, so two lines
// that differ only in characters outside a legacy code page never hash alike.
#include <QByteArrayView>
#include <QStringView>
#include <cstddef>
#include <cstdint>

namespace LineChecksum {
// CRC-32 of a byte buffer; 0 for no bytes.
std::uint32_t bufferCrc32(const void* bytes, std::size_t count);
// The checksum of one line: with removeBlanks every TAB and space is left out first, then with
// lowerCase the characters are taken in lower case. An empty line gives 0.
std::uint32_t of(QStringView line, bool lowerCase = false, bool removeBlanks = false);
// The same checksum of a line given as its valid UTF-8 bytes, without decoding them (a line
// with letters beyond ASCII is decoded only to take them in lower case).
std::uint32_t ofUtf8(QByteArrayView line, bool lowerCase = false, bool removeBlanks = false);
} // namespace LineChecksum
