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

class QThread;

struct HttpResult
{
    // Why the program ended a request before its answer was whole.
    enum class Ended {
        Normally,
        TooLarge,        // the body outgrew the request's bound
        HeadersTooLarge, // the header block outgrew kHeaderBound
        Deadline,        // the overall deadline passed
        Idle,            // nothing arrived within the time-out
        Stopped,         // the caller stopped it
        RedirectLoop,    // too many redirects
    };

    bool performed = false; // a response arrived, whatever its status
    int status = 0;         // HTTP status code, 0 without a response
    QByteArray reason;      // reason phrase (HTTP/2 sends none)
    QByteArray body;        // body, unless it went to a file
    QList<QPair<QByteArray, QByteArray>> headers;
    QString mimeType;
    QString protocol; // "HTTP/1.1", "HTTP/2"
    QString host;
    int port = 0;
    QByteArray userAgent;
    QString errorText;
    bool saved = false;    // the body replaced the target file
    qint64 size = 0;       // body bytes received
    qint64 announced = -1; // the Content-Length header, -1 without one
    bool complete = false; // the transfer ended without a network error
    Ended ended = Ended::Normally;
    // A 2xx answer that arrived whole.
    bool ok() const { return performed && complete && status >= 200 && status < 300; }
};

namespace HttpRequests {
// Told the bytes received and the announced total (-1 when unknown) as the body arrives, and a
// few times a second while it does not; returning false stops the transfer, which then fails
// with nothing written.
using Progress = std::function<bool(qint64 received, qint64 total)>;

// What a body kept in memory may grow to, unless the caller states its own bound.
constexpr qint64 kMemoryBound = 16 * 1024 * 1024;
// What a server may send before the headers of its answer are whole (with those of the
// redirects before it), whatever the request.
constexpr qint64 kHeaderBound = 1024 * 1024;
// How long a request may take in all, unless the caller states it: an answer read into memory,
// and a file download.
constexpr int kMemoryDeadlineMs = 2 * 60 * 1000;
constexpr int kFileDeadlineMs = 60 * 60 * 1000;

enum class Method {
    Get,
    Head,
    HeadersOnly, // a GET ended as soon as the status and headers came
};

struct Options
{
    QString targetFile; // the body of a 2xx answer goes here, not into memory
    Progress progress;
    bool followRedirects = true;
    Method method = Method::Get;
    qint64 maxBytes = 0; // 0: kMemoryBound in memory, no bound for a target file
    int deadlineMs = 0;  // 0: kMemoryDeadlineMs in memory, kFileDeadlineMs for a target file
    // Asked a few times a second on the request's thread; true ends the request at once.
    std::function<bool()> stopped;
};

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
