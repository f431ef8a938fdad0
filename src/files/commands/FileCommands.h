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

class FileCommands : public QObject
{
    Q_OBJECT
public:
    // `pane` answers the file pane once it is made, nullptr before.
    FileCommands(ActionRegistry& actions, DocumentWorkspace& documents, std::function<FileManagerPane*()> pane, QObject* parent = nullptr);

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

    ActionRegistry& m_actions;
    DocumentWorkspace& m_documents;
    std::function<FileManagerPane*()> m_pane;
    std::function<bool(const QString&)> m_trash;
};
