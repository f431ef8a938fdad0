// The network module: web requests over Qt Network, with its own network manager on the calling
// thread, and the TLS look at FTP servers. Loaded by the program with its first request.
#include "platform/net/NetworkBackend.h"
#include "platform/net/module/FtpReplyLine.h"
#include "platform/net/module/TunnelRelay.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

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
    r.errorText = QStringLiteral("nem támogatott cím (csak http és https)");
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
    r.errorText = QStringLiteral("A(z) %1 kiszolgálóval a kapcsolat megszakadt: a válaszból %2 bájt érkezett a bejelentett %3 helyett.")
                      .arg(r.host, QString::number(received), QString::number(expected));
}

// A network manager whose connections go through a relay of its own (TunnelRelay), so that a
// reply can be cut at the socket. The relay goes before the manager, which then finds its
// HTTP thread free to end.
class GuardedManager : public QNetworkAccessManager
{
public:
    explicit GuardedManager(QObject* parent = nullptr) : QNetworkAccessManager(parent)
    {
        if (!m_relay.isListening())
            return;
        // A tunnel for every address, plain HTTP too; Qt looks the names up itself.
        QNetworkProxy proxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_relay.port());
        proxy.setCapabilities(QNetworkProxy::TunnelingCapability);
        setProxy(proxy);
    }
    ~GuardedManager() override { m_relay.cut(); }
    TunnelRelay* relay() { return m_relay.isListening() ? &m_relay : nullptr; }

private:
    TunnelRelay m_relay;
};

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

// Reads one reply within its bounds, from its start to its end: a body into memory up to
// `maxBytes`, or a 2xx body into the target file (any other is read and dropped). The overall
// deadline, the caller's stop and an outgrown bound abort the reply, and a headers-only request
// ends once the status and headers came. Until the headers are whole, what the server sends is
// bounded by the relay; an end of the program's own cuts the relay's connections too, so that
// Qt's reading ends however the server goes on. `done` runs once, when the reply finished.
class ReplyReader
{
public:
    ReplyReader(QNetworkReply* reply, TunnelRelay* relay, const HttpRequests::Options& options, std::function<void(const HttpResult&)> done)
        : m_reply(reply), m_relay(relay), m_options(options), m_done(std::move(done))
    {
        if (m_relay) {
            allow(HttpRequests::kHeaderBound);
            // A redirect that is followed begins another header block.
            QObject::connect(reply, &QNetworkReply::redirected, &m_guard,
                             [this] { allow(m_relay->incoming() + HttpRequests::kHeaderBound); });
        }
        // Qt reads no further ahead than this, so a server faster than the reading piles up nowhere.
        reply->setReadBufferSize(kReadBuffer);
        m_r.userAgent = userAgent();
        if (toFile()) {
            QDir().mkpath(QFileInfo(options.targetFile).absolutePath());
            m_save.setFileName(options.targetFile);
        }
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_guard, [this] { headersCame(); });
        QObject::connect(reply, &QNetworkReply::readyRead, &m_guard, [this] { bodyCame(); });
        QObject::connect(reply, &QNetworkReply::downloadProgress, &m_guard, [this](qint64 received, qint64 total) {
            m_total = total;
            askToGoOn(received);
        });
        QObject::connect(reply, &QNetworkReply::finished, &m_guard, [this] { finished(); });
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, &m_guard, [this] { end(HttpResult::Ended::Deadline); });
        m_deadline.start(options.deadlineMs);
        if (options.stopped || options.progress) {
            QObject::connect(&m_poll, &QTimer::timeout, &m_guard, [this] { askToGoOn(m_received); });
            m_poll.start(kPollMs);
        }
        if (reply->isFinished())
            QMetaObject::invokeMethod(
                &m_guard, [this] { finished(); }, Qt::QueuedConnection);
    }
    ReplyReader(const ReplyReader&) = delete;
    ReplyReader& operator=(const ReplyReader&) = delete;

