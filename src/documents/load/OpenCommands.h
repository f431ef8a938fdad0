#pragma once
// The open commands: the selection (or the open dialog) as a file, folder, web address,
// remote reference or place in the active document; a file at a remembered place; a reopen
// list entry; a new document.
#include <QObject>
#include <QString>
#include <memory>

#include "documents/load/FileBatchOpen.h"

class DocumentDialogs;
class TabOpener;
class DocumentTabs;
class HistoryBridge;
class ReopenMenus;

class OpenCommands : public QObject
{
    Q_OBJECT
public:
    OpenCommands(DocumentTabs& tabs, TabOpener& opener, HistoryBridge& history, ReopenMenus& reopen, DocumentDialogs& dialogs,
                 QObject* parent = nullptr);

    // Open (Ctrl+O): the selected name, or the dialog without a selection or when the selection
    // does not look like a name (ordinary words, several lines).
    void openSelection();
    // A name as typed or selected: quotes and control characters go; empty asks the dialog
    // (setting 7 or Shift: in the active document's folder). A name of no file offers to
    // create it.
    void openName(const QString& name);
    // A file with its remembered caret (restoreCaret), or at the line that reads `searchText`
    // or its "line;column". False when the file is missing.
    bool openAt(const QString& file, bool restoreCaret, const QString& searchText);
    // A reopen-list entry: a file, or a remote reference (its working copy when open).
    void openReopenEntry(const QString& entry);
    // Reopens the newest reopen-list entry that no tab holds (a remote file by its working
    // copy); nothing when every entry is open. The entry to reopen, empty when none.
    QString reopenClosed();
    void newDocument(QChar kind, const QString& folder = QString());
    // Files chosen together (the dialog's choice), opened in steps; the last one shown.
    void openChosen(const QStringList& files);

signals:
    void folderShowRequested(const QString& folder);
    // A folder named for opening: the shared menu of folder commands is wanted at the caret.
    // Without a listener the folder goes to the file panel (folderShowRequested).
    void folderMenuRequested(const QString& folder);
    void webAddressRequested(const QString& address);

private:
    QString baseFolder() const;
    bool jumpInActive(const QString& name, const QString& activeFile);

    DocumentTabs& m_tabs;
    TabOpener& m_opener;
    HistoryBridge& m_history;
    ReopenMenus& m_reopen;
    DocumentDialogs& m_dialogs;
    QString m_lastFolder; // where the open dialog chose files last
    std::unique_ptr<FileBatchOpen> m_batch;
};
