#pragma once
// Small helpers on texts and paths: wildcards, host names, quotes, delimited words, colour
// numbers from names, language-aware case folding, relative and remote paths.
// Positions are 1-based.
#include <QString>

// "?" one character, "*" any run; case-sensitive. At most 8 stars can be pending at once;
// a ninth gives false and sets `tooManyStars`.
bool MatchWildcard(const QString& text, const QString& mask, bool* tooManyStars = nullptr);
QString HostFromUrl(const QString& address, int underscores);
bool IsWebAddress(const QString& text);
QString TrimQuotes(const QString& text);
QString SplitAtLastChar(const QString& text, int before, QChar c);
// True when an even number of quote characters stands on the position's line, from the
// position back to the line's start.
bool IsOutsideQuotes(const QString& text, const QString& quoteChars, qint64 position);
bool IsDelimitedWordAt(const QString& text, const QString& word, const QString& delimiters, qint64 position);
int ColorFromName(const QString& name);
int Max(int a, int b);

// `languageCaseSensitive` is the active language definition's "CaseSensitive" flag: without
// it texts fold to lower case, and fromLanguage = 1 takes the flag instead of `value`.
QString LangCaseFold(const QString& text, bool languageCaseSensitive);
int LangCaseSensitive(int value, int fromLanguage, bool languageCaseSensitive);

// The base file's folder joined with the relative path, ".." resolved; "/" separators.
QString CombineRelativePath(const QString& baseFile, const QString& relative);
// 1: a path inside the remote working-copy folder (setting 351, made absolute by the caller)
// holding "@"; 2: a user@host:path form; 0 otherwise.
int IsRemoteCopy(const QString& path, const QString& workingCopyFolder);
QString AddPathSeparator(const QString& path);
