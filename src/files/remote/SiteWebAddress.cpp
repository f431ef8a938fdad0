/*
 * Converts between a site's remote file paths and its web addresses by plain string work on the
 * columns of a profile row. Both directions drop one trailing slash from the configured base
 * before a slash and the remainder are joined to it. The way back walks the rows in order and lets
 * the first matching site address decide.
 */
#include "files/remote/SiteWebAddress.h"

#include <QRegularExpression>

namespace siteWebAddress {

namespace {
QString withoutTrailingSlash(QString s)
{
    if (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}
} // namespace

bool isBelow(const QString& path, const QString& folder)
{
    const QString f = withoutTrailingSlash(folder);
    // A folder of "/" has become empty by now, and then every absolute path counts as below it.
    if (f.isEmpty())
        return path.startsWith(QLatin1Char('/'));
    return path == f || path.startsWith(f + QLatin1Char('/'));
}

QString ofRemotePath(const QStringList& row, const QString& remotePath)
{
    const QString site = row.value(12).trimmed();
    if (site.isEmpty())
        return QString();
    const QString root = row.value(13).trimmed();
    QString relative = remotePath;
    // With the root "/www/", "/www/a.html" loses its first four characters and becomes "/a.html";
    // the slash left in front goes in the next step.
    if (!root.isEmpty() && isBelow(remotePath, root))
        relative = remotePath.mid(withoutTrailingSlash(root).size());
    if (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return withoutTrailingSlash(site) + QLatin1Char('/') + relative;
}

QString remoteReferenceOf(const QVector<QStringList>& rows, const QString& address, const std::atomic_bool* closing)
{
    for (const QStringList& row : rows) {
        if (closing && closing->load())
            return QString();
        const QString site = row.value(12).trimmed();
        // The site address must end where a path part ends: "http://a.org" is no prefix of "http://a.org.evil/".
        if (site.isEmpty() || !address.startsWith(site)
            || !(site.endsWith(QLatin1Char('/')) || address.size() == site.size() || address.at(site.size()) == QLatin1Char('/')))
            continue;
        const QString root = row.value(13).trimmed();
        // The first matching row settles the answer, so later rows are not tried when it lacks a
        // needed column.
        if (root.isEmpty() || row.value(1).isEmpty())
            return QString();
        QString rest = address.mid(site.size());
        if (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        // Neither a query nor an anchor is part of the file's path.
        if (const qsizetype cut = rest.indexOf(QRegularExpression(QStringLiteral("[?#]"))); cut >= 0)
            rest.truncate(cut);
        return row.value(3) + QLatin1Char('@') + row.value(1) + QLatin1Char(':') + withoutTrailingSlash(root) + QLatin1Char('/') + rest;
    }
    return QString();
}

} // namespace siteWebAddress
