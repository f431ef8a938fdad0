/*
 * Scrambles bytes by XOR with a running 16-bit state that starts from the key and is advanced by
 * each scrambled byte, so encrypting and decrypting share one loop and differ only in which side
 * supplies that byte.
 */
#include "files/encryption/LegacyFileCipher.h"

namespace LegacyFileCipher {
namespace {
QByteArray run(const QByteArray& in, const Key& key, bool decrypting)
{
    const quint16 multiplier = key[0];
    const quint16 increment = key[1];
    quint16 state = key[2];
    QByteArray out(in.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < in.size(); ++i) {
        const quint8 input = quint8(in.at(i));
        const quint8 output = quint8(state >> 8) ^ input;
        out[i] = char(output);
        // Both directions feed the state with the scrambled byte, so they undo each other.
        const quint8 scrambled = decrypting ? input : output;
        // The inner sum wraps at 8 bits, the rest at 16. With key 987, "AB" starts at state 7: 65
        // stays 65, the state becomes (65 + 7) * 9 + 8 = 656, and its high byte 2 turns 66 into
        // 64.
        state = quint16(quint8(scrambled + quint8(state)) * multiplier + increment);
    }
    return out;
}
} // namespace

std::optional<Key> keyFromNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = true;
    const qint32 value = trimmed.isEmpty() ? 0 : trimmed.toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    Key key{};
    // Digits come from the parsed value, so leading zeros vanish: "007" gives the words 7, 0, 0,
    // not 0, 0, 7.
    const QString digits = QString::number(value);
    for (qsizetype i = 0; i < digits.size() && i < qsizetype(key.size()); ++i)
        key[size_t(i)] = quint16(digits.at(i).digitValue());
    return key;
}

QByteArray encrypt(const QByteArray& plain, const Key& key)
{
    return run(plain, key, false);
}

QByteArray decrypt(const QByteArray& scrambled, const Key& key)
{
    return run(scrambled, key, true);
}
} // namespace LegacyFileCipher
