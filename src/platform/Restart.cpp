#include "platform/Restart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>
#include <atomic>

namespace {
std::atomic_bool g_pending{false};
}

int closeForRestart(QWidget* mainWindow)
{
    g_pending = true;
    if (!mainWindow || !mainWindow->close()) {
        g_pending = false; // a refused close must not restart anything later
        return 0;
    }
    return 1;
}

bool isRestartPending()
{
    return g_pending;
}

void cancelRestart()
{
    g_pending = false;
}

bool runPendingRestart()
{
    if (!g_pending.exchange(false))
        return false;
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
}

void removeStaleRestartScripts(const QString& programFolder, const QString& dataFolder)
{
    // Only what is there: a failed removal makes Qt look up its error text, which reads Qt's
    // whole message catalogue at every start.
    const auto removeIfThere = [](const QString& path) {
        if (QFileInfo::exists(path))
            QFile::remove(path);
    };
    for (const QString& name : {QStringLiteral("restart.bat"), QStringLiteral("restart.sh")}) {
        removeIfThere(QDir(programFolder).filePath(name));
        removeIfThere(QDir(dataFolder).filePath(QStringLiteral("Data/") + name));
    }
}
