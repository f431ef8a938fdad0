#pragma once
// The text-mode pass of the HTML cleanup: compacts code before the code formatter re-lays it
// out, and serves the cleanup tools for texts handed in by other parts. Pure: text in, text out.
// It removes empty lines, blanks and tabs at line starts and ends, double blanks outside quotes
// and the line breaks at line ends; preformatted blocks, comments that run to the line end and
// multi-line comments of the language keep their line breaks.
#include <QString>

class LangDefinitions;

namespace HtmlCleanup {

// `language` is a section of the language definitions ("html", "style", ...). Returns false
// (and leaves `result` empty) for an empty source. Line breaks of the result are CR LF.
// With `keepLineBreaks` the line breaks stay as written and none is added around the blocks
// of embedded languages: the lines are only trimmed and compacted.
bool cleanTextMode(LangDefinitions& defs, const QString& source, bool protectScripts, const QString& language, QString& result,
                   bool keepLineBreaks = false);

// Nesting counter of a protected span on one line: every start of `open` adds one, every start
// of `close` subtracts one (both compared lower-cased).
void trackBlockDepth(const QString& line, const QString& open, const QString& close, int& depth);

} // namespace HtmlCleanup