private:
    static constexpr qint64 kReadBuffer = 512 * 1024;
    static constexpr int kPollMs = 100;

    bool toFile() const { return !m_options.targetFile.isEmpty(); }
    int status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    bool success() const { return status() >= 200 && status() < 300; }
    // Where the body's bytes are counted against the bound: all of them in memory, a 2xx body on disk.
    bool bounded() const { return m_options.maxBytes > 0 && (!toFile() || success()); }

    // The program's own end of the request; the first reason stands.
    void end(HttpResult::Ended why)
    {
        if (m_ended != HttpResult::Ended::Normally || m_finished)
            return;
        m_ended = why;
        // A reply may be finished before its finished() came: the reason holds all the same.
        if (!m_reply->isFinished())
            m_reply->abort();
        // Qt's thread may be in a read the abort never reaches: the connections end under it.
        if (m_relay)
            m_relay->cut();
    }

    void allow(qint64 total)
    {
        m_allowed = total;
        m_relay->allowIncoming(total);
    }

    void askToGoOn(qint64 received)
    {
        if ((m_options.stopped && m_options.stopped()) || (m_options.progress && !m_options.progress(received, m_total)))
            end(HttpResult::Ended::Stopped);
    }

    void headersCame()
    {
        const int st = status();
        if (st <= 0)
            return;
        const bool redirect = st >= 300 && st < 400 && m_options.followRedirects;
        // The headers are whole: from here the body's own bound holds, and Qt's reading paces
        // the relay.
        if (!redirect && !m_headersCame) {
            m_headersCame = true;
            if (m_relay)
                allow(-1);
        }
        if (m_reply->isFinished())
            return;
        if (m_options.method == HttpRequests::Method::HeadersOnly && !redirect) {
            m_headersOnly = true;
            m_reply->abort();
            return;
        }
        // A body announced longer than the bound is not waited for (HEAD announces one it never sends).
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (!redirect && m_options.method != HttpRequests::Method::Head && bounded() && announced.isValid()
            && announced.toLongLong() > m_options.maxBytes)
            end(HttpResult::Ended::TooLarge);
    }

    void bodyCame()
    {
        if (m_ended != HttpResult::Ended::Normally || m_headersOnly || !m_reply->isOpen())
            return;
        const QByteArray chunk = m_reply->readAll();
        m_received += chunk.size();
        if (bounded() && m_received > m_options.maxBytes) {
            m_r.body.clear();
            end(HttpResult::Ended::TooLarge);
            return;
        }
        if (!toFile()) {
            m_r.body += chunk;
            return;
        }
        if (!success())
            return; // an error page is never written to the target
        if (!m_saveOpen) {
            m_saveOpen = m_save.open(QIODevice::WriteOnly);
            if (!m_saveOpen) {
                m_r.errorText = m_save.errorString();
                m_reply->abort();
                return;
            }
        }
        m_r.size += chunk.size();
        if (m_save.write(chunk) != chunk.size()) {
            m_r.errorText = m_save.errorString();
            m_reply->abort();
        }
    }

    void finished()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_deadline.stop();
        m_poll.stop();
        if (m_ended == HttpResult::Ended::Normally && !m_headersOnly)
            bodyCame();
        HttpResult& r = m_r;
        readAnswer(m_reply, r);
        r.announced = m_reply->header(QNetworkRequest::ContentLengthHeader).isValid()
            ? m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()
            : -1;
        const QNetworkReply::NetworkError error = m_reply->error();
        if (m_headersOnly) {
            r.complete = true; // the headers were all that was asked for
        } else if (m_ended == HttpResult::Ended::Normally) {
            if (error == QNetworkReply::TooManyRedirectsError)
                m_ended = HttpResult::Ended::RedirectLoop;
            else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
                m_ended = HttpResult::Ended::Idle; // the transfer time-out aborts the reply
        }
        // Held back at the header bound, the reply ended without headers, at the time-out or the
        // deadline: the size of the header block is the reason.
        if (!m_headersCame && m_relay && m_allowed >= 0 && m_relay->incoming() >= m_allowed && m_ended != HttpResult::Ended::Stopped)
            m_ended = HttpResult::Ended::HeadersTooLarge;
        r.ended = m_ended;
        if (m_ended != HttpResult::Ended::Normally) {
            r.complete = false;
            r.body.clear();
        }
        if (!toFile())
            r.size = m_ended == HttpResult::Ended::Normally ? r.body.size() : m_received;
        // A 2xx body went to the file as it came (r.size); any other was read and dropped.
        if (!m_headersOnly && (!toFile() || success()))
            refuseShortBody(m_reply, r.size, r);
        if (error != QNetworkReply::NoError && m_ended == HttpResult::Ended::Normally && !m_headersOnly && r.errorText.isEmpty()
            && (!r.performed || success()))
            r.errorText = r.performed
                ? QStringLiteral("A(z) %1 kiszolgálóval a kapcsolat megszakadt: %2").arg(r.host, m_reply->errorString())
                : m_reply->errorString();
        if (toFile())
            commitFile();
        // `done` may delete this reader (its context going with it): nothing of it is used after.
        const HttpResult result = r;
        const auto done = std::move(m_done);
        done(result);
    }

    // The target file is replaced only by a whole 2xx body.
    void commitFile()
    {
        HttpResult& r = m_r;
        if (r.ok() && r.errorText.isEmpty() && m_reply->error() == QNetworkReply::NoError) {
            if (!m_saveOpen)
                m_saveOpen = m_save.open(QIODevice::WriteOnly); // an empty body still makes the file
            // QSaveFile ignores a failed flush of its buffer at commit(): flushed and checked first.
            r.saved = m_saveOpen && m_save.flush() && m_save.commit();
            if (m_saveOpen && !r.saved)
                m_save.cancelWriting();
            if (!r.saved && r.errorText.isEmpty())
                r.errorText = m_save.errorString();
        } else if (m_saveOpen) {
            m_save.cancelWriting();
        }
    }

    QNetworkReply* m_reply;
    TunnelRelay* m_relay; // none: the manager goes without one
    const HttpRequests::Options m_options;
    std::function<void(const HttpResult&)> m_done;
    HttpResult m_r;
    QSaveFile m_save;
    bool m_saveOpen = false;
    qint64 m_received = 0; // body bytes read, whatever became of them
    qint64 m_total = -1;
    bool m_headersOnly = false; // ended on purpose once the headers came
    bool m_headersCame = false; // those of the answer itself, not of a redirect that is followed
    qint64 m_allowed = 0;       // what the relay may take from the servers; below 0: no limit
    bool m_finished = false;
    HttpResult::Ended m_ended = HttpResult::Ended::Normally;
    QTimer m_deadline;
    QTimer m_poll;
    QObject m_guard; // the connections' context: they go with the reader
};

