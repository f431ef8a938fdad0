/*
 * Converts between bytes and text through one shared code page name, which setName changes only to
 * a codec Qt can decode. Conversions given an unknown codec of their own fall back to that page.
 * Plain ASCII skips the decoder, and toUtf8 uses a per-byte table where the page has one,
 * otherwise a decoded string.
 */
#include "utils/LegacyCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>

namespace {
QString g_name = QStringLiteral("windows-1250");
}

namespace LegacyCodePage {

QString name()
{
    return g_name;
}

bool isKnown(const QString& codec)
{
    return QStringDecoder(codec.toLatin1().constData()).isValid();
}

void setName(const QString& codec)
{
    if (isKnown(codec))
        g_name = codec;
}

QString toUnicode(const QByteArray& bytes)
{
    // The page keeps ASCII as it is (see toUtf8): plain ASCII needs no table.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return toUnicode(bytes, g_name);
}

QString toUnicode(const QByteArray& bytes, const QString& codec)
{
    QStringDecoder dec(codec.toLatin1().constData());
    if (!dec.isValid())
        dec = QStringDecoder(g_name.toLatin1().constData());
    return dec.decode(bytes);
}

QByteArray fromUnicode(const QString& text)
{
    return fromUnicode(text, g_name);
}

QByteArray fromUnicode(const QString& text, const QString& codec)
{
    QStringEncoder enc(codec.toLatin1().constData());
    if (!enc.isValid())
        enc = QStringEncoder(g_name.toLatin1().constData());
    return enc.encode(text);
}

namespace {
// Decodes all 256 byte values in one go and accepts the page only if exactly 256 UTF-16 units come
// back, so that position equals byte value.
std::optional<std::array<char16_t, 256>> oneByteCharacters(const QString& codec)
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = toUnicode(all, codec);
    if (text.size() != 256)
        return std::nullopt;
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const QChar c = text.at(b);
        // A surrogate is only half a character, and ASCII has to map to itself because the isAscii
        // shortcuts return such bytes unchanged.
        if (c.isSurrogate() || (b < 0x80 && c.unicode() != b))
            return std::nullopt;
        table[size_t(b)] = c.unicode();
    }
    return table;
}

// The UTF-8 of each byte of a one-byte page; false for pages of more bytes per character.
using ByteTable = std::array<QByteArray, 256>;
bool oneBytePage(const QString& codec, ByteTable& table)
{
    const auto characters = oneByteCharacters(codec);
    if (!characters)
        return false;
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = QString(QChar((*characters)[size_t(b)])).toUtf8();
    return true;
}
} // namespace

std::optional<std::array<char16_t, 256>> oneByteCharacters()
{
    return oneByteCharacters(g_name);
}

bool isAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Tests eight bytes per step, as a set top bit in one of them survives the mask; memcpy allows
    // any alignment. 19 bytes take two steps, then three single tests.
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (quint8(p[i]) & 0x80)
            return false;
    return true;
}

QByteArray toUtf8(const QByteArray& bytes)
{
    if (isAscii(bytes))
        return bytes;
    ByteTable table;
    if (!oneBytePage(g_name, table))
        return toUnicode(bytes).toUtf8();
    // The first pass adds up the lengths so that the buffer is allocated once, the second fills
    // it. In windows-1250 the bytes 61 E1 need 1 + 2 = 3 bytes.
    qsizetype size = 0;
    for (char b : bytes)
        size += table[quint8(b)].size();
    QByteArray out(size, Qt::Uninitialized);
    char* o = out.data();
    for (char b : bytes) {
        const QByteArray& u = table[quint8(b)];
        if (u.size() == 1) {
            *o++ = u.at(0);
        } else {
            std::memcpy(o, u.constData(), size_t(u.size()));
            o += u.size();
        }
    }
    return out;
}

} // namespace LegacyCodePage
