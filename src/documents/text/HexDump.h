#pragma once
// Hexadecimal dump of bytes, a line per 16 bytes.
#include <QByteArray>
#include <QString>
#include <functional>

// hexDumpLines: 16 bytes a line, "XXXXXXXX: " offset (eight digits so offsets never repeat),
// the bytes, then the bytes as characters of the legacy page ("." below 32).
void hexDumpLines(const QByteArray& buffer, const std::function<void(const QString&)>& addLine);
