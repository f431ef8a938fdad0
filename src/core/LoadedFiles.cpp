/*
 * Keeps one process-wide list of file names behind a mutex, which each function holds while it
 * touches the list.
 */
#include "core/LoadedFiles.h"

#include <QMutex>

namespace {
QMutex g_loadedMutex;
QStringList g_loaded;
} // namespace

void addLoadedFile(const QString& file)
{
    if (file.isEmpty())
        return;
    QMutexLocker lock(&g_loadedMutex);
    if (!g_loaded.contains(file))
        g_loaded.append(file);
}

void removeLoadedFile(const QString& file, bool clearAll)
{
    QMutexLocker lock(&g_loadedMutex);
    if (clearAll)
        g_loaded.clear();
    else if (!file.isEmpty())
        g_loaded.removeAll(file);
}

QStringList loadedFileList()
{
    // The returned copy is made before the lock ends.
    QMutexLocker lock(&g_loadedMutex);
    return g_loaded;
}
