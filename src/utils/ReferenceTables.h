#pragma once
// Fixed tables kept in code: reference addresses, character sets, file kinds by extension,
// the highlighter languages by extension, and web addresses in text.
#include <QString>

// `darkMode` (setting 390) picks the dark page where there is one.
QString ReferenceUrl(int index, bool darkMode = false);
QString ProgramHomePage();
QString CharsetList();                           // twenty lines, each ended by CR LF
quint8 FileKind(const QString& fileName);        // 0 to 8
QString FileKindLetter(const QString& fileName); // "h", "j", "p", "c", "x" or "t"
// Mode 0: the highlighter file of the file's language ("Text files.ini" when none; the last
// matching language wins). Mode 1: the open-dialog filter text of every language.
QString LanguageFileFor(const QString& fileName, int filterMode);
// `prefixes` are the blank-separated words of setting 354.
bool HasBrowserPrefix(const QString& text, const QString& prefixes);
QString UrlAtPosition(const QString& text, int position, const QString& prefixes);
