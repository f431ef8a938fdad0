#pragma once
// Windows language identifiers of dictionary packages: the locale codes of a package's
// configuration ("hu-HU") map to them, and they map back to a language name for the lists.
#include <QString>

namespace LanguageIds {

// Identifier of an unknown language; what a dictionary holds until its package names one.
constexpr int Unknown = 2048;

// The first row of the table whose code equals `code` (ignoring case); else the first whose
// first two letters equal those of `code`; else 1033. A code listing several locales
// separated by blanks thus matches by its first two letters.
int fromLocale(const QString& code);

// The language's own name for an identifier ("magyar", "American English"), at most 79
// characters; the system language's name for 0 and Unknown; empty for an unlisted one.
QString name(int languageId);

} // namespace LanguageIds
