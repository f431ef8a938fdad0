#pragma once
// Find, replace, count, replace-all and go-to of the find window, on a document editor. No
// widget of its own and no message: results come back as values and the window reports them.
// Find in files can reuse the counting and the option handling.
#include <QString>
#include <functional>
#include <optional>

#include "editor/control/DocEditor.h"
#include "editor/control/PlainSearchEngine.h"
#include "editor/control/RegexSearchEngine.h"
#include "search/find/FindRequest.h"
#include "search/find/GoToInput.h"

// The outcome of a guarded search: `ok` false with the engine's error text (a broken regular
// expression); `count` the matches found or replaced.
struct SearchOutcome
{
    bool ok = true;
    int count = 0;
    QString error;
};

struct ReplaceAllOutcome
{
    enum class Status {
        NoEditor, // no editor, or a read-only one: nothing happened
        NotFound, // the text does not occur in the document: nothing happened
        Done,
    };
    Status status = Status::Done;
    int count = 0;
    QString error;                   // a failed engine run (count 0)
    bool columnScopeDropped = false; // a column selection could not be kept: scope "from the caret"
};

// What decides about each replacement of a confirmed replace-all: the window's question box.
class ReplacePrompt
{
public:
    virtual ~ReplacePrompt() = default;
    // `replacement` is what would be put in; the match is selected in the editor.
    virtual ReplaceAction ask(const QString& replacement, DocEditor* editor) = 0;
};

class FindReplaceEngine
{
public:
    // Tells whether the match at (line, column) counts: the operation filter. None: all count.
    using AttributeFilter = std::function<bool(int line, int column)>;
    void setAttributeFilter(AttributeFilter filter) { m_filter = std::move(filter); }
    bool filterActive() const { return bool(m_filter); }

    // The editor's search and replace with the plain or the regular-expression engine (a number
    // template always searches numbers), the attribute filter and the prompt. Never throws.
    SearchOutcome searchReplace(DocEditor* editor, const QString& search, const QString& replacement, int options, bool regex,
                                const QString& numberTemplate = QString(), ReplacePrompt* prompt = nullptr);

    // Find next: selects the next match by `options`; count 0 when there is none.
    SearchOutcome findNext(DocEditor* editor, const FindRequest& r, int options);
    // The replace button: the selection becomes the replacement (with the number template
    // evaluated on the selected text, a regular expression's groups filled in from the match
    // the selection holds). False for a read-only editor or no selection.
    bool replaceSelection(DocEditor* editor, const FindRequest& r, bool languageCaseSensitive);
    // Matches in a text (the selection or the whole document) by the general options.
    SearchOutcome count(const QString& text, const FindRequest& r, bool languageCaseSensitive);
    // Replace all, unconfirmed (one undo step) or confirmed through the prompt.
    ReplaceAllOutcome replaceAll(DocEditor* editor, const FindRequest& r, bool languageCaseSensitive, ReplacePrompt* prompt = nullptr);

    // Go to: the caret to a line and column (clamped to the text), or to a character index.
    static void goToLineColumn(DocEditor* editor, LineColumn position);
    static void goToIndex(DocEditor* editor, int index);

    // The replacement of one matched number by the template: "$NUM$" (any case) is the number
    // and the expression's value is put in; `fallback` when it cannot be evaluated.
    static QString evaluateTemplate(const QString& numberTemplate, const QString& matched, const QString& fallback);

    // The next character whose code lies in the range text ("from-to", codes or characters),
    // from a 0-based index; -1 when none. See CharacterRange below.
    static int findInRange(const QString& text, int from, bool forward, int low, int high);

private:
    SearchEngine* engineFor(bool regex);
    QString replacementForSelectedMatch(DocEditor* editor, const FindRequest& r, bool languageCaseSensitive);
    // Whether the pattern has an empty match where the caret stands.
    bool emptyMatchAtCaret(DocEditor* editor, const FindRequest& r, bool languageCaseSensitive);
    ReplaceAllOutcome replaceAllUnconfirmed(DocEditor* editor, const FindRequest& r, int options, bool inSelection);

    PlainSearchEngine m_plain;
    RegexSearchEngine m_regex;
    AttributeFilter m_filter;
};

// The character-range text of the range search: "from-to", each bound a whole number or a
// character standing for its code; a label after a number ("0-127 (ASCII)") is not part of it.
struct CharacterRange
{
    int low = 0;
    int high = 0;
    // Nothing when a bound is empty.
    static std::optional<CharacterRange> parse(const QString& text);
};
