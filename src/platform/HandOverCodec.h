#pragma once
// The hand-over of a second start: each command-line parameter travels as one record, a 32-bit
// little-endian byte count followed by that many bytes of UTF-16 LE text that end with one zero
// code unit (the count includes it). A record with the count 0 ends the hand-over; the running
// program then answers with one byte, Accepted once it holds the names. The receiver checks every
// record before it trusts it.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace HandOverCodec {

// Largest record accepted: a path of 32767 code units plus its zero.
constexpr quint32 MaxRecordBytes = (32767 + 1) * 2;
constexpr qsizetype MaxParameterLength = 32767;
// The running program's answer to a whole hand-over.
constexpr char Accepted = 'A';

QByteArray encode(const QString& parameter);
// The records of every parameter followed by the end record. A parameter longer than
// MaxParameterLength cannot travel: it is left out and goes to `skipped`.
QByteArray encodeAll(const QStringList& parameters, QStringList* skipped = nullptr);
QByteArray encodeEnd();

enum class Status {
    NeedMore,  // whole records taken, the rest has not arrived yet
    End,       // the end record was read
    Malformed, // the stream is not to be trusted any further
};

// Takes whole records from the front of `buffer` (leaving a partial one there) and appends the
// names to `out`; stops after the end record.
Status decode(QByteArray& buffer, QStringList& out);

} // namespace HandOverCodec
