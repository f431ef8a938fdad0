/*
 * Computes a line's CRC-32 either over its own bytes or over the UTF-8 bytes made from UTF-16
 * text. Plain bytes go to bufferCrc32, eight at a time; ofUtf8 filters byte by byte and hands a
 * line to the UTF-16 routine only when it meets a non-ASCII byte while lowering case. Both routes
 * must agree for the same characters and options, because TextComparison aligns lines by these
 * sums whatever form each text is stored in. Only constant tables are shared, so several threads
 * can hash at once.
 */
#include "documents/compare/LineChecksum.h"

#include <QChar>
#include <QString>
#include <QStringDecoder>
#include <array>

namespace {

// Slicing by eight: table k gives the CRC of a byte followed by k zero bytes, so eight bytes are
// taken in one step. The result is the plain table-driven CRC's.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables makeTables()
{
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // Entry 0x80, for example, shifts down to 1 in seven turns, and the eighth turns it into
        // 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // Each table is the one before advanced by a zero byte, so they must be filled in rising order
    // of k.
    for (std::size_t k = 1; k < 8; ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr Tables kTables = makeTables();

inline std::uint32_t update(std::uint32_t crc, unsigned char byte)
{
    return kTables[0][(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

// Puts the first byte lowest whatever the machine's byte order, as the table lookups need: 01 02
// 03 04 gives 0x04030201.
inline std::uint32_t load32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

} // namespace

std::uint32_t LineChecksum::bufferCrc32(const void* bytes, std::size_t count)
{
    if (count == 0)
        return 0;
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::uint32_t crc = 0xFFFFFFFFu;
    // Nineteen bytes take two steps here and leave three for the loop below.
    for (; count >= 8; count -= 8, p += 8) {
        // The CRC is 32 bits wide, so it mixes into the first four bytes only. The first byte has
        // seven after it and takes table 7; the last takes table 0.
        const std::uint32_t one = load32(p) ^ crc;
        const std::uint32_t two = load32(p + 4);
        crc = kTables[7][one & 0xFF] ^ kTables[6][(one >> 8) & 0xFF] ^ kTables[5][(one >> 16) & 0xFF] ^ kTables[4][one >> 24]
            ^ kTables[3][two & 0xFF] ^ kTables[2][(two >> 8) & 0xFF] ^ kTables[1][(two >> 16) & 0xFF] ^ kTables[0][two >> 24];
    }
    for (; count > 0; --count)
        crc = update(crc, *p++);
    return ~crc;
}

std::uint32_t LineChecksum::ofUtf8(QByteArrayView line, bool lowerCase, bool removeBlanks)
{
    if (!lowerCase && !removeBlanks)
        return bufferCrc32(line.data(), std::size_t(line.size()));
    std::uint32_t crc = 0xFFFFFFFFu;
    bool any = false;
    for (const char ch : line) {
        auto byte = static_cast<unsigned char>(ch);
        if (removeBlanks && (byte == '\t' || byte == ' '))
            continue;
        if (lowerCase) {
            // The sum so far is dropped and the whole line starts again, so both options are
            // passed on.
            if (byte >= 0x80) // a U+FEFF at the start is a character of the line
                return of(
                    QString(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
                                .decode(line)),
                    lowerCase, removeBlanks);
            if (byte >= 'A' && byte <= 'Z')
                byte += 'a' - 'A';
        }
        any = true;
        crc = update(crc, byte);
    }
    // A line of blanks alone gives 0 with removeBlanks, like an empty one.
    return any ? ~crc : 0;
}

std::uint32_t LineChecksum::of(QStringView line, bool lowerCase, bool removeBlanks)
{
    // The UTF-8 bytes are fed to the CRC as they are made, without a copy of the line. A lone
    // surrogate counts as U+FFFD, as the UTF-8 codec writes it.
    std::uint32_t crc = 0xFFFFFFFFu;
    bool any = false;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = line[i].unicode();
        if (removeBlanks && (cp == u'\t' || cp == u' '))
            continue;
        // Halves are joined before encoding, so U+1F600 gives the four bytes F0 9F 98 80.
        if (QChar::isHighSurrogate(cp) && i + 1 < n && line[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(char16_t(cp), line[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(cp)) {
            cp = 0xFFFD;
        }
        // Lowered before the byte count is chosen, since that can change: U+212A takes three
        // bytes, its lower case "k" one.
        if (lowerCase)
            cp = QChar::toLower(cp);
        any = true;
        if (cp < 0x80) {
            crc = update(crc, static_cast<unsigned char>(cp));
        } else if (cp < 0x800) {
            crc = update(crc, static_cast<unsigned char>(0xC0 | (cp >> 6)));
            crc = update(crc, static_cast<unsigned char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            crc = update(crc, static_cast<unsigned char>(0xE0 | (cp >> 12)));
            crc = update(crc, static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
            crc = update(crc, static_cast<unsigned char>(0x80 | (cp & 0x3F)));
        } else {
            crc = update(crc, static_cast<unsigned char>(0xF0 | (cp >> 18)));
            crc = update(crc, static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F)));
            crc = update(crc, static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
            crc = update(crc, static_cast<unsigned char>(0x80 | (cp & 0x3F)));
        }
    }
    return any ? ~crc : 0;
}
