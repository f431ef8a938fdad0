/*
 * Makes folders on demand and finds a named folder under the data folder, turning to the caller's
 * fallback and then to the data folder itself.
 */
#include "app/FileServices.h"

#include <QDir>
#include <QFileInfo>

#include "app/frame/MessageCentre.h"
#include "app/frame/SettingFallbacks.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"

void FileServices::ensureDirectory(const QString& folder)
{
    QDir().mkpath(folder);
}

QString FileServices::dataSubfolder(const QString& name, const QString& fallback) const
{
    const QString dir = QDir(ProgramFolders::dataDir()).filePath(name);
    if (QFileInfo(dir).isDir())
        return dir;
    // The fallback is returned as given, whether or not it exists.
    if (!fallback.isEmpty())
        return fallback;
    return ProgramFolders::dataDir();
}
