#include "documents/names/RemoteWebAddress.h"

#include "documents/text/TextKindChecks.h"

QString remoteWebUrl(const QString& fileName, const QString& siteAddress, bool toFolder, const QString& prefixes)
{
    QString s = siteAddress;
    if (s.isEmpty() || !hasAddressPrefix(s, prefixes))
        return s.isEmpty() ? fileName : s;
    if (toFolder)
        while (!s.isEmpty() && !s.endsWith(u'/'))
            s.chop(1);
    return s;
}
