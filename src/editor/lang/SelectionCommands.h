#pragma once
// The selection and jump commands over a quoted text, a bracket pair, a paragraph and an
// HTML/XML element around the caret. Pure: they read a text with a selection and give back the
// new selection, so the editor adaptor only moves positions.
#include <QString>

class LangDefinitions;

enum class SelectionCommand {
    Sel1,
    Sel2,
    Sel3,
    Sel4,
    Sel5, // mi_sel1 .. mi_sel5
    Goto1,
    Goto2,
    Goto3,
    Goto4,
    Goto5,
    Goto6,
    Goto7,
    Goto8 // mi_goto1 .. mi_goto8
};

struct TextSelection
{
    qint64 start = 0;  // 0-based count of characters before the selection (or the caret)
    qint64 length = 0; // negative: the selection runs backwards from start
};

struct SelectionLanguage
{
    bool caseSensitive = false;
    QString tagBegin, tagEnd, endTagPrefix;
    QString tagsWithoutEndTag; // blank-separated
    bool isEmpty() const { return tagBegin.isEmpty() && tagEnd.isEmpty(); }
    // The definitions of a language section (empty name: an empty language).
    static SelectionLanguage fromDefinitions(LangDefinitions& defs, const QString& language);
};

namespace SelectionCommands {

// Applies a command; returns false when the unit was not found. `sel` may still change then
// (the bracket command first steps over a bracket right after the caret).
bool apply(SelectionCommand cmd, const QString& text, TextSelection& sel, bool withDelimiters, const QString& bracketPairs,
           const SelectionLanguage& lang);

// Whether a command honours "with delimiters" (the Ctrl key).
bool supportsDelimiters(SelectionCommand cmd);

// Action name ("mi_sel1", "mi_goto7", ...) to command; false for an unknown name.
bool fromActionName(const QString& name, SelectionCommand* cmd);

} // namespace SelectionCommands
