/*
 * Deletes files on worker threads and keeps their futures in one shared list, so that a caller can
 * wait for them. The mutex guards that list, not the deletions: jobs never take it, which lets the
 * wait hold it without a deadlock. Failed deletions are not reported.
 */
#include "documents/filesystem/BackgroundDeletion.h"
#include <QDir>
#include <QFileInfo>
#include <QFutureSynchronizer>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include "core/ProcessFlags.h"
#include "core/routines/DesktopActions.h"
#include "utils/LegacyCodePage.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

namespace {
QMutex g_deleteMutex;
QFutureSynchronizer<void>& deletions()
{
    static QFutureSynchronizer<void> s;
    return s;
}
} // namespace

void deleteInBackground(const QString& fileName, bool removeFolder)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    QMutexLocker lock(&g_deleteMutex);
    deletions().addFuture(QtConcurrent::run([fileName, removeFolder] {
        // Windows refuses to remove a read-only file, so the owner's write permission is added
        // first.
        QFile::setPermissions(fileName, QFile::permissions(fileName) | QFile::WriteOwner);
        QFile::remove(fileName);
        if (removeFolder)
            QDir().rmdir(QFileInfo(fileName).path()); // only when empty
    }));
}

void deleteFolderFilesInBackground(const QString& folder, const QString& mask, QObject* context, std::function<void()> done)
{
    QPointer<QObject> receiver(context);
    QMutexLocker lock(&g_deleteMutex);
    deletions().addFuture(QtConcurrent::run([folder, mask, receiver, done = std::move(done)] {
        const QDir dir(folder);
        // The mask is one wildcard pattern, not a list. Hidden and system files match too, while
        // folders are left out because QDir::Dirs is not asked for.
        for (const QFileInfo& f : dir.entryInfoList({mask}, QDir::Files | QDir::Hidden | QDir::System)) {
            // Closing ends the job between two files, so the remaining ones stay on disk and
            // shutdown waits less.
            if (nrv::closingFlag)
                break;
            QFile::setPermissions(f.filePath(), f.permissions() | QFile::WriteOwner);
            QFile::remove(f.filePath());
        }
        // Without a context `done` is dropped, even when the files were deleted.
        if (done && receiver && !nrv::closingFlag)
            QMetaObject::invokeMethod(
                receiver,
                [done] {
                    // Asked again because closing may begin while the call waits in the event
                    // queue.
                    if (!nrv::closingFlag)
                        done();
                },
                Qt::QueuedConnection);
    }));
}

void waitForDeletions()
{
    // Held during the whole wait, so another thread starting a deletion blocks here until the
    // earlier ones end.
    QMutexLocker lock(&g_deleteMutex);
    deletions().waitForFinished();
    deletions().clearFutures();
}
