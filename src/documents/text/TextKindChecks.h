#pragma once
// What kind of word a text is: an address with a browser prefix, an English colour name.
#include <QByteArray>
#include <QString>
#include <functional>

// hasAddressPrefix: the text starts with one of the blank-separated prefixes (empty: setting 354).
bool hasAddressPrefix(const QString& text, const QString& prefixes = QString());

// isEnglishColourName: one of the 19 English colour names.
bool isEnglishColourName(const QString& text);
