/*
 * Decides by path alone whether a file is a working copy and which site it belongs to, and keeps a
 * set of the copies whose upload is not confirmed. An upload marks the copy, asks the remote sites
 * and clears the mark only on success. Closing a tab consults the same set before the copy is
 * deleted. The set lives in memory for the run of the program and has no lock.
 */
#include "documents/save/RemoteCopies.h"

#include "core/capabilities/RemoteSites.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString RemoteCopies::folder()
{
    QString dir = nrv::settings().text(Setting::RemoteRemoteFilesTempDir).trimmed();
    if (dir.isEmpty())
        dir = QStringLiteral("RemoteFilesTemp");
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative folder lies in the data folder, also one of several levels.
    if (QDir::isRelativePath(dir))
        dir = ProgramFolders::dataPath(dir);
    dir = QDir::cleanPath(dir);
    // cleanPath drops a trailing slash, so it is put back here; callers rely on it to test
    // prefixes and to cut the folder off.
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

bool RemoteCopies::isWorkingCopy(const QString& fileName)
{
    const QString f = QDir::cleanPath(fileName);
    const QString base = folder();
    // With the slash in the base, "RemoteFilesTemp2/a" is not taken for a copy in
    // "RemoteFilesTemp", nor is the folder itself.
    return f.startsWith(base) && f.size() > base.size();
}

RemoteCopies::Site RemoteCopies::siteOf(const QString& fileName)
{
    Site site;
    if (!isWorkingCopy(fileName))
        return site;
    // For "user@host/www/a.txt" below the folder, the first part is "user@host" and the "@" is at
    // 4, giving "user" and "host". The split is at the first "@"; later ones stay in the host.
    const QString rest = QDir::cleanPath(fileName).mid(folder().size());
    const QString first = rest.section(QLatin1Char('/'), 0, 0);
    const qsizetype at = first.indexOf(QLatin1Char('@'));
    if (at < 0)
        return site;
    site.user = first.left(at);
    site.host = first.mid(at + 1);
    return site;
}

bool RemoteCopies::upload(const QString& fileName)
{
    if (!isWorkingCopy(fileName))
        return false;
    // Marked before the attempt, so every way out without a confirmed upload leaves the copy
    // protected from deletion.
    markUnsent(fileName);
    const Site site = siteOf(fileName);
    // Without remote sites the copy stays unsent: the site does not have the file.
    RemoteSites* sites = nrv::remoteSites();
    const bool sent = sites && sites->uploadWorkingCopy(site.user, site.host, fileName);
    if (sent)
        markSent(fileName);
    return sent;
}

QSet<QString>& RemoteCopies::unsent()
{
    static QSet<QString> files;
    return files;
}

void RemoteCopies::markUnsent(const QString& fileName)
{
    // Paths are cleaned on the way in, out and on lookup, so that two spellings of one path share
    // one entry.
    unsent().insert(QDir::cleanPath(fileName));
}
void RemoteCopies::markSent(const QString& fileName)
{
    unsent().remove(QDir::cleanPath(fileName));
}
bool RemoteCopies::isUnsent(const QString& fileName)
{
    return unsent().contains(QDir::cleanPath(fileName));
}
QStringList RemoteCopies::unsentCopies()
{
    QStringList copies = unsent().values();
    copies.sort();
    return copies;
}

bool RemoteCopies::mayDeleteAfterClose(const QString& fileName)
{
    // Only "0" turns deleting off; an empty setting counts as on.
    return nrv::settings().text(Setting::RemoteDeleteLocalAfterClose).trimmed() != QLatin1String("0") && isWorkingCopy(fileName)
        && !isUnsent(fileName);
}

bool RemoteCopies::deleteAfterClose(const QString& fileName)
{
    if (!isWorkingCopy(fileName) || nrv::settings().text(Setting::RemoteDeleteLocalAfterClose).trimmed() == QLatin1String("0"))
        return false;
    // Tested after the setting, so the warning appears only when the copy would otherwise have
    // been deleted.
    if (isUnsent(fileName)) {
        nrv::messages().showInfo(QFileInfo(fileName).fileName() + QLatin1String(": ")
                                     + QStringLiteral("a helyi munkapéldány megmaradt, mert a feltöltése nem sikerült."),
                                 MessageLevel::Warning);
        return false;
    }
    return QFile::remove(fileName);
}
