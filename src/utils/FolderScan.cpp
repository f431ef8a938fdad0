/*
 * Compiles the masks, then walks the tree depth first. Each matching entry is counted, added to
 * the total, reported and, if wanted, kept before its sub-folder is entered. The counters, the
 * stop flag and the list belong to the object and start afresh with each scan, so one object can
 * run only one scan at a time.
 */
#include "utils/FolderScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

bool FolderScan::scan(const QString& folder, QString* error)
{
    m_found.clear();
    m_count = 0;
    m_total = 0;
    m_stop = false;
    // An invalid mask returns before any callback runs, onFinished included.
    if (!m_masks.setMasks(masks, error))
        return false;
    scanFolder(folder);
    if (onFinished)
        onFinished(m_count, m_total);
    return true;
}

void FolderScan::scanFolder(const QString& folder)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (onFolder)
        onFolder(base, m_count, m_total);
    QDirIterator it(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // Each level tests the shared flag, so a stop deep in the tree ends the outer loops as well.
    while (it.hasNext() && !m_stop) {
        if (stopWhen && stopWhen()) {
            m_stop = true;
            break;
        }
        it.next();
        const QFileInfo fi = it.fileInfo();
        const bool isFolder = fi.isDir();
        if (m_masks.matches(fi.fileName())) {
            const qint64 size = isFolder ? 0 : fi.size();
            ++m_count;
            m_total += size;
            const Found match{fi.fileName(), base, size, isFolder, fi.lastModified()};
            if (onMatch)
                onMatch(match);
            if (keepList)
                m_found.append(match);
        }
        // isDir follows links, so a linked folder can match and counts with size 0, but it is not
        // entered.
        if (recursive && isFolder && !fi.isSymLink())
            scanFolder(fi.filePath());
    }
}
