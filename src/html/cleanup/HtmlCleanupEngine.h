#pragma once
// The HTML cleanup: an ordered series of rules over a page's text (comments, empty lines,
// doubled formatting tags, blanks, cuts outside the page, comment markers in scripts, line
// breaks, <strike>, and last the obfuscation). The page is classified once (MarkupClassifier:
// what each character is), and every rule keeps the classes of the characters it keeps, so
// that attribute values, strings, preformatted text and comments are treated as such by every
// rule at the cost of one pass each. Pure: text in, text out; the wizard gives the options and
// shows the progress.
#include <QString>
#include <functional>

#include "editor/format/TextModeCleanup.h"
#include "html/cleanup/MarkupClassifier.h"
#include "html/cleanup/SourceObfuscator.h"

class LangDefinitions;

struct CleanupOptions
{
    bool optimise = true; // false: only the obfuscation runs
    bool removeEmptyLines = true;
    bool removeDoubleFormatting = true;
    bool removeLineBreaks = true;
    bool trimLineEnds = true;
    bool collapseDoubleSpaces = false;
    bool protectQuotedText = true;
    bool protectPre = true;
    bool strikeToS = true;
    bool removeComments = true;
    bool markupComments = true; // <!-- -->
    bool blockComments = true;  // /* */ and // in scripts and style sheets
    bool parenComments = true;  // (* *)
    bool cut = true;
    bool cutBeforeHtml = true;
    bool cutAfterHtml = true;
    bool cutBetweenBodyAndHtml = true;
    bool obfuscate = false;
    ObfuscationOptions obfuscation;
};

struct CleanupHooks
{
    std::function<void(const QString& label)> step; // a rule starts
    std::function<bool()> cancelled;                // asked between rules
    std::function<void(int percent)> progress;      // the running rule's share done
};

enum class CommentKind { Markup, Code, Paren };

// Everything of the kind that the classifier marks as a comment goes; the line breaks inside a
// comment stay, so a line may become empty but is never joined to the next. `language` names
// the text's language when it is not a page.
QString removeComments(const QString& text, CommentKind kind, MarkupClassifier::Context language = MarkupClassifier::Markup,
                       HtmlCleanup::WalkProgress progress = {});

class HtmlCleanupEngine
{
public:
    enum class Outcome { Done, Cancelled, Empty };

    explicit HtmlCleanupEngine(LangDefinitions& defs) : m_defs(defs) {}

    // Runs the rules in their order over `text`; on cancel the rules already run stay applied.
    Outcome clean(QString& text, const CleanupOptions& options, const CleanupHooks& hooks = {}) const;

private:
    LangDefinitions& m_defs;
};

// The saving in per cent: round half to even of (before - after) / before x 100; 1 when the sizes
// differ but that rounds to 0; negative when the text grew.
int cleanupSaving(qint64 before, qint64 after);
