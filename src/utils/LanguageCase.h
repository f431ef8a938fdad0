#pragma once
// Letter case as the active language definition wants it.
#include <QString>

// `languageCaseSensitive` is the active language definition's "CaseSensitive" flag: without
// it texts fold to lower case, and fromLanguage = 1 takes the flag instead of `value`.
QString foldLanguageCase(const QString& text, bool languageCaseSensitive);

int languageCaseSensitivity(int value, int fromLanguage, bool languageCaseSensitive);
