#include "platform/Restart.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <atomic>

#include "utils/ProgramFolders.h"
#include "core/RoutineContext.h"

namespace {
std::atomic_bool g_pending{false};
}

int RestartViaBatch()
{
    g_pending = true;
    if (!nrv::routineContext().requestClose()) {
        g_pending = false;   // a refused close must not restart anything later
        return 0;
    }
    return 1;
}

bool RestartPending()
{
    return g_pending;
}

void CancelRestart()
{
    g_pending = false;
}

bool RunPendingRestart()
{
    if (!g_pending.exchange(false))
        return false;
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
}

void RemoveStaleRestartScripts()
{
    for (const QString& name : {QStringLiteral("restart.bat"), QStringLiteral("restart.sh")}) {
        QFile::remove(ProgramFolders::programPath(name));
        QFile::remove(ProgramFolders::dataPath(QStringLiteral("Data/") + name));
    }
}
