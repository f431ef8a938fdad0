#pragma once
// The main window's commands on one file (copy or move it elsewhere, rename it, put it on the
// clipboard, delete it): the first selected file of the file pane while the pane has the focus,
// else the active document's saved file, whose tab then follows. Each command ends in one
// report line.
#include <QObject>
#include <QString>
#include <functional>

class ActionRegistry;
class DocumentWorkspace;
class FileManagerPane;
class FilePanel;

class FileCommands : public QObject
{
    Q_OBJECT
public:
    // `panel` holds the file pane once its contents are made.
    FileCommands(ActionRegistry& actions, DocumentWorkspace& documents, FilePanel& panel, QObject* parent = nullptr);

    // move: the source goes away and a document of it follows to the target.
    bool copyOrMove(bool move);
    bool rename();
    bool copyToClipboard();
    bool remove();

    // The trash for deletion (the tests point it elsewhere); the default moves the file into the
    // desktop's trash.
    void setTrash(std::function<bool(const QString&)> trash) { m_trash = std::move(trash); }

private:
    // The file the command acts on, or empty (it has said why); fromPane tells where it came from.
    QString source(bool& fromPane, bool renameOrDelete);
    void report(const QString& caption, const QString& line, bool failed);
    void relist(const QString& selectName = QString());
    // The pane while it is shown with the focus in its grid.
    FileManagerPane* focusedPane() const;
    // The file pane once it is made, nullptr before.
    FileManagerPane* madePane() const;

    ActionRegistry& m_actions;
    DocumentWorkspace& m_documents;
    FilePanel& m_panel;
    std::function<bool(const QString&)> m_trash;
};
