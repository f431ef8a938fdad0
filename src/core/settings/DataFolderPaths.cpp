/*
 * Converts paths between absolute form and a form relative to the data folder, purely by comparing
 * text with forward slashes.
 */
#include "core/settings/DataFolderPaths.h"

#include <QDir>

namespace DataFolderPaths {
namespace {
QString withSlash(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    // The closing slash keeps "/data" from matching "/database/x".
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}
const QString kFolderItself = QStringLiteral("./");
} // namespace

bool inside(const QString& path, const QString& dataFolder)
{
    const QString folder = withSlash(dataFolder);
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString p = QDir::fromNativeSeparators(path);
    return p.startsWith(folder) || p == folder.chopped(1);
}

QString stored(const QString& value, const QString& dataFolder)
{
    if (!inside(value, dataFolder))
        return value;
    const QString rest = QDir::fromNativeSeparators(value).mid(withSlash(dataFolder).size());
    // For "/data" with folder "/data/", mid(6) is past the end and yields an empty rest. It needs
    // the "./" marker because resolved() returns an empty value unchanged.
    return rest.isEmpty() ? kFolderItself : rest;
}

QString resolved(const QString& value, const QString& dataFolder)
{
    const QString folder = withSlash(dataFolder);
    if (folder.isEmpty() || value.isEmpty() || QDir::isAbsolutePath(value))
        return value;
    if (value == kFolderItself)
        return folder;
    return folder + QDir::fromNativeSeparators(value);
}
} // namespace DataFolderPaths
