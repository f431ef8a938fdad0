/*
 * Runs the loading and saving of the operations file on a one-thread pool and brings the results
 * back to this object's thread as queued calls. start() comes first; until finishLoad() has run,
 * save() only remembers the newest snapshot, and later each call queues a write. The state flags
 * are touched only on the object's thread, so they need no lock.
 */
#include "textops/useroperations/UserOperationFileKeeper.h"

#include <QCoreApplication>

#include "textops/useroperations/UserOperationFile.h"

UserOperationFileKeeper::UserOperationFileKeeper(QObject* parent) : QObject(parent)
{
    // More than one thread could let an older snapshot be written after a newer one.
    m_worker.setMaxThreadCount(1);
}

UserOperationFileKeeper::~UserOperationFileKeeper()
{
    // The queued tasks hold `this`, so they must end before the object does.
    m_worker.waitForDone();
}

void UserOperationFileKeeper::start(const QString& path, bool keep)
{
    if (m_started)
        return;
    m_started = true;
    m_path = path;
    m_keep = keep;
    if (!keep) {
        // Counts as loaded so that save() does not gather snapshots; m_keep then stops the
        // writing.
        m_loaded = true;
        return;
    }
    m_worker.start([this, path] {
        QList<UserOperation> read;
        QString error;
        const bool ok = UserOperationFile::load(path, read, &error);
        QMetaObject::invokeMethod(
            this, [this, read, ok, error] { finishLoad(read, ok, error); }, Qt::QueuedConnection);
    });
}

void UserOperationFileKeeper::finishLoad(const QList<UserOperation>& operations, bool ok, const QString& error)
{
    if (!ok) {
        m_loaded = true;
        m_loadFailed = true;
        emit loadFailed(m_path, error);
        return;
    }
    // A save() called by a receiver of loaded() replaces the waiting snapshot but does not ask for
    // a write by itself. If a change before the load had asked for one, the newest snapshot is
    // what gets written.
    m_delivering = true;
    emit loaded(operations);
    m_delivering = false;
    m_loaded = true;
    if (std::exchange(m_saveWanted, false))
        write(std::exchange(m_waiting, {}));
}

void UserOperationFileKeeper::save(const QList<UserOperation>& operations)
{
    if (!m_loaded) {
        m_waiting = operations;
        m_saveWanted = m_saveWanted || !m_delivering;
        return;
    }
    if (m_keep && !m_loadFailed)
        write(operations);
}

void UserOperationFileKeeper::write(const QList<UserOperation>& operations)
{
    m_worker.start([this, path = m_path, operations] {
        QString error;
        if (!UserOperationFile::save(path, operations, &error))
            QMetaObject::invokeMethod(
                this, [this, path, error] { emit saveFailed(path, error); }, Qt::QueuedConnection);
    });
}

void UserOperationFileKeeper::wait()
{
    m_worker.waitForDone();
    // Delivers the queued finishLoad() at once; it may start a write, which the second wait
    // covers.
    QCoreApplication::sendPostedEvents(this);
    m_worker.waitForDone();
}
