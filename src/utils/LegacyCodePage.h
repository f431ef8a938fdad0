#pragma once
// The one 8-bit "ANSI" code page of stored formats that need 8-bit bytes (default windows-1250,
// the Hungarian interface's). Everything else in the program is UTF-16 QString.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace LegacyCodePage {
QString name();                     // "windows-1250" unless changed
void setName(const QString& codec); // an unknown name keeps the current one; returns nothing
bool isKnown(const QString& codec);
QString toUnicode(const QByteArray& bytes);
QString toUnicode(const QByteArray& bytes, const QString& codec); // unknown codec: legacy page
QByteArray fromUnicode(const QString& text);
QByteArray fromUnicode(const QString& text, const QString& codec);
// Bytes of the legacy page straight to UTF-8, without a string between: ASCII comes back as it
// is (shared, no copy); a one-byte page goes through a table; any other page through a string.
QByteArray toUtf8(const QByteArray& bytes);
// The character of each byte, when the legacy page maps every byte to one character and ASCII to
// itself; none for pages of more bytes per character. Such a page decodes any part of a text
// alone, byte by byte.
std::optional<std::array<char16_t, 256>> oneByteCharacters();
// Every byte is below 128.
bool isAscii(QByteArrayView bytes);
} // namespace LegacyCodePage
