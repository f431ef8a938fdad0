#pragma once
// The end of a line: its value, and the one mapping between the value, the name history and
// settings store ("CRLF", "LF", "CR") and the break itself.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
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

// The lines of a text broken at any of "\r\n", "\n" and "\r"; a break at the end gives an
// empty last line, as QString::split does.
QStringList splitAtLineBreaks(QStringView text, Qt::SplitBehavior behavior = Qt::KeepEmptyParts);
