/*
 * Turns 8-bit text into scrambled characters and back. Scrambling runs the XOR stream and then the
 * packing; unscrambling unpacks first and runs the stream after. scrambleWithKey parses the key
 * and applies the pair twice in the chosen direction. Calls share only constant tables, so each
 * stream pass starts from its key alone.
 */
#include "utils/Scramble.h"

#include "utils/IniRoutines.h"

namespace {
constexpr quint16 kMultiplier = 52845;
constexpr quint16 kAddend = 22719;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character back to its six-bit value at compile time. Characters outside the alphabet stay
// 0, the same as "A", so unpacking reports no error for them.
struct Reverse
{
    quint8 t[256] = {};
    constexpr Reverse()
    {
        for (int i = 0; i < 64; ++i)
            t[quint8(kAlphabet[i])] = quint8(i);
    }
};
constexpr Reverse kReverse;

QByteArray stream(const QByteArray& text, quint16 key, bool scrambling)
{
    QByteArray out = text;
    quint16 state = key;
    // The position counter is 16-bit: bytes past the first (length mod 65536) pass unchanged.
    const int n = int(text.size() % 65536);
    for (int i = 0; i < n; ++i) {
        const quint8 in = quint8(text[i]);
        const quint8 o = in ^ quint8(state >> 8);
        out[i] = char(o);
        // The state is fed the scrambled byte in both directions: the output when scrambling, the
        // input when unscrambling. Both runs thus pass through the same states.
        const quint8 fed = scrambling ? o : in;
        state = quint16(quint16(state + fed) * kMultiplier + kAddend);
    }
    return out;
}
} // namespace

QByteArray streamScramble(const QByteArray& text, quint16 key)
{
    return stream(text, key, true);
}

QByteArray streamUnscramble(const QByteArray& text, quint16 key)
{
    return stream(text, key, false);
}

QByteArray packBase64Group(const QByteArray& group)
{
    const int k = int(group.size());
    if (k == 0)
        return {};
    // The first byte takes the lowest bits, and k bytes give k + 1 characters: the single byte 65
    // yields the values 1 and 1, so "BB".
    quint32 v = 0;
    for (int i = 0; i < k && i < 3; ++i)
        v |= quint32(quint8(group[i])) << (8 * i);
    QByteArray out;
    for (int i = 0; i <= std::min(k, 3); ++i)
        out.append(kAlphabet[(v >> (6 * i)) & 63]);
    return out;
}

QByteArray unpackBase64Group(const QByteArray& group)
{
    const int c = int(std::min<qsizetype>(group.size(), 4));
    // One character holds only six bits, too few for a byte, so it gives nothing.
    if (c < 2)
        return {};
    quint32 v = 0;
    for (int i = 0; i < c; ++i)
        v |= quint32(kReverse.t[quint8(group[i])]) << (6 * i);
    QByteArray out;
    for (int i = 0; i < c - 1; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

QByteArray packBase64Text(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() * 4 / 3 + 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3)
        out += packBase64Group(bytes.mid(i, 3));
    return out;
}

QByteArray unpackBase64Text(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() * 3 / 4 + 3);
    for (qsizetype i = 0; i < text.size(); i += 4)
        out += unpackBase64Group(text.mid(i, 4));
    return out;
}

QByteArray scrambleEncode(const QByteArray& text, quint16 key)
{
    return packBase64Text(streamScramble(text, key));
}

QByteArray scrambleDecode(const QByteArray& text, quint16 key)
{
    return streamUnscramble(unpackBase64Text(text), key);
}

QByteArray scrambleWithKey(const QByteArray& text, const QByteArray& keyText, int decode, const QByteArray& header, int& ok)
{
    if (text.isEmpty())
        return {};
    ok = 1;
    int keyValue = 0;
    if (!tryParseInteger(QString::fromLatin1(keyText), keyValue)) {
        ok = 0;
        return {};
    }
    const QByteArray marker = keyValue == Scramble::kBuiltinDocumentKey ? QByteArray("_") : QByteArray();
    // Only the low 16 bits count: 65537 acts as 1.
    const quint16 key = quint16(quint32(keyValue) & 0xFFFF);
    // Each pass packs again, so 3 bytes become 4 characters and then 6.
    if (decode != 1)
        return header + marker + scrambleEncode(scrambleEncode(text, key), key);
    QByteArray body = text;
    if (!header.isEmpty())
        body = body.mid(header.size() + marker.size());
    return scrambleDecode(scrambleDecode(body, key), key);
}
