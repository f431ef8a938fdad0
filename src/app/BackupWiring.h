#pragma once
// The backups in the window: the service with its timers and index, the commands, and what
// they ask of the window (the comment panel, the options, the help, the comparison).
#include <QObject>
#include <functional>

#include "documents/backup/BackupCommands.h"
#include "documents/backup/BackupOfferPages.h"
#include "documents/backup/BackupHost.h"
#include "documents/backup/BackupService.h"

class ActionRegistry;
class ComparisonCommands;
class DocumentWorkspace;
class HelpPages;
class InputDialogCommands;
class MessageCentre;
class PopupWindows;

class BackupWiring : public QObject, public BackupHost
{
    Q_OBJECT
public:
    // `inputDialogs` hands out the input dialog's commands, which the window makes after this;
    // `comparison` (may be null) compares a copy with its document.
    BackupWiring(QObject* parent, ActionRegistry& actions, DocumentWorkspace& documents, MessageCentre& messages, HelpPages& help,
                 ComparisonCommands* comparison, std::function<InputDialogCommands&()> inputDialogs,
                 std::function<void(const QString&)> showInFilePanel, PopupWindows& popups);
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
    void showInFilePanel(const QString& path) override { m_showInFilePanel(path); }

private:
    DocumentWorkspace& m_documents;
    HelpPages& m_help;
    ComparisonCommands* m_comparison;
    std::function<InputDialogCommands&()> m_inputDialogs;
    std::function<void(const QString&)> m_showInFilePanel;
    BackupService m_service;
    BackupCommands m_commands;
    BackupOfferPages* m_offers;
};
