#pragma once
// Fixed tables kept in code: reference addresses, character sets, file kinds by extension,
// the highlighter languages by extension, and web addresses in text.
#include <QString>

// `darkMode` (setting 390) picks the dark page where there is one.
QString referenceUrlAt(int index, bool darkMode = false);
QString programHomePage();
QString charsetList();                           // twenty lines, each ended by CR LF
quint8 fileKindOf(const QString& fileName);      // 0 to 8
QString fileKindLetter(const QString& fileName); // "h", "j", "p", "c", "x" or "t"
// Mode 0: the highlighter file of the file's language ("Text files.ini" when none; the last
// matching language wins). Mode 1: the open-dialog filter text of every language.
QString languageTableFile(const QString& fileName, int filterMode);
// `prefixes` are the blank-separated words of setting 354.
bool hasBrowserPrefix(const QString& text, const QString& prefixes);
QString urlAtPosition(const QString& text, int position, const QString& prefixes);
