/*
 * Applies the case flag to texts by lower-casing them and to a setting by replacing it with 1 or
 * 0.
 */
#include "utils/LanguageCase.h"
#include <QDir>
#include <QVector>

QString foldLanguageCase(const QString& text, bool languageCaseSensitive)
{
    return languageCaseSensitive ? text : text.toLower();
}

int languageCaseSensitivity(int value, int fromLanguage, bool languageCaseSensitive)
{
    return fromLanguage == 1 ? (languageCaseSensitive ? 1 : 0) : value;
}
