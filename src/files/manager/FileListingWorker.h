#pragma once
// One listing of a folder in its own thread. It builds its rows apart from the grid; the pane
// takes them on the main thread once the thread has finished, and a copy of the first rows of
// a long reading while it goes on. It stops when asked to or when the program is closing,
// keeping the rows read so far.
#include <QMutex>
#include <QThread>

#include "files/manager/FolderReader.h"

class FileListingWorker : public QThread
{
    Q_OBJECT
public:
    FileListingWorker(const QString& folder, const FolderReader::Options& options, QObject* parent = nullptr);

    QString folder() const { return m_folder; }
    const FolderReader::Options& options() const { return m_options; }
    // Read on the main thread after finished().
    const FolderListing& listing() const { return m_listing; }
    // The rows firstBatchReady() announced.
    FolderListing takeFirstBatch();

signals:
    // A reading that takes long has its first rows ready (from the worker's thread).
    void firstBatchReady();

protected:
    void run() override;

private:
    QString m_folder;
    FolderReader::Options m_options;
    FolderListing m_listing;
    QMutex m_firstBatchLock;
    FolderListing m_firstBatch;
};
