/*
 * Maps a remote file to a local path below a per-site folder and refuses names that would lead
 * elsewhere. localPath() builds on siteFolder(), and both hand back either a path or an error
 * text, so callers test ok() before using the path.
 */
#include "WorkingCopyPath.h"

#include <QDir>
#include <QStringList>

namespace {

WorkingCopyPath::Result refused(const QString& name)
{
    return {QString(), WorkingCopyPath::refusal(name)};
}

} // namespace

QString WorkingCopyPath::refusal(const QString& name)
{
    // A NUL is shown as the two visible characters \0, so the message text holds no real one.
    return QStringLiteral("A kiszolgáló által adott név kivezetne a munkamásolatok mappájából, ezért kimarad: \"%1\"")
        .arg(QString(name).replace(QChar(0), QStringLiteral("\\0")));
}

bool WorkingCopyPath::isSafeName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
        && !name.contains(QChar(0));
}

WorkingCopyPath::Result WorkingCopyPath::siteFolder(const QString& root, const QString& user, const QString& host)
{
    const QString site = user + QLatin1Char('@') + host;
    if (root.isEmpty() || !isSafeName(user) || !isSafeName(host) || !isSafeName(site) || root.contains(QChar(0)))
        return refused(site);
    return {QDir::cleanPath(root + QLatin1Char('/') + site), QString()};
}

WorkingCopyPath::Result WorkingCopyPath::localPath(const QString& root, const QString& user, const QString& host, const QString& remotePath)
{
    const Result site = siteFolder(root, user, host);
    if (!site.ok())
        return site;
    if (remotePath.contains(QChar(0)))
        return refused(remotePath);
    // "//a///b" yields the parts "a" and "b", while "/" yields none and is refused.
    const QStringList parts = remotePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return refused(remotePath);
    for (const QString& part : parts) {
        if (!isSafeName(part))
            return refused(remotePath);
    }
    const QString path = QDir::cleanPath(site.path + QLatin1Char('/') + parts.join(QLatin1Char('/')));
    // Both sides went through cleanPath, so the prefix test compares like with like; the added
    // slash keeps "u@host2" from passing as "u@host".
    if (!path.startsWith(site.path + QLatin1Char('/')))
        return refused(remotePath);
    return {path, QString()};
}
