/*
 * Tries the user's editor variables in order and falls back to the desktop's handler when neither
 * starts.
 */
#include "documents/filesystem/TextEditorLauncher.h"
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

bool openInTextEditor(const QString& fileName)
{
    for (const char* var : {"VISUAL", "EDITOR"}) {
        const QString cmd = qEnvironmentVariable(var).trimmed();
        if (cmd.isEmpty())
            continue;
        QStringList argv = QProcess::splitCommand(cmd);
        if (argv.isEmpty())
            continue;
        // No shell is involved: "ed -s" gives the program "ed" with "-s" and the file, and a file
        // name with spaces stays one argument.
        const QString program = argv.takeFirst();
        argv.append(fileName);
        if (QProcess::startDetached(program, argv))
            return true;
    }
    // Results above 32 mean success, as with ShellExecute.
    return openOrRun(fileName) > 32;
}