QNetworkReply* send(QNetworkAccessManager& nam, const QNetworkRequest& req, HttpRequests::Method method)
{
    return method == HttpRequests::Method::Head ? nam.head(req) : nam.get(req);
}

// Runs a reply to its end in a nested loop on the calling thread.
HttpResult waitFor(QNetworkReply* reply, TunnelRelay* relay, const HttpRequests::Options& options)
{
    HttpResult r;
    bool done = false;
    QEventLoop loop;
    {
        ReplyReader reader(reply, relay, options, [&](const HttpResult& result) {
            r = result;
            done = true;
            loop.quit();
        });
        if (!done)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    delete reply;
    return r;
}

// The module's backend: each request on the calling thread, with a network manager of its own.
class NetworkBackend : public network::Backend
{
public:
    HttpResult get(const QString& address, int timeoutMs, const HttpRequests::Options& options) override;
    HttpResult post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType,
                    const HttpRequests::Options& options) override;
    void getLater(const QString& address, int timeoutMs, QObject* context, const HttpRequests::Options& options,
                  std::function<void(const HttpResult&)> done) override;
    network::TlsCertificate ftpsCertificate(const QString& host, int port, int timeoutMs) override;
};

HttpResult NetworkBackend::get(const QString& address, int timeoutMs, const HttpRequests::Options& options)
{
    HttpResult r;
    const QUrl url = toUrl(address);
    if (refused(url, r))
        return r;
    GuardedManager nam;
    return waitFor(send(nam, requestFor(url, timeoutMs, options.followRedirects), options.method), nam.relay(), options);
}

HttpResult NetworkBackend::post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType,
                                const HttpRequests::Options& options)
{
    HttpResult r;
    const QUrl url = toUrl(address);
    if (refused(url, r))
        return r;
    GuardedManager nam;
    QNetworkRequest req = requestFor(url, timeoutMs);
    req.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return waitFor(nam.post(req, body), nam.relay(), options);
}

void NetworkBackend::getLater(const QString& address, int timeoutMs, QObject* context, const HttpRequests::Options& options,
                              std::function<void(const HttpResult&)> done)
{
    const QUrl url = toUrl(address);
    if (HttpResult r; refused(url, r)) {
        QMetaObject::invokeMethod(
            context, [done = std::move(done), r] { done(r); }, Qt::QueuedConnection);
        return;
    }
    // The manager is the context's: when the context goes, the reader and the reply go with it
    // (the context's destroyed() comes before its children go) and `done` never runs.
    auto* nam = new GuardedManager(context);
    QNetworkReply* reply = nam->get(requestFor(url, timeoutMs));
    auto reader = std::make_shared<std::unique_ptr<ReplyReader>>();
    QObject::connect(context, &QObject::destroyed, nam, [reader] { reader->reset(); });
    *reader = std::make_unique<ReplyReader>(reply, nam->relay(), options, [nam, reader, done = std::move(done)](const HttpResult& r) {
        QMetaObject::invokeMethod(
            nam,
            [nam, reader] {
                reader->reset();
                nam->deleteLater();
            },
            Qt::QueuedConnection);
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
