#pragma once
// The backups of the open documents: the store and its index, the log, the table of running
// backups, the workers (at idle priority) and the two timers, the normal one and the one of
// last copies. It keeps, for every document, whether it changed since its last backup. It runs
// on the window's thread; the copies are made by BackupJob on the workers.
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>

#include "documents/backup/BackupJob.h"
#include "documents/backup/BackupLog.h"
#include "documents/backup/BackupSlots.h"
#include "documents/backup/BackupStore.h"

class DocProperties;
class Document;
class DocumentTabs;

class BackupService : public QObject
{
    Q_OBJECT
public:
    BackupService(DocumentTabs& tabs, DocProperties& rows, QObject* parent = nullptr);
    ~BackupService() override;

    BackupStore& store() { return m_store; }
    const BackupStore& store() const { return m_store; }
    BackupLog& log() { return m_log; }

    // At start: the root from its setting, the index, the timers.
    void start();
    // Removes the partial copies that backups cut off by a killed program left below `root`
    // (the start runs it); the future gives how many went.
    static QFuture<int> removeLeftoverCopies(const QString& root);
    // Both timers from their settings (also after the options were saved).
    void setTimers();
    const QTimer& backupTimer() const { return m_backupTimer; }
    const QTimer& lastCopyTimer() const { return m_lastTimer; }
    // The timers' events.
    void backupTick();
    void lastCopyTick();

    struct Run
    {
        int tab = -1; // -1: every tab
        QString comment;
        bool timed = false;
        BackupPlan::Kind kind = BackupPlan::Kind::Normal;
    };
    // Starts the backups the run asks for; each skipped or refused one is logged.
    void createBackups(const Run& run);

    bool changedSinceBackup(const Document* document) const;
    int running() const { return m_running; }
    // No more copies: workers end without writing; the index is saved.
    void shutdown();

signals:
    // A text for the information bar.
    void information(const QString& text, int level);
    // Every started backup has ended.
    void idle();

private:
    void trackDocuments();
    void finished(const BackupResult& result);
    void logFor(const QString& file, const QString& text, BackupLog::Outcome outcome);

    DocumentTabs& m_tabs;
    DocProperties& m_rows;
    BackupStore m_store;
    BackupLog m_log;
    BackupSlots m_slots;
    QThreadPool m_pool;
    QTimer m_backupTimer;
    QTimer m_lastTimer;
    std::atomic_bool m_stop{false};
    QHash<const Document*, bool> m_changed;
    QHash<int, int> m_operations; // slot -> running operation of a copy for comparison
    int m_running = 0;
};
