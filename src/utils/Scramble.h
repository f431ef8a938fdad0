#pragma once
// Keyed scrambling of stored texts: a running XOR under a 16-bit state followed by a Base64
// alphabet packing with its own (little-endian) bit order, the pair applied twice. It is a
// stored-files format (scrambled documents, old connection profiles), not encryption: anyone
// can undo it, so secrets go to the desktop's secret store instead wherever one runs.
// Texts here are 8-bit strings; callers convert.
#include <QByteArray>
#include <QString>

namespace Scramble {
// The built-in key of documents scrambled without a key of their own.
constexpr int kBuiltinDocumentKey = 27481;
// The old fixed keys of stored connection and proxy passwords (only their low 16 bits act).
constexpr int kLegacyPassKey = 482917;
constexpr int kLegacyProxyPassKey = 731046;
} // namespace Scramble

QByteArray streamScramble(const QByteArray& text, quint16 key);
QByteArray streamUnscramble(const QByteArray& text, quint16 key);
QByteArray packBase64Group(const QByteArray& group);   // 1..3 bytes -> 2..4 characters
QByteArray unpackBase64Group(const QByteArray& group); // 2..4 characters -> 1..3 bytes
QByteArray packBase64Text(const QByteArray& bytes);
QByteArray unpackBase64Text(const QByteArray& text);
QByteArray scrambleEncode(const QByteArray& text, quint16 key);
QByteArray scrambleDecode(const QByteArray& text, quint16 key);

// decode 1 unscrambles, anything else scrambles; a header (the 8-bit text of setting 344, or
// empty for none) is put in front and taken off again. A key text that is no integer sets ok to
// 0 and gives an empty result; the caller reports it. An empty text returns at once and leaves
// ok as it was.
QByteArray scrambleWithKey(const QByteArray& text, const QByteArray& keyText, int decode, const QByteArray& header, int& ok);
