#pragma once
// The hand-over of a second start: each command-line parameter travels as one record, a 32-bit
// little-endian byte count followed by that many bytes of UTF-16 LE text that end with one zero
// code unit (the count includes it). The receiver checks every record before it trusts it.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace HandOverCodec {

// Largest record accepted: a path of 32767 code units plus its zero.
constexpr quint32 MaxRecordBytes = (32767 + 1) * 2;

QByteArray encode(const QString& parameter);
QByteArray encodeAll(const QStringList& parameters);

// Takes whole records from the front of `buffer` (leaving a partial one there) and appends the
// names to `out`. Returns false on a malformed record: the rest of the stream is not to be trusted.
bool decode(QByteArray& buffer, QStringList& out);

} // namespace HandOverCodec
