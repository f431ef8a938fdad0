/*
 * Resolves folder names against the program's data folder, creates folders and reports missing
 * ones. ensureFolder does the work; the two functions after it add a message and always resolve
 * relative names. Messages show the path as the caller gave it, not the resolved one.
 */
#include "documents/filesystem/ProgramFolderPaths.h"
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
QString programFolder()
{
    QString p = ProgramFolders::dataDir();
    // The closing slash lets a relative name be joined directly: "/srv/nv" and "Data" give
    // "/srv/nv/Data".
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

QString relativeToProgram(const QString& path)
{
    // An empty path comes back empty instead of turning into the data folder itself.
    if (path.isEmpty() || path.contains(programFolder()) || path.startsWith(QLatin1String("//")) || path.contains(QLatin1Char(':'))
        || QDir::isAbsolutePath(path))
        return path;
    return programFolder() + path;
}

bool ensureFolder(const QString& path, bool create, bool relative)
{
    if (path.isEmpty())
        return false;
    const QString p = relative ? relativeToProgram(path) : path;
    if (create && !QFileInfo(p).isDir()) {
        if (!QDir().mkpath(p))
            QDir().mkdir(p);
    }
    // The disk decides, not the result of mkpath: a folder made meanwhile by someone else counts,
    // and a plain file of that name does not.
    return QFileInfo(p).isDir();
}

bool makeFolderOrWarn(const QString& path)
{
    if (ensureFolder(path, true, true))
        return true;
    nrv::messages().showBox(nrv::texts().message(71) + QLatin1Char('\n') + path, Notice::Warning);
    return false;
}

bool folderExistsOrSay(const QString& path, bool asDialog)
{
    if (!path.isEmpty() && ensureFolder(path, false, true))
        return true;
    // During startup nothing is shown, but the caller still gets false.
    if (!nrv::startingUp) {
        nrv::messages().showInfo(nrv::texts().message(71) + QLatin1Char('\n') + path, MessageLevel::Plain, {.asDialog = asDialog});
        nrv::messages().showInfo(QString(), MessageLevel::Plain);
    }
    return false;
}
