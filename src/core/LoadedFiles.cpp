#include "core/LoadedFiles.h"

#include <QMutex>

namespace {
QMutex g_loadedMutex;
QStringList g_loaded;
} // namespace

void AddLoadedFile(const QString& file)
{
    if (file.isEmpty())
        return;
    QMutexLocker lock(&g_loadedMutex);
    if (!g_loaded.contains(file))
        g_loaded.append(file);
}

void RemoveLoadedFile(const QString& file, bool clearAll)
{
    QMutexLocker lock(&g_loadedMutex);
    if (clearAll)
        g_loaded.clear();
    else if (!file.isEmpty())
        g_loaded.removeAll(file);
}

QStringList LoadedFiles()
{
    QMutexLocker lock(&g_loadedMutex);
    return g_loaded;
}
