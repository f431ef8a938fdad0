#pragma once
// The find window's search and replace over an editor: from the caret or over the whole scope,
// in the selection or the whole text, forwards or backwards, one match at a time (selected, so
// the user sees it) or every match at once. The engine decides plain or regular-expression
// matching; a guide, when given, filters the matches and answers the prompt before a replacement.
#include <QString>

class DocEditor;
class SearchEngine;

// The answer of the prompt before one replacement.
enum class ReplaceAction { Replace, Skip, ReplaceAll, Cancel };

class EditorSearch
{
public:
    // What the find window decides during a search and replace; without a guide every match
    // counts and replacements are not prompted.
    class Guide
    {
    public:
        virtual ~Guide() = default;
        // Asked per match before it counts and again before it is replaced (the attribute filter).
        virtual bool accepts(int line, int column) = 0;
        // With FindPrompt: what to do with the match at (line, column).
        virtual ReplaceAction askReplace(const QString& search, const QString& replace, int line, int column) = 0;
    };

    // The engine and the guide must outlive the search.
    EditorSearch(DocEditor& editor, SearchEngine& engine, Guide* guide = nullptr);

    // Searches (and replaces) with the option bits of SearchEngine.h; returns the matches found
    // (without replace) or replaced. A pattern the engine cannot use throws its error text as
    // std::runtime_error. With a number template, "$NUM$" in it stands for the match and the
    // replacement is the template's value.
    int run(const QString& search, const QString& replace, int options, const QString& numberTemplate = QString());

private:
    bool accepts(int line, int column) const;

    DocEditor& m_editor;
    SearchEngine& m_engine;
    Guide* m_guide;
};
