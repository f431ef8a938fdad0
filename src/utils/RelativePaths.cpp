/*
 * Joins, classifies and ends paths purely as text, without asking the file system whether they
 * exist. Backslashes in a base or relative path are turned into "/" before the two are joined.
 */
#include "utils/RelativePaths.h"
#include <QDir>
#include <QVector>

QString combineRelativePath(const QString& baseFile, const QString& relative)
{
    if (baseFile.isEmpty() || relative.isEmpty())
        return QString();
    QString base = baseFile;
    base.replace(u'\\', u'/');
    QString rel = relative;
    rel.replace(u'\\', u'/');
    if (rel.startsWith(u'/'))
        rel.remove(0, 1);
    const qsizetype slash = base.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : base.left(slash + 1);
    if (!rel.contains(QLatin1String("..")))
        return folder + rel;
    // Pure text work on the names: the process's current folder is never touched.
    QString up = folder;
    up.chop(1);
    const bool absolute = base.startsWith(u'/');
    // Each leading "../" removes one folder: base "/a/b/c.txt" with "../x.png" shortens "/a/b" to
    // "/a" and gives "/a/x.png".
    while (rel.startsWith(QLatin1String("../")) && !up.isEmpty()) {
        const qsizetype cut = up.lastIndexOf(u'/');
        up = cut < 0 ? QString() : up.left(cut);
        rel.remove(0, 3);
    }
    while (absolute && up.isEmpty() && rel.startsWith(QLatin1String("../")))
        rel.remove(0, 3); // as a browser does: nothing lies above the root
    // A relative base that runs out of folders keeps the remaining "../": "a/b.txt" with "../../x"
    // gives "../x".
    return QDir::cleanPath(up.isEmpty() && !absolute ? rel : up + u'/' + rel);
}

int isRemoteCopy(const QString& path, const QString& workingCopyFolder)
{
    if (path.startsWith(workingCopyFolder) && path.contains(u'@'))
        return 1;
    const qsizetype at = path.indexOf(u'@');
    const qsizetype colon = path.indexOf(u':');
    // The "@" must come before the first colon, so "host:a@b" gives 0.
    if (at >= 0 && colon >= 0 && at < colon)
        return 2;
    return 0;
}

QString addPathSeparator(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString out = path;
    if (out.endsWith(u'/') || out.endsWith(u'\\'))
        out.chop(1);
    // Local and remote paths both take "/" here.
    return out + u'/';
}
