#include "platform/web/LocalPageServer.h"
#include "platform/web/WebEngineSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

namespace {
LocalPageServer* g_server = nullptr;
}

LocalPageServer& LocalPageServer::instance()
{
    if (!g_server) {
        WebEngineSetup::beforeFirstUse();
        g_server = new LocalPageServer(QCoreApplication::instance());
        QObject::connect(g_server, &QObject::destroyed, [] { g_server = nullptr; });
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(scheme(), g_server);
    }
    return *g_server;
}

LocalPageServer* LocalPageServer::running()
{
    return g_server;
}

QUrl LocalPageServer::publish(const QString& key, const QString& pagePath, const QString& contentFile, const QString& charset)
{
    Page& p = m_pages[key];
    if (p.token.isEmpty()) {
        p.token = QStringLiteral("p%1").arg(++m_next);
        m_keys.insert(p.token, key);
    }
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

void LocalPageServer::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const QString file = fileFor(url);
    if (file.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* device = new QFile(file, job);
    if (!device->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // The page itself is HTML in the copy's encoding whatever the copy's name; other files go
    // by their extension.
    static const QMimeDatabase mimes;
    const QString name = url.path();
    QByteArray type;
    if (file != name) {
        type = QByteArrayLiteral("text/html");
        const QString charset = m_pages.value(m_keys.value(url.host())).charset;
        if (!charset.isEmpty())
            type += "; charset=" + charset.toLatin1();
    } else {
        type = mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
    }
    job->reply(type, device);
}
