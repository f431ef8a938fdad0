#pragma once
// Where the text was last changed, and the jump back there (mi_lstedt): the caret and the view
// return to the place, the document's tab brought in front when another one is.
#include <QObject>
#include <QString>

class ActionRegistry;
class ActiveDocument;
class DocEditor;
class DocumentOpener;

class LastEditJump : public QObject
{
public:
    struct Place
    {
        QString fileName; // empty for a document never saved
        int column = -1;  // -1: nothing edited yet
        int line = -1;
        int topLine = 0;
        bool recording = true;
    };
    LastEditJump(ActionRegistry& actions, ActiveDocument& active, DocumentOpener& opener, QObject* parent = nullptr);

    Place& place() { return m_place; }
    // The active document's text changed in `editor`: its caret is the place now.
    void record(const DocEditor* editor);
    // mi_lstedt. A place whose document is no longer open says so and disables the command.
    void jump();

private:
    void restore(DocEditor* editor) const;

    ActionRegistry& m_actions;
    ActiveDocument& m_active;
    DocumentOpener& m_opener;
    Place m_place;
};
