#include "files/manager/FileListingWorker.h"

#include "core/ProcessFlags.h"

FileListingWorker::FileListingWorker(const QString& folder, const FolderReader::Options& options, QObject* parent)
    : QThread(parent), m_folder(folder), m_options(options)
{}

void FileListingWorker::run()
{
    m_listing = FolderReader::read(m_folder, m_options, [this] { return isInterruptionRequested() || nrv::closingFlag; });
}
