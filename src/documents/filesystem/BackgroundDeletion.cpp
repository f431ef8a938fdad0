#include "documents/filesystem/BackgroundDeletion.h"
#include <QDir>
#include <QFileInfo>
#include <QFutureSynchronizer>
#include <QMutex>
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
        QFile::setPermissions(fileName, QFile::permissions(fileName) | QFile::WriteOwner);
        QFile::remove(fileName);
        if (removeFolder)
            QDir().rmdir(QFileInfo(fileName).path()); // only when empty
    }));
}

void waitForDeletions()
{
    QMutexLocker lock(&g_deleteMutex);
    deletions().waitForFinished();
    deletions().clearFutures();
}
