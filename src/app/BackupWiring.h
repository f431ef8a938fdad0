#pragma once
// The backups in the window: the service with its timers and index, the commands, and what
// they ask of the window (the comment panel, the options, the help, the comparison).
#include <QObject>

#include "documents/backup/BackupCommands.h"
#include "documents/backup/BackupHost.h"
#include "documents/backup/BackupService.h"

class MainWindow;

class BackupWiring : public QObject, public BackupHost
{
    Q_OBJECT
public:
    explicit BackupWiring(MainWindow& main);
    ~BackupWiring() override;

    BackupService& service() { return m_service; }
    BackupCommands& commands() { return m_commands; }
    // The window closes: no more copies; the index is saved.
    void shutdown();

    bool askComment(const QStringList& earlier, QString& comment) override;
    void showBackupOptions() override;
    void showHelp(const QString& topic) override;
    void compareWithDocument(const QString& copy, Document* document) override;

private:
    MainWindow& m_main;
    BackupService m_service;
    BackupCommands m_commands;
};
