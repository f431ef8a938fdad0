#pragma once
// The 24 conversions of the "Konvertálás" menu, by their number (the action "mi_text6<n>"):
// case, URL coding, the legacy code page and UTF-8, hexadecimal character codes, number
// systems, Roman numerals, expressions, Base64 and Hungarian number words.
#include <QString>
#include <QStringList>

namespace TextConversions {

constexpr int Count = 24;

struct Request
{
    int number = 0;
    QString text;
    QString lineEnd = QStringLiteral("\r\n");
    int base = 2; // target base of number 18
};

struct Result
{
    QString text;             // the source unchanged when the conversion failed
    QString error;            // why the conversion could not apply, in Hungarian (the text stays)
    QStringList numberErrors; // runs the number-system conversions could not read (they stay)
};

Result convert(const Request& request);

// " 41 42 0D 0A" for "AB" and its line: every line's codes end with " 0D 0A".
QString textToHexCodes(const QString& text);
// Hexadecimal codes (separated by blanks, control characters or commas, double quotes
// grouping) back to characters: codes up to FF are the legacy code page's, higher ones Unicode
// (as "textToHexCodes" writes them); "00" is skipped. Empty with `error` set when an item is no
// hexadecimal code: such text is not converted at all.
QString hexCodesToText(const QString& text, QString* error = nullptr);

// The text without one final line break.
QString withoutFinalBreak(const QString& text);

} // namespace TextConversions
