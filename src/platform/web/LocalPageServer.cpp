/*
 * Maps addresses of a private scheme to files on disk. publish() gives each key a token that
 * serves as the URL's host; fileFor() goes from host to key to page, and answer() adds the type.
 */
#include "platform/web/LocalPageServer.h"

#include <QFileInfo>
#include <QMimeDatabase>

QUrl LocalPageServer::publish(const QString& key, const QString& pagePath, const QString& contentFile, const QString& charset)
{
    Page& p = m_pages[key];
    if (p.token.isEmpty()) {
        // The counter only grows, so a key published again after withdraw() gets a new address.
        p.token = QStringLiteral("p%1").arg(++m_next);
        m_keys.insert(p.token, key);
    }
    // Made absolute because fileFor() compares it with the path of the requested URL.
    p.pagePath = QFileInfo(pagePath).absoluteFilePath();
    p.contentFile = contentFile;
    p.charset = charset;
    QUrl url;
    url.setScheme(QString::fromLatin1(scheme()));
    url.setHost(p.token);
    url.setPath(p.pagePath);
    return url;
}

void LocalPageServer::withdraw(const QString& key)
{
    const Page p = m_pages.take(key);
    m_keys.remove(p.token);
}

QString LocalPageServer::fileFor(const QUrl& url) const
{
    const QString key = m_keys.value(url.host());
    if (key.isEmpty())
        return {};
    const Page& p = m_pages[key];
    const QString path = url.path();
    if (path == p.pagePath)
        return p.contentFile;
    return QFileInfo(path).isFile() ? path : QString();
}

webengine::PageAnswer LocalPageServer::answer(const QUrl& url) const
{
    webengine::PageAnswer a;
    a.file = fileFor(url);
    if (a.file.isEmpty())
        return a;
    static const QMimeDatabase mimes;
    const QString name = url.path();
    // The names differ when the page's path is answered with its copy, so the type is set here,
    // not taken from the extension.
    if (a.file != name) {
        a.mimeType = QByteArrayLiteral("text/html");
        const QString charset = m_pages.value(m_keys.value(url.host())).charset;
        if (!charset.isEmpty())
            a.mimeType += "; charset=" + charset.toLatin1();
    } else {
        a.mimeType = mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
    }
    return a;
}
