#pragma once
// Hexadecimal dump of bytes, a line per 16 bytes.
#include <QByteArray>
#include <QString>
#include <functional>

// hexDumpLines: 16 bytes a line, "XXXXXXXX: " offset (eight digits so offsets never repeat),
// the bytes, then the bytes as characters of the legacy page ("." below 32).
// `firstOffset` is the offset of the buffer's first byte in its file (a multiple of 16 when
// the file is dumped in pieces); offsets past 4 GiB take more digits.
void hexDumpLines(const QByteArray& buffer, const std::function<void(const QString&)>& addLine, qint64 firstOffset = 0);

class QIODevice;
// The whole device dumped piece by piece (64 KiB at a time), so that a large file never sits in
// memory whole; `stop` ends it early. False when reading failed.
bool hexDumpDevice(QIODevice& device, const std::function<void(const QString&)>& addLine, const std::function<bool()>& stop = {});
