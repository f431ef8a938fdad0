#pragma once
// The backup commands: backups on request (with or without a comment, of one document or of
// all, for a later comparison), the log, the options and the folder of the backups, the
// backup browser of a document's tab with its commands, and the commands of the message bar
// that tells about a document's backups.
#include <QObject>
#include <QPointer>
#include <functional>

class ActionRegistry;
class BackupBrowser;
class BackupHost;
class BackupService;
class Document;
class DocumentTab;
class DocumentWorkspace;
class QAction;

class BackupCommands : public QObject
{
    Q_OBJECT
public:
    BackupCommands(DocumentWorkspace& documents, BackupService& service, BackupHost& host, QObject* parent = nullptr);
    // Connects the commands of the table to their handlers.
    void attach(const ActionRegistry& actions);

    void backup(bool askComment); // the active document; Shift asks for a comment too
    void backupAll();
    void backupForComparison();
    void openLog();
    void showBackupFolder();
    // The browser on the active tab, made or refilled; false when the document has no backups.
    bool openBrowser();
    void closeBrowser(int tab = -1);
    BackupBrowser* browser(int tab = -1) const;
    void toggleComment();
    void compareCopy();
    void openCopy();
    void showCopy();
    // The copy of the browser's current row; empty without one.
    QString currentCopy() const;

    // The message bar's commands; `kind` is what the bar was made for (1 a backup copy is open,
    // 2 the file changed outside, 3 a backup is newer than the file).
    void showBarFolder(int kind);
    void forgetOriginal();
    void compareWithLatest();
    // Replaces the document's text with its newest backup, as one step to undo.
    bool takeLatestBackup();

signals:
    // The shared context menu of a kind: 21 for the backup browser.
    void sharedMenuRequested(int kind);

private:
    Document* activeSavedDocument(bool ask) const;
    // Whether the document has backups; without any it says so.
    bool hasBackups(const Document* d) const;
    void showCommentOf(const QString& name);

    DocumentWorkspace& m_documents;
    BackupService& m_service;
    BackupHost& m_host;
    std::function<QList<QAction*>()> m_tools;
    QPointer<QAction> m_barKind;
};
