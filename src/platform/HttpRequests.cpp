#include "platform/HttpRequests.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace {
constexpr int kMaxRedirects = 10;

QByteArray userAgent()
{
    return QByteArrayLiteral("Norvane/") + QByteArrayLiteral(NORVANE_VERSION);
}

QUrl toUrl(const QString& address)
{
    return QUrl::fromEncoded(address.trimmed().toUtf8(), QUrl::TolerantMode);
}

bool isWebUrl(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Every request: certificates checked by Qt, redirects bounded and never from HTTPS to HTTP.
// Without `followRedirects` a redirect is the answer itself.
QNetworkRequest requestFor(const QUrl& url, int timeoutMs, bool followRedirects = true)
{
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy : QNetworkRequest::ManualRedirectPolicy);
    req.setMaximumRedirectsAllowed(kMaxRedirects);
    req.setTransferTimeout(timeoutMs);
    req.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    return req;
}

// What a finished reply says, its body aside.
void readAnswer(QNetworkReply* reply, HttpResult& r)
{
    r.userAgent = userAgent();
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.performed = r.status > 0;
    r.complete = reply->error() == QNetworkReply::NoError;
    r.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    r.headers = reply->rawHeaderPairs();
    r.mimeType = reply->header(QNetworkRequest::ContentTypeHeader).toString().section(QLatin1Char(';'), 0, 0).trimmed();
    r.protocol = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool() ? QStringLiteral("HTTP/2") : QStringLiteral("HTTP/1.1");
    const QUrl finalUrl = reply->url();
    r.host = finalUrl.host();
    r.port = finalUrl.port(finalUrl.scheme() == QLatin1String("https") ? 443 : 80);
}
} // namespace

namespace HttpRequests {

HttpResult get(const QString& address, int timeoutMs, const QString& targetFile, const Progress& progress, bool followRedirects)
{
    HttpResult r;
    const QUrl url = toUrl(address);
    if (!isWebUrl(url)) {
        r.errorText = QStringLiteral("unsupported address");
        return r;
    }
    QNetworkAccessManager nam;
    const QNetworkRequest req = requestFor(url, timeoutMs, followRedirects);
    r.userAgent = userAgent();

    QSaveFile save;
    bool saveOpen = false;
    if (!targetFile.isEmpty()) {
        QDir().mkpath(QFileInfo(targetFile).absolutePath());
        save.setFileName(targetFile);
    }

    QNetworkReply* reply = nam.get(req);
    QEventLoop loop;
    auto statusOf = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const int st = statusOf();
        if (targetFile.isEmpty() || st < 200 || st >= 300) {
            if (targetFile.isEmpty())
                r.body += reply->readAll();
            else
                reply->readAll(); // an error page is never written to the target
            return;
        }
        if (!saveOpen) {
            saveOpen = save.open(QIODevice::WriteOnly);
            if (!saveOpen) {
                r.errorText = save.errorString();
                reply->abort();
                return;
            }
        }
        const QByteArray chunk = reply->readAll();
        r.size += chunk.size();
        if (save.write(chunk) != chunk.size()) {
            r.errorText = save.errorString();
            reply->abort();
        }
    });
    bool stopped = false;
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
            if (!stopped && !progress(received, total)) {
                stopped = true;
                r.errorText = QStringLiteral("stopped");
                reply->abort();
            }
        });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (targetFile.isEmpty())
        r.body += reply->readAll();
    readAnswer(reply, r);
    const bool failed = reply->error() != QNetworkReply::NoError && !r.performed;
    if (failed && r.errorText.isEmpty())
        r.errorText = reply->errorString();
    if (targetFile.isEmpty()) {
        r.size = r.body.size();
    } else if (r.ok() && r.errorText.isEmpty() && (reply->error() == QNetworkReply::NoError)) {
        if (!saveOpen)
            saveOpen = save.open(QIODevice::WriteOnly); // an empty body still makes the file
        // QSaveFile ignores a failed flush of its buffer at commit(): flushed and checked first.
        r.saved = saveOpen && save.flush() && save.commit();
        if (saveOpen && !r.saved)
            save.cancelWriting();
        if (!r.saved && r.errorText.isEmpty())
            r.errorText = save.errorString();
    } else if (saveOpen) {
        save.cancelWriting();
    }
    delete reply;
    return r;
}

HttpResult post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType)
{
    HttpResult r;
    const QUrl url = toUrl(address);
    if (!isWebUrl(url)) {
        r.errorText = QStringLiteral("unsupported address");
        return r;
    }
    QNetworkAccessManager nam;
    QNetworkRequest req = requestFor(url, timeoutMs);
    req.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply* reply = nam.post(req, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    r.body = reply->readAll();
    r.size = r.body.size();
    readAnswer(reply, r);
    if (reply->error() != QNetworkReply::NoError)
        r.errorText = reply->errorString();
    delete reply;
    return r;
}

void getLater(const QString& address, int timeoutMs, QObject* context, std::function<void(const HttpResult&)> done)
{
    const QUrl url = toUrl(address);
    if (!isWebUrl(url)) {
        QMetaObject::invokeMethod(
            context,
            [done = std::move(done)] {
                HttpResult r;
                r.errorText = QStringLiteral("unsupported address");
                done(r);
            },
            Qt::QueuedConnection);
        return;
    }
    auto* nam = new QNetworkAccessManager(context);
    QNetworkReply* reply = nam->get(requestFor(url, timeoutMs));
    QObject::connect(reply, &QNetworkReply::finished, nam, [nam, reply, done = std::move(done)] {
        HttpResult r;
        r.body = reply->readAll();
        r.size = r.body.size();
        readAnswer(reply, r);
        if (reply->error() != QNetworkReply::NoError)
            r.errorText = reply->errorString();
        reply->deleteLater();
        nam->deleteLater();
        done(r);
    });
}

} // namespace HttpRequests
