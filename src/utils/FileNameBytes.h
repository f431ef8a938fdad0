#pragma once
// File names are bytes on Linux and need not be UTF-8. Qt decodes them as UTF-8 and loses every
// byte that is not, so the program could neither open nor save such a file. Here a name's
// bytes become text without loss: valid UTF-8 as itself, every other byte b (0x80..0xFF) as the
// lone low surrogate U+DC00 + b, which no valid name contains; toBytes gives the bytes back.
// Valid names give the same text and bytes as Qt's own conversion.
#include <QByteArray>
#include <QString>

namespace FileNameBytes {
QString fromBytes(const QByteArray& bytes);
QByteArray toBytes(const QString& name);
// True when the name holds bytes that are not UTF-8 (Qt's file classes cannot reach it).
bool hasRawBytes(const QString& name);
// The name to show: each raw byte as U+FFFD.
QString forDisplay(const QString& name);
} // namespace FileNameBytes
