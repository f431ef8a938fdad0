#include "platform/HttpRequests.h"

#include <QObject>
#include <QThread>
#include <QUrl>

#include "platform/net/NetworkBackend.h"
#include "platform/net/NetworkModule.h"

// The requests themselves are the network module's (net/module/NetworkBackend.cpp): Qt Network
// is loaded with the first of them. Without the module every request fails with its reason.
// The module says why it ended a request; the sentence for the user is made here.
namespace HttpRequests {

namespace {
HttpResult unavailable(const QString& error)
{
    HttpResult r;
    r.errorText = error;
    return r;
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'g', 3) + QStringLiteral(" MB");
}

QString seconds(int ms)
{
    return QString::number((ms + 999) / 1000);
}

// The options with the bounds the caller left to the defaults filled in.
Options bounded(Options options)
{
    const bool toFile = !options.targetFile.isEmpty();
    if (options.maxBytes <= 0 && !toFile)
        options.maxBytes = kMemoryBound;
    if (options.deadlineMs <= 0)
        options.deadlineMs = toFile ? kFileDeadlineMs : kMemoryDeadlineMs;
    return options;
}

HttpResult explained(HttpResult r, const QString& address, const Options& options, int timeoutMs)
{
    if (r.host.isEmpty())
        r.host = QUrl(address.trimmed()).host();
    if (r.ended != HttpResult::Ended::Normally)
        r.errorText = endedText(r, options, timeoutMs);
    return r;
}
} // namespace

QString endedText(const HttpResult& r, const Options& options, int timeoutMs)
{
    const QString server = r.host.isEmpty() ? QStringLiteral("?") : r.host;
    switch (r.ended) {
    case HttpResult::Ended::Normally:
        return {};
    case HttpResult::Ended::TooLarge:
        return QStringLiteral("A(z) %1 kiszolgáló válasza nagyobb a megengedett %2 méretnél, ezért a kérés leállt.")
            .arg(server, megabytes(options.maxBytes));
    case HttpResult::Ended::HeadersTooLarge:
        return QStringLiteral("A(z) %1 kiszolgáló válaszának fejléce nagyobb a megengedett %2 méretnél, ezért a kérés leállt.")
            .arg(server, megabytes(kHeaderBound));
    case HttpResult::Ended::Deadline:
        return QStringLiteral("A(z) %1 kiszolgáló válasza %2 másodperc alatt sem érkezett meg, ezért a kérés leállt.")
            .arg(server, seconds(options.deadlineMs));
    case HttpResult::Ended::Idle:
        return QStringLiteral("Időtúllépés: a(z) %1 kiszolgáló %2 másodpercig nem küldött semmit, ezért a kérés leállt.")
            .arg(server, seconds(timeoutMs));
    case HttpResult::Ended::Stopped:
        return QStringLiteral("A(z) %1 kiszolgálóhoz intézett kérés leállítva.").arg(server);
    case HttpResult::Ended::RedirectLoop:
        return QStringLiteral("A(z) %1 kiszolgáló túl sokszor irányított tovább (átirányítási hurok), ezért a kérés leállt.").arg(server);
    }
    return {};
}

HttpResult get(const QString& address, int timeoutMs, const Options& options)
{
    QString error;
    network::Backend* backend = NetworkModule::backend(&error);
    if (!backend)
        return unavailable(error);
    const Options filled = bounded(options);
    return explained(backend->get(address, timeoutMs, filled), address, filled, timeoutMs);
}

HttpResult get(const QString& address, int timeoutMs, const QString& targetFile, const Progress& progress, bool followRedirects)
{
    return get(address, timeoutMs, Options{.targetFile = targetFile, .progress = progress, .followRedirects = followRedirects});
}

HttpResult post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType)
{
    QString error;
    network::Backend* backend = NetworkModule::backend(&error);
    if (!backend)
        return unavailable(error);
    const Options filled = bounded({});
    return explained(backend->post(address, timeoutMs, body, contentType, filled), address, filled, timeoutMs);
}

void getLater(const QString& address, int timeoutMs, QObject* context, std::function<void(const HttpResult&)> done, qint64 maxBytes)
{
    QString error;
    if (network::Backend* backend = NetworkModule::backend(&error)) {
        const Options filled = bounded(Options{.maxBytes = maxBytes});
        backend->getLater(address, timeoutMs, context, filled, [done = std::move(done), address, filled, timeoutMs](const HttpResult& r) {
            done(explained(r, address, filled, timeoutMs));
        });
        return;
    }
    // Later, as an answer would come: the caller is never called back from inside its own call.
    QMetaObject::invokeMethod(
        context, [done = std::move(done), error] { done(unavailable(error)); }, Qt::QueuedConnection);
}

} // namespace HttpRequests

BackgroundHttpGet::BackgroundHttpGet(const QString& address, int timeoutMs, QObject* parent)
    : QObject(parent), m_address(address), m_timeoutMs(timeoutMs)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { endWith(End::DeadlinePassed); });
}

BackgroundHttpGet::~BackgroundHttpGet()
{
    if (!m_thread)
        return;
    stop();
    m_thread->wait();
}

void BackgroundHttpGet::start(int deadlineMs)
{
    if (m_thread)
        return;
    m_running = true;
    m_thread.reset(QThread::create([this] {
        m_result = HttpRequests::get(m_address, m_timeoutMs, {}, [this](qint64 received, qint64 total) {
            if (m_stopping)
                return false;
            m_received = received;
            m_total = total;
            // One report on its way at a time: a fast body does not flood the owner's queue.
            if (!m_progressPosted.exchange(true))
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_progressPosted = false;
                        if (m_running)
                            emit progress(m_received, m_total);
                    },
                    Qt::QueuedConnection);
            return true;
        });
    }));
    connect(m_thread.get(), &QThread::finished, this, [this] {
        m_running = false;
        m_deadline.stop();
        emit finished();
    });
    m_thread->start();
    if (deadlineMs > 0)
        m_deadline.start(deadlineMs);
}

void BackgroundHttpGet::stop()
{
    endWith(End::Stopped);
}

void BackgroundHttpGet::endWith(End end)
{
    if (!m_running || m_stopping.exchange(true))
        return;
    m_end = end;
    m_deadline.stop();
    // The request waits for its answer in an event loop of that thread; ending the thread's
    // loops ends the wait at once, and the request is dropped with its connection.
    m_thread->quit();
}
