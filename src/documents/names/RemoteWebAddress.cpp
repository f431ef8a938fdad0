/*
 * Chooses the address to open for a file: the site's address if it has one, otherwise the file
 * name, with an optional cut back to the folder.
 */
#include "documents/names/RemoteWebAddress.h"

#include "core/capabilities/RemoteSites.h"
#include "documents/text/TextKindChecks.h"

QString remoteWebUrl(const QString& fileName, const QString& siteAddress, bool toFolder, const QString& prefixes)
{
    QString s = siteAddress;
    if (s.isEmpty() || !hasAddressPrefix(s, prefixes))
        return s.isEmpty() ? fileName : s;
    // An ending "docs/a.html" shrinks to "docs/"; an address already ending in "/" stays.
    if (toFolder)
        while (!s.isEmpty() && !s.endsWith(u'/'))
            s.chop(1);
    return s;
}

QString documentWebAddress(const QString& fileName, bool toFolder)
{
    const RemoteSites* sites = nrv::remoteSites();
    return remoteWebUrl(fileName, sites && !fileName.isEmpty() ? sites->webAddressOf(fileName) : QString(), toFolder);
}
