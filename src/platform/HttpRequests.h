#pragma once
// Blocking HTTP GET over Qt Network. It runs on the calling thread (main thread or worker),
// with its own network manager, and never waits forever: the time-out (milliseconds without
// progress) and an overall deadline end every request. What a request keeps is bounded: a body
// read into memory ends the request once it outgrows its bound. Certificates and host names are
// verified, redirects never go from HTTPS to HTTP, success is a 2xx status code, and files are
// written through a temporary file that replaces the target only on success.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/net/HttpResult.h"

class QThread;

namespace HttpRequests {
// One request. A body in memory longer than its bound, a request past its deadline and a stopped
// one fail with `ended` saying why and a Hungarian `errorText` naming the server. With a target
// file the body of a 2xx answer goes there (temporary file renamed on success); any other
// answer leaves the target untouched. Without `followRedirects` a redirect is the answer (its
// 3xx status), as a link check wants it.
HttpResult get(const QString& address, int timeoutMs, const Options& options);
HttpResult get(const QString& address, int timeoutMs, const QString& targetFile = {}, const Progress& progress = {},
               bool followRedirects = true);

// One POST of `body` (of `contentType`), blocking as get() does; the answer's body comes back
// within the default bound.
HttpResult post(const QString& address, int timeoutMs, const QByteArray& body, const QByteArray& contentType);

// One GET that does not block: `done` runs later on the calling thread's event loop with the
// result (the body in memory, within `maxBytes`; 0 is the default bound). When `context` goes
// first, the request is cancelled and `done` never runs.
void getLater(const QString& address, int timeoutMs, QObject* context, std::function<void(const HttpResult&)> done, qint64 maxBytes = 0);

// The Hungarian sentence for a request the program ended (`ended` other than Normally), naming
// the server; empty otherwise.
QString endedText(const HttpResult& result, const Options& options, int timeoutMs);
} // namespace HttpRequests

// One GET for the window's thread, which must never wait in a request itself: the request runs
// on a thread of its own and `finished` comes back on the owner's thread. stop() ends it at
// once, also while the server sends nothing at all (the time-out only counts silence between
// bytes, so a server that sends a byte now and then would never time out); the deadline,
// counted from start(), ends it the same way as a whole. The body is kept in memory.
class BackgroundHttpGet : public QObject
{
    Q_OBJECT
public:
    enum class End { Answered, Stopped, DeadlinePassed };

    BackgroundHttpGet(const QString& address, int timeoutMs, QObject* parent = nullptr);
    ~BackgroundHttpGet() override; // stops the request and waits for its thread

    // `deadlineMs` <= 0: none.
    void start(int deadlineMs);
    void stop();
    bool isRunning() const { return m_running; }
    // Once finished: how the request ended and what arrived.
    End end() const { return m_end; }
    const HttpResult& result() const { return m_result; }

signals:
    void progress(qint64 received, qint64 total); // total -1 while unknown
    void finished();

private:
    void endWith(End end);

    QString m_address;
    int m_timeoutMs;
    std::unique_ptr<QThread> m_thread;
    QTimer m_deadline;
    bool m_running = false;
    End m_end = End::Answered;
    HttpResult m_result;
    std::atomic_bool m_stopping{false};
    std::atomic_bool m_progressPosted{false};
    std::atomic<qint64> m_received{0};
    std::atomic<qint64> m_total{-1};
};
