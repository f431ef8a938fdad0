#pragma once
// The backups in the window: the service with its timers and index, the commands, and what
// they ask of the window (the comment panel, the options, the help, the comparison).
#include <QObject>

#include "documents/backup/BackupCommands.h"
#include "documents/backup/BackupOfferPages.h"
#include "documents/backup/BackupHost.h"
#include "documents/backup/BackupService.h"

class ComparisonCommands;
class DocumentWorkspace;
class HelpPages;
class MessageCentre;
class PopupWindows;
class WindowHost;

class BackupWiring : public QObject, public BackupHost
{
    Q_OBJECT
public:
    // `host` gives the input dialog's comment panel, the options and the file panel;
    // `comparison` (may be null) compares a copy with its document.
    BackupWiring(QObject* parent, WindowHost& host, DocumentWorkspace& documents, MessageCentre& messages, HelpPages& help,
                 ComparisonCommands* comparison, PopupWindows& popups);
    ~BackupWiring() override;

    BackupService& service() { return m_service; }
    BackupCommands& commands() { return m_commands; }
    // The popup pages that offer the copies of missing files.
    BackupOfferPages& offers() { return *m_offers; }
    // The window closes: no more copies; the index is saved.
    void shutdown();

    bool askComment(const QStringList& earlier, QString& comment) override;
    void showBackupOptions() override;
    void showHelp(const QString& topic) override;
    void compareWithDocument(const QString& copy, Document* document) override;
    void showInFilePanel(const QString& path) override;

private:
    DocumentWorkspace& m_documents;
    HelpPages& m_help;
    ComparisonCommands* m_comparison;
    WindowHost& m_host;
    BackupService m_service;
    BackupCommands m_commands;
    BackupOfferPages* m_offers;
};
