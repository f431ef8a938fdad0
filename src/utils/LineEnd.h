#pragma once
// The end of a line: its value, and the one mapping between the value, the name history and
// settings store ("CRLF", "LF", "CR") and the break itself.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

enum class LineEnd : char { LF, CRLF, CR };

// "CRLF", "LF" or "CR".
QString lineEndName(LineEnd end);
// "lf" LF, "cr" CR, anything else CR LF (case and spaces ignored); nothing for an empty name.
std::optional<LineEnd> lineEndFromName(QStringView name);
// The break: "\r\n", "\n" or "\r".
QByteArrayView lineBreakBytes(LineEnd end);
QString lineBreak(LineEnd end);
