#pragma once
// The characters the character table offers: codes 33 to 255 of the legacy 8-bit code page, and
// the reference that puts one of them into a page whatever the page's own encoding.
#include <QString>
#include <QStringList>

namespace characterTable {

constexpr int kFirstCode = 33;
constexpr int kLastCode = 255;
constexpr int kColumns = 16;
constexpr int kRows = 14;

// One entry per code from kFirstCode to kLastCode as the code page reads it; empty where the
// page has no printable character for the code.
QStringList codePageCharacters(const QString& codec);
// "&#" + the character's Unicode code point + ";" ("€" -> "&#8364;"); empty for an empty text.
QString characterReference(const QString& character);

} // namespace characterTable
