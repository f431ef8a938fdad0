#pragma once
// Quotes and delimited words in texts. Positions are 1-based.
#include <QString>

QString trimQuotes(const QString& text);

QString splitAtLastChar(const QString& text, int before, QChar c);

// True when an even number of quote characters stands on the position's line, from the
// position back to the line's start.
bool isOutsideQuotes(const QString& text, const QString& quoteChars, qint64 position);

bool isDelimitedWordAt(const QString& text, const QString& word, const QString& delimiters, qint64 position);
