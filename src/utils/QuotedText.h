#pragma once
// Quotes and delimited words in texts. Positions are 1-based.
#include <QString>

QString TrimQuotes(const QString& text);

QString SplitAtLastChar(const QString& text, int before, QChar c);

// True when an even number of quote characters stands on the position's line, from the
// position back to the line's start.
bool IsOutsideQuotes(const QString& text, const QString& quoteChars, qint64 position);

bool IsDelimitedWordAt(const QString& text, const QString& word, const QString& delimiters, qint64 position);
