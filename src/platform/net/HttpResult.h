#pragma once
// A web request's options and what it brings back: shared by the requests (HttpRequests) and
// the network module that makes them.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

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
} // namespace HttpRequests
