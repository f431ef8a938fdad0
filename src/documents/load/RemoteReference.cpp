/*
 * Handles names of the form user@host:path. open turns a working copy's local path back into that
 * form, splits it and asks the remote sites service for the folder or file; workingCopyOf goes the
 * other way.
 */
#include "documents/load/RemoteReference.h"

#include <QFileInfo>

#include "core/Services.h"
#include "core/capabilities/RemoteSites.h"
#include "documents/save/RemoteCopies.h"

namespace RemoteReference {

bool split(const QString& name, QString& user, QString& host, QString& path)
{
    // "me@host:docs/a.txt" gives "me", "host" and "docs/a.txt". With an empty host the result is
    // false although the three outputs are already set.
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    // A local path is never a remote reference, whatever it holds.
    if (at <= 0 || colon < 0 || at > colon || name.left(at).contains(QLatin1Char('/')))
        return false;
    user = name.left(at);
    host = name.mid(at + 1, colon - at - 1);
    path = name.mid(colon + 1);
    return !host.isEmpty();
}

QString workingCopyOf(const QString& user, const QString& host, const QString& path)
{
    return RemoteCopies::folder() + user + QLatin1Char('@') + host + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

bool open(const QString& nameIn)
{
    QString name = nameIn;
    if (name.isEmpty())
        return false;
    const QString copies = RemoteCopies::folder();
    // For "me@host/docs/a.txt" below the copies folder, rest is "me@host/docs/" and the name
    // becomes "me@host:/docs/", whose final slash makes it a folder.
    if (name.startsWith(copies)) {
        // A working copy's path opens the remote folder that holds it.
        const QString rest = QFileInfo(name.mid(copies.size())).path() + QLatin1Char('/');
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash < 0)
            return false;
        name = rest.left(slash) + QLatin1Char(':') + rest.mid(slash);
    }
    const bool folder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
    QString user, host, path;
    if (!split(name, user, host, path))
        return false;
    RemoteSites* sites = nrv::remoteSites();
    if (!sites) {
        nrv::messages().showComingLater(name);
        return false;
    }
    if (folder) {
        sites->openFolder(user, host, path);
        return true;
    }
    return sites->openFile(name);
}

} // namespace RemoteReference
