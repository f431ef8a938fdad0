/*
 * Reduces an address to its last path part and then strips that part down to a file name. The
 * query is cut before percent-decoding, so an encoded "?" stays in the name, while folders are
 * split after it, so an encoded slash still separates.
 */
#include "utils/DownloadNames.h"

#include <QUrl>

QString safeDownloadName(const QString& address, const QString& fallback)
{
    QString path = address;
    for (const QChar cut : {u'?', u'#'})
        if (const int at = path.indexOf(cut); at >= 0)
            path.truncate(at);
    path = QUrl::fromPercentEncoding(path.toUtf8());
    // Either slash separates: a "\" must not smuggle a folder into the name.
    path.replace(u'\\', u'/');
    const int scheme = path.indexOf(QStringLiteral("://"));
    if (scheme >= 0) {
        path = path.mid(scheme + 3);
        const int slash = path.indexOf(u'/');
        path = slash < 0 ? QString() : path.mid(slash);
    }
    QString name = path.section(u'/', -1);
    if (name.isEmpty())
        name = fallback;
    QString clean;
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control && c != u':' && c != u'/' && c != u'\\')
            clean += c;
    clean = clean.trimmed();
    while (clean.startsWith(u'.'))
        clean.remove(0, 1);
    if (clean.isEmpty() || clean == QLatin1String(".."))
        return QString();
    return clean.left(200);
}
