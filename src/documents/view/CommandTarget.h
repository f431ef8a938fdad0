#pragma once
// What the editing commands work on: the active document's editor and its selection, with
// the checks a command makes first and their messages.
#include <QString>

class DocumentTabs;

class CommandTarget
{
public:
    explicit CommandTarget(DocumentTabs& tabs) : m_tabs(tabs) {}

    enum class Selection { Any, Required, RequiredWithHint };
    struct Needs
    {
        Selection selection = Selection::Any;
        bool editable = false; // not read-only
        bool saved = false;    // read from or saved to its file
        bool asDialog = false; // the messages in a box rather than on the information bar
    };
    // The tab's editor (-1 the active one) meets the needs; each unmet need says so.
    bool check(const Needs& needs, int tab = -1) const;
    // The active document has its file; m[70] otherwise.
    bool requireSaved() const;
    // The selected text, or with wholeIfNone the whole text when nothing is selected.
    QString text(bool wholeIfNone) const;
    // The selection when it names a folder or file of the wanted kind, else the fallback.
    enum class PathKind { FileOrFolder, Folder, File, Any };
    QString selectedPath(PathKind kind, const QString& fallback) const;

private:
    DocumentTabs& m_tabs;
};
