#pragma once
// Shared INI and number routines. Each one opens its file, works and closes it (writes are
// atomic). Counted lists use keys "1", "2", ...; numbered lines use prefix+0, prefix+1, ...
#include <QString>

QString readNumberedIniList(const QString& fileName, const QString& section); // one line per value, each + CR LF
bool addToNumberedIniList(const QString& fileName, const QString& section, const QString& value);
void removeFromNumberedIniList(const QString& fileName, const QString& section, const QString& value);
bool writeIniFileString(const QString& fileName, const QString& section, const QString& key, const QString& value);
// Lines of `text` (split at CR LF, LF or CR) under prefix+0, prefix+1, ...
bool writeNumberedIniLines(const QString& fileName, const QString& section, const QString& prefix, const QString& text);
// The numbered lines joined by CR LF, without a final line break.
QString readNumberedIniLines(const QString& fileName, const QString& section, const QString& prefix);

// Integer texts: optional leading blanks, a sign, decimal digits, or hex digits after "$" or "0x".
bool tryParseInteger(const QString& text, int& value);
int toIntOrDefault(const QString& text, int def);
QString boolToDigit(bool flag);
