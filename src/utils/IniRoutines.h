#pragma once
// Shared INI and number routines. Each one opens its file, works and closes it (writes are
// atomic). Counted lists use keys "1", "2", ...; numbered lines use prefix+0, prefix+1, ...
#include <QString>

QString IniReadNumberedList(const QString& fileName, const QString& section); // one line per value, each + CR LF
bool IniAddToNumberedList(const QString& fileName, const QString& section, const QString& value);
void IniRemoveFromNumberedList(const QString& fileName, const QString& section, const QString& value);
bool IniWriteString(const QString& fileName, const QString& section, const QString& key, const QString& value);
// Lines of `text` (split at CR LF, LF or CR) under prefix+0, prefix+1, ...
bool IniWriteNumberedLines(const QString& fileName, const QString& section, const QString& prefix, const QString& text);
// The numbered lines joined by CR LF, without a final line break.
QString IniReadNumberedLines(const QString& fileName, const QString& section, const QString& prefix);

// Integer texts: optional leading blanks, a sign, decimal digits, or hex digits after "$" or "0x".
bool TryStrToInteger(const QString& text, int& value);
int StrToIntDefault(const QString& text, int def);
QString BoolToDigit(bool flag);
