#include "platform/HttpRequests.h"

#include <QObject>
#include <QThread>

#include "platform/net/NetworkBackend.h"
#include "platform/net/NetworkModule.h"

// The requests themselves are the network module's (net/module/NetworkBackend.cpp): Qt Network
// is loaded with the first of them. Without the module every request fails with its reason.
namespace HttpRequests {

namespace {
HttpResult unavailable(const QString& error)
{
    HttpResult r;
    r.errorText = error;
    return r;
}
} // namespace

HttpResult get(const QString& address, int timeoutMs, const QString& targetFile, const Progress& progress, bool followRedirects)
{
    QString error;
    network::Backend* backend = NetworkModule::backend(&error);
    return backend ? backend->get(address, timeoutMs, targetFile, progress, followRedirects) : unavailable(error);
}

HttpResult post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType)
{
    QString error;
    network::Backend* backend = NetworkModule::backend(&error);
    return backend ? backend->post(address, timeoutMs, body, contentType) : unavailable(error);
}

void getLater(const QString& address, int timeoutMs, QObject* context, std::function<void(const HttpResult&)> done)
{
    QString error;
    if (network::Backend* backend = NetworkModule::backend(&error)) {
        backend->getLater(address, timeoutMs, context, std::move(done));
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
