#pragma once
// Blocking HTTP GET over Qt Network. It runs on the calling thread (main thread or worker),
// with its own network manager, and never waits forever: the time-out (milliseconds without
// progress) ends every request. Certificates and host names are verified, redirects never go
// from HTTPS to HTTP, success is a 2xx status code, and files are written through a temporary
// file that replaces the target only on success.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct HttpResult
{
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
    bool complete = false; // the transfer ended without a network error
    // A 2xx answer that arrived whole.
    bool ok() const { return performed && complete && status >= 200 && status < 300; }
};

namespace HttpRequests {
// One GET. With a target file the body of a 2xx answer goes there (temporary file renamed
// on success); any other answer leaves the target untouched. Without `followRedirects` a
// redirect is the answer (its 3xx status), as a link check wants it.
HttpResult get(const QString& address, int timeoutMs, const QString& targetFile = {}, bool followRedirects = true);
} // namespace HttpRequests
