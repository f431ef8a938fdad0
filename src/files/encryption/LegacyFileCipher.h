#pragma once
// The byte scrambler of files written by earlier versions: a 16-bit keystream keyed by the first
// three decimal digits of a number. It is kept so that those files can still be read (and, when
// the user insists, written), and is obfuscation, not encryption: at most a thousand keys, the
// first byte always in the clear, and the key 0 changes nothing.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace LegacyFileCipher {
// Multiplier, increment and initial state are words 0, 1 and 2; the rest are carried unused.
using Key = std::array<quint16, 11>;

// The key of a number typed by the user: a whole number from 0 up (empty counts as 0), read as
// a 32-bit integer; each decimal digit of its value becomes one word, most significant first.
// Nothing for anything else.
std::optional<Key> keyFromNumber(const QString& text);

QByteArray encrypt(const QByteArray& plain, const Key& key);
QByteArray decrypt(const QByteArray& scrambled, const Key& key);
} // namespace LegacyFileCipher
