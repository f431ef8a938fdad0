#pragma once
// The text-mode pass of the HTML cleanup: compacts code before the code formatter re-lays it
// out, and serves the cleanup tools for texts handed in by other parts. Pure: text in, text out.
// It removes empty lines, blanks and tabs at line starts and ends, double blanks outside quotes
// and the line breaks at line ends; preformatted blocks, comments that run to the line end and
// multi-line comments of the language keep their line breaks.
#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

class LangDefinitions;

namespace HtmlCleanup {

// How far a walk over a text has come: reports the share done in per cent, once for every per
// cent, so that a long walk can move a gauge without paying for a call per character.
class WalkProgress
{
public:
    WalkProgress() = default;
    WalkProgress(std::function<void(int percent)> report, qsizetype total);

    void at(qsizetype done)
    {
        if (done >= m_next)
            reportAt(done);
    }

private:
    void reportAt(qsizetype done);

    std::function<void(int)> m_report;
    qsizetype m_total = 0;
    qsizetype m_next = std::numeric_limits<qsizetype>::max();
};

// `language` is a section of the language definitions ("html", "style", ...). Returns false
// (and leaves `result` empty) for an empty source. Line breaks of the result are CR LF.
// With `keepLineBreaks` the line breaks stay as written and none is added around the blocks
// of embedded languages: the lines are only trimmed and compacted.
bool cleanTextMode(LangDefinitions& defs, const QString& source, bool protectScripts, const QString& language, QString& result,
                   bool keepLineBreaks = false);

// The line steps of the cleanup: empty lines go, lines lose blanks and tabs at both ends (a
// line of one blank keeps it), runs of blanks outside quotes become one. Lines inside a
// preformatted block (and, when asked, a script block) stay as they are.
struct CompactSteps
{
    bool removeEmptyLines = true;
    bool trimLineEnds = true;
    bool collapseBlanks = true;
    bool protectPre = true;
    bool protectScripts = false;
    bool breakAfterEveryLine = true; // false: line breaks only between lines
};
QString compactLines(const QString& text, const CompactSteps& steps, WalkProgress progress = {});

// One byte per character that a caller keeps beside its text (what the character is); a step
// given the marks of its input returns those of the characters it keeps, and line breaks it
// writes anew take the mark of the break they stand for.
using CharMarks = std::vector<std::uint8_t>;
QString compactLines(const QString& text, const CharMarks& marks, CharMarks& keptMarks, const CompactSteps& steps,
                     WalkProgress progress = {});

// Line breaks outside the language's keep span and comments become one blank; CR LF, CR and LF
// each count as one break. `language` as for cleanTextMode.
QString joinLineBreaks(LangDefinitions& defs, const QString& text, const QString& language, bool keepLineBreaks = false,
                       WalkProgress progress = {});

// Nesting counter of a protected span on one line: every start of `open` adds one, every start
// of `close` subtracts one (both compared lower-cased).
void trackBlockDepth(const QString& line, const QString& open, const QString& close, int& depth);

} // namespace HtmlCleanup
