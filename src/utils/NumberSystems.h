#pragma once
// Numbers written in a text converted between decimal, base 2, hexadecimal, a chosen base and
// Roman numerals. The operation names are the stored ones: "IntToBin", "IntToHex", "BinToInt",
// "BinToHex", "HexToBin", "HexToDec", "IntToInput", "IntToRoman", "RomanToInt".
#include <QString>
#include <QStringList>

namespace NumberSystems {

// One number (a run of the characters the operation reads). `base` is the target of
// "IntToInput", taken between 2 and 255. A run the operation cannot read sets `error` (when
// given) and returns the run unchanged; the "IntTo" operations give an empty text and
// "BinToInt" gives "0" for a run that is no 32-bit number, without an error.
QString convertNumber(const QString& run, const QString& operation, int base = 2, QString* error = nullptr);

// Every number of the text converted, everything else kept. A run that fails stays as it was
// and its error text is appended to `errors`.
QString convertNumbersInText(const QString& text, const QString& operation, int base = 2, QStringList* errors = nullptr);

// Greedy Roman writing (1000 "M" ... 1 "I"); 0 and below give an empty text.
QString intToRoman(qint64 value);
// Roman letters "IVXLCDMvxlcdm?!#" read from the last to the first; -1 when a character has no
// value.
qint64 romanToInt(QStringView text);

} // namespace NumberSystems
