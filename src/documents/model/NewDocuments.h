#pragma once
// New documents: generated names, start texts from "Patterns", and the mode and right edge
// a document gets by its kind.
#include <QString>
#include <functional>

namespace NewDocuments {
// Mode number (tab tag) and right-edge column of a file by its kind, or of a new document by
// its kind character ("h", "j", "p", "c", "x", "t", or blank).
struct Mode
{
    int mode;
    int rightEdge;
};
Mode modeForFile(const QString& fileName);
Mode modeForKind(QChar kind);
// The extension of a new document of the kind ("" for other kinds).
QString extensionForKind(QChar kind);
// "Névtelen N.ext" with the first N (1..100) that `taken` rejects; number receives N, or 101
// when every name is taken (the caller shows e[211]).
QString generatedName(QChar kind, bool withExtension, const std::function<bool(const QString&)>& taken, int& number);
// "html", "php" or "javascript"; empty for kinds without a start text.
QString patternBaseName(QChar kind);
// The built-in start text of a kind (templates 75, 39 + e[37] + 43 or 44).
QString builtinStartText(QChar kind);
// The start text from "Patterns/<kind>.ptr", made from the built-in text when missing.
// error receives why the pattern file could not be written (the text is still returned).
QString startText(QChar kind, QString* error = nullptr);
} // namespace NewDocuments
