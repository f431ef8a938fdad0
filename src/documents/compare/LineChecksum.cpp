#include "documents/compare/LineChecksum.h"

#include <QChar>
#include <array>

namespace {

constexpr std::array<std::uint32_t, 256> makeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

inline std::uint32_t update(std::uint32_t crc, unsigned char byte)
{
    return kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

} // namespace

std::uint32_t LineChecksum::bufferCrc32(const void* bytes, std::size_t count)
{
    if (count == 0)
        return 0;
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i)
        crc = update(crc, p[i]);
    return ~crc;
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
        if (QChar::isHighSurrogate(cp) && i + 1 < n && line[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(char16_t(cp), line[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(cp)) {
            cp = 0xFFFD;
        }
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
