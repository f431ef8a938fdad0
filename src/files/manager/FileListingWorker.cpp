/*
 * Reads a folder on its own thread. The first rows cross threads under a mutex, while the full
 * listing has no lock and must wait for the thread's end.
 */
#include "files/manager/FileListingWorker.h"

#include <utility>

#include "core/ProcessFlags.h"

FileListingWorker::FileListingWorker(const QString& folder, const FolderReader::Options& options, QObject* parent)
    : QThread(parent), m_folder(folder), m_options(options)
{}

FolderListing FileListingWorker::takeFirstBatch()
{
    QMutexLocker lock(&m_firstBatchLock);
    // Taking empties the store, so a second call returns an empty listing.
    return std::exchange(m_firstBatch, {});
}

void FileListingWorker::run()
{
    m_listing = FolderReader::read(
        m_folder, m_options, [this] { return isInterruptionRequested() || nrv::closingFlag; },
        [this](const FolderListing& part) {
            {
                QMutexLocker lock(&m_firstBatchLock);
                m_firstBatch = part;
            }
            // Sent after the lock is released, so a directly connected receiver can call
            // takeFirstBatch() without deadlock.
            emit firstBatchReady();
        });
}
