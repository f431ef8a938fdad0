/*
 * Picks the folder from the saved document's path, falling back to the data folder, and evens out
 * its trailing slash. For a remote working copy the address is cut instead, unless a local folder
 * is demanded.
 */
#include "core/routines/DocumentFolders.h"

#include <QFileInfo>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

QString documentBaseFolder(const QString& activeSavedFile, bool keep)
{
    QString dir = ProgramFolders::dataDir();
    if (!activeSavedFile.isEmpty()) {
        const QString folder = QFileInfo(activeSavedFile).absolutePath();
        if (QFileInfo(folder).isDir())
            dir = folder;
        else
            nrv::messages().showInfo(nrv::texts().message(71), MessageLevel::Plain);
    }
    // The size test keeps the root "/" from being emptied; the return below then adds no second
    // slash to it.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return keep && !dir.endsWith(QLatin1Char('/')) ? dir + QLatin1Char('/') : dir;
}

QString documentFolderOrRemote(const QString& activeSavedFile, const QString& remoteAddress, bool keep, bool localOnly)
{
    if (!localOnly && !activeSavedFile.isEmpty() && !remoteAddress.isEmpty()) {
        const qsizetype slash = remoteAddress.lastIndexOf(QLatin1Char('/'));
        // "user@host:/a/b.txt" gives "user@host:/a/"; an address without a slash falls through to
        // the local folder.
        if (slash >= 0)
            return remoteAddress.left(slash + 1);
    }
    return documentBaseFolder(activeSavedFile, keep);
}
