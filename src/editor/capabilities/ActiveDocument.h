#pragma once
// The document the user works on, as the panels and commands of other areas see it. The main
// window provides it; a caller without one has no document to work on.
#include <QString>

class DocEditor;
class EditorView;
class TextBuffer;

class ActiveDocument
{
public:
    virtual ~ActiveDocument() = default;

    virtual int documentCount() const = 0;
    // Full file name; empty without a document or for one never saved.
    virtual QString fileName() const = 0;
    // What per-document entries are kept under: the file name, else the tab's caption; empty
    // without a document.
    virtual QString key() const = 0;
    virtual QString selectedText() const = 0;
    virtual DocEditor* editor() const = 0; // nullptr without a document
    // The same editor as far as a command needs it (caret, selection, scrolling); nullptr
    // without a document.
    EditorView* view() const;
    // The document's text, for a caller that reads or writes it without a view; nullptr
    // without a document.
    virtual TextBuffer* buffer() const = 0;
    // The keyboard back to the document's editor (a window or panel of its own closed).
    virtual void focusEditor() const = 0;
    // The current tab's editor: a document's, or the one a sheet of another kind holds.
    virtual DocEditor* tabEditor() const { return editor(); }
    // The current tab's caption as it shows: what a print is titled.
    virtual QString caption() const { return key(); }
};
