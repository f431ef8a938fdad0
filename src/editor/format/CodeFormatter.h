#pragma once
// The code formatter: compacts code with the cleanup's text-mode pass, then walks it once and
// inserts line breaks and indentation by the rules of the language definitions (tag word lists
// of [html], Parse_Char/Parse_Action pairs of the embedded languages, ordered CSS bodies).
// Apart from what the rules name (sorted CSS bodies, an added ";"), only white space changes,
// and none inside what is content (pre and textarea text, attribute values, comments, literals
// of code: see VerbatimParts).
#include <QString>

class LangDefinitions;

// `language` is a section name in lower case ("html", "style", "script", "php", ...).
// Returns the formatted text with CR LF line breaks, or empty when the cleaning pass fails.
QString formattedCode(LangDefinitions& defs, const QString& text, const QString& language);

namespace CodeFormatter {
// The line that protects requested empty lines from the blank-line removal.
QString sentinel();
// Stops a running walk (the program is closing).
void setClosing(bool closing);
} // namespace CodeFormatter
