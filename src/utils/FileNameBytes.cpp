/*
 * Converts file names between bytes and text by walking through the UTF-8 sequences and giving
 * each stray byte a character of its own. A single test recognises those characters for the way
 * back, the query and the display form, so the three agree on what is a raw byte.
 */
#include "utils/FileNameBytes.h"

#include "utils/EncodingDetect.h"

namespace {
// Added to a byte and subtracted again: 0xE9 becomes U+DCE9 and returns as 0xE9.
constexpr char16_t kRawBase = 0xDC00;

bool isRawByte(const QString& s, qsizetype i)
{
    const char16_t c = s.at(i).unicode();
    if (c < kRawBase + 0x80 || c > kRawBase + 0xFF)
        return false;
    // A low surrogate behind a high one is half of a character, not a raw byte.
    return i == 0 || !QChar::isHighSurrogate(s.at(i - 1).unicode());
}
} // namespace

namespace FileNameBytes {

QString fromBytes(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const unsigned char* end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            out += QChar(char16_t(*p++));
            continue;
        }
        const std::size_t n = EncodingScan::utf8SequenceLength(p, end);
        if (n == 0) {
            // Uses up one byte only, so a valid sequence right behind a stray byte is still found.
            out += QChar(char16_t(kRawBase + *p++));
            continue;
        }
        out += QString::fromUtf8(reinterpret_cast<const char*>(p), qsizetype(n));
        p += n;
    }
    return out;
}

QByteArray toBytes(const QString& name)
{
    if (!hasRawBytes(name))
        return name.toUtf8();
    QByteArray out;
    out.reserve(name.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isRawByte(name, i))
            continue;
        // Writes the valid text since the last raw byte. The raw one is kept out of toUtf8, which
        // cannot encode a lone surrogate.
        out += QStringView(name).mid(run, i - run).toUtf8();
        out += char(name.at(i).unicode() - kRawBase);
        run = i + 1;
    }
    out += QStringView(name).mid(run).toUtf8();
    return out;
}

bool hasRawBytes(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isRawByte(name, i))
            return true;
    return false;
}

QString forDisplay(const QString& name)
{
    if (!hasRawBytes(name))
        return name;
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (isRawByte(name, i))
            out[i] = QChar::ReplacementCharacter;
    return out;
}

} // namespace FileNameBytes
