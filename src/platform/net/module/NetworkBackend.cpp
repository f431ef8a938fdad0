// The network module: web requests over Qt Network, with its own network manager on the calling
// thread, and the TLS look at FTP servers. Loaded by the program with its first request.
#include "platform/net/NetworkBackend.h"
#include "platform/net/module/FtpReplyLine.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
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

// Only web addresses are asked for; any other is a failure with its reason in `r`.
bool refused(const QUrl& url, HttpResult& r)
{
    if (isWebUrl(url))
        return false;
    r.errorText = QStringLiteral("unsupported address");
    return true;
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

// A reply whose connection closed before the body its Content-Length announced had come. Qt
// Network can report such a reply as finished without an error when the server hangs up under
// it, so the bytes are counted here. A body Qt decompressed is not compared: its header counts
// the compressed bytes.
void refuseShortBody(QNetworkReply* reply, qint64 received, HttpResult& r)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!r.complete || !announced.isValid() || !(encoding.isEmpty() || encoding == "identity"))
        return;
    const qint64 expected = announced.toLongLong();
    if (received >= expected || r.status == 204 || r.status == 304 || reply->operation() == QNetworkAccessManager::HeadOperation)
        return;
    r.complete = false;
    r.errorText = QStringLiteral("A kapcsolat megszakadt: a válaszból %1 bájt érkezett a bejelentett %2 helyett.")
                      .arg(QString::number(received), QString::number(expected));
}

// A finished reply read whole: its body and what it says.
HttpResult readWhole(QNetworkReply* reply)
{
    HttpResult r;
    r.body = reply->readAll();
    r.size = r.body.size();
    readAnswer(reply, r);
    if (reply->error() != QNetworkReply::NoError)
        r.errorText = reply->errorString();
    refuseShortBody(reply, r.size, r);
    return r;
}

// One reply of an FTP control connection: its code, after any continuation lines; 0 when the
// server went silent.
int readFtpReply(QSslSocket& socket, int timeoutMs)
{
    for (;;) {
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(timeoutMs))
                return 0;
        if (const int code = ftpReply::codeOfLastLine(socket.readLine()); code != 0)
            return code;
    }
}

// The module's backend: each request on the calling thread, with a network manager of its own.
class NetworkBackend : public network::Backend
{
public:
    HttpResult get(const QString& address, int timeoutMs, const QString& targetFile, const HttpRequests::Progress& progress,
                   bool followRedirects) override;
    HttpResult post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType) override;
    void getLater(const QString& address, int timeoutMs, QObject* context, std::function<void(const HttpResult&)> done) override;
    network::TlsCertificate ftpsCertificate(const QString& host, int port, int timeoutMs) override;
};

HttpResult NetworkBackend::get(const QString& address, int timeoutMs, const QString& targetFile, const HttpRequests::Progress& progress,
                               bool followRedirects)
{
    HttpResult r;
    const QUrl url = toUrl(address);
    if (refused(url, r))
        return r;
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
    // A 2xx body went to the file as it came (r.size); any other was read and dropped.
    if (targetFile.isEmpty() || (r.status >= 200 && r.status < 300))
        refuseShortBody(reply, targetFile.isEmpty() ? r.body.size() : r.size, r);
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

HttpResult NetworkBackend::post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType)
{
    HttpResult r;
    const QUrl url = toUrl(address);
    if (refused(url, r))
        return r;
    QNetworkAccessManager nam;
    QNetworkRequest req = requestFor(url, timeoutMs);
    req.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply* reply = nam.post(req, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    r = readWhole(reply);
    delete reply;
    return r;
}

void NetworkBackend::getLater(const QString& address, int timeoutMs, QObject* context, std::function<void(const HttpResult&)> done)
{
    const QUrl url = toUrl(address);
    if (HttpResult r; refused(url, r)) {
        QMetaObject::invokeMethod(
            context, [done = std::move(done), r] { done(r); }, Qt::QueuedConnection);
        return;
    }
    auto* nam = new QNetworkAccessManager(context);
    QNetworkReply* reply = nam->get(requestFor(url, timeoutMs));
    QObject::connect(reply, &QNetworkReply::finished, nam, [nam, reply, done = std::move(done)] {
        const HttpResult r = readWhole(reply);
        reply->deleteLater();
        nam->deleteLater();
        done(r);
    });
}

network::TlsCertificate NetworkBackend::ftpsCertificate(const QString& host, int port, int timeoutMs)
{
    network::TlsCertificate result;
    auto fail = [&result](const QString& error, bool timedOut = false) {
        result.error = error;
        result.timedOut = timedOut;
        return result;
    };
    const auto silent = [&fail] { return fail(QStringLiteral("Időtúllépés: a kiszolgáló nem válaszolt."), true); };
    QSslSocket socket;
    socket.connectToHost(host, quint16(port));
    if (!socket.waitForConnected(timeoutMs))
        return fail(QStringLiteral("A kiszolgáló nem érhető el: ") + socket.errorString());
    int code = readFtpReply(socket, timeoutMs);
    if (code == 0)
        return silent();
    if (code != 220)
        return fail(QStringLiteral("A kiszolgáló nem FTP-kiszolgálóként válaszolt."));
    socket.write("AUTH TLS\r\n");
    code = readFtpReply(socket, timeoutMs);
    if (code == 0)
        return silent();
    if (code != 234)
        return fail(QStringLiteral("A kiszolgáló nem kínál titkosított (TLS) FTP-kapcsolatot; titkosítatlan kapcsolatra nem váltok."));
    // Only looked at here: nothing but QUIT goes over this connection.
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.startClientEncryption();
    if (!socket.waitForEncrypted(timeoutMs))
        return fail(QStringLiteral("A titkosított kapcsolat nem jött létre: ") + socket.errorString());
    const QSslCertificate certificate = socket.peerCertificate();
    socket.write("QUIT\r\n");
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromHost();
    if (!certificate.isNull()) {
        result.publicKeyDer = certificate.publicKey().toDer();
        result.commonNames = certificate.subjectInfo(QSslCertificate::CommonName);
    }
    if (result.publicKeyDer.isEmpty())
        return fail(QStringLiteral("A kiszolgáló nem mutatott tanúsítványt."));
    return result;
}

} // namespace

extern "C" Q_DECL_EXPORT network::Backend* norvaneNetworkBackend(int interfaceVersion)
{
    if (interfaceVersion != network::kInterfaceVersion)
        return nullptr;
    static NetworkBackend backend;
    return &backend;
}
