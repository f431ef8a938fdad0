#pragma once
// The menu commands of saving and closing: Save, Save as, Close, Close all (with and without
// asking), Close all but the active one, Close missing files, Read-only and Reload, and the line
// end the next save writes. Each runs the logic over the tabs' documents.
#include <QObject>

class ActionRegistry;
class Document;
class DocumentDialogs;
class DocumentRegistry;
class DocumentTabs;
class QAction;

class SaveActions : public QObject
{
    Q_OBJECT
public:
    // The commands are the table's, built into `actions`.
    SaveActions(ActionRegistry& actions, DocumentTabs& tabs, DocumentDialogs& dialogs, QObject* parent = nullptr);

signals:
    // Ctrl+W closed the last tab: a new document of this kind ('h', 'p' or 't', setting 28).
    void newDocumentWanted(char kind);
    // Reload agreed: read the document's file again (caret kept at its character position).
    void reloadWanted(Document* document);

private:
    void connectLineEnds(ActionRegistry& actions);
    void closeActive();
    void syncReadOnly();

    DocumentTabs& m_tabs;
    DocumentRegistry& m_documents;
    DocumentDialogs& m_dialogs;
    ActionRegistry& m_actions;
};
