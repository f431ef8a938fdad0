#pragma once
// Keeps the operations file in step with the store, off the main thread: reads it once at
// start, then writes a snapshot after every change. The snapshots are taken on the main thread;
// the one worker thread only reads and writes, in the order asked. A change made before the
// file was read waits for it, so the file's operations are never written away; a file that
// could not be read is never written over.
#include <QObject>
#include <QThreadPool>

#include "textops/useroperations/UserOperationStore.h"

class UserOperationFileKeeper : public QObject
{
    Q_OBJECT
public:
    explicit UserOperationFileKeeper(QObject* parent = nullptr);
    ~UserOperationFileKeeper() override;

    // Reads `path` in the background; with `keep` false nothing is read or written this run.
    void start(const QString& path, bool keep);
    bool started() const { return m_started; }
    QString path() const { return m_path; }
    // Writes this snapshot (none: the file is deleted).
    void save(const QList<UserOperation>& operations);
    // Waits for the worker and hands its results over now.
    void wait();

signals:
    // The file's operations, on the main thread. A save asked for while they are handed over
    // only updates what waits to be written.
    void loaded(const QList<UserOperation>& operations);
    void loadFailed(const QString& path, const QString& error);
    void saveFailed(const QString& path, const QString& error);

private:
    void finishLoad(const QList<UserOperation>& operations, bool ok, const QString& error);
    void write(const QList<UserOperation>& operations);

    QThreadPool m_worker;
    QString m_path;
    bool m_started = false;
    bool m_keep = false;
    bool m_loaded = false;
    bool m_loadFailed = false;
    bool m_delivering = false;
    bool m_saveWanted = false;
    QList<UserOperation> m_waiting;
};
