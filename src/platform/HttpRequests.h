#pragma once
// Blocking HTTP GET routines over Qt Network. They run on the calling thread (main thread or
// worker), each with its own network manager, and never wait forever: the time-out of
// setting 43 (seconds without progress) ends every request. Certificates and host names are
// verified, redirects never go from HTTPS to HTTP, success is a 2xx status code, and files
// are written through a temporary file that replaces the target only on success.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct HttpResult
{
    bool performed = false;     // a response arrived, whatever its status
    int status = 0;             // HTTP status code, 0 without a response
    QByteArray reason;          // reason phrase (HTTP/2 sends none)
    QByteArray body;            // body, unless it went to a file
    QList<QPair<QByteArray, QByteArray>> headers;
    QString mimeType;
    QString protocol;           // "HTTP/1.1", "HTTP/2"
    QString host;
    int port = 0;
    QByteArray userAgent;
    QString errorText;
    bool saved = false;         // the body replaced the target file
    qint64 size = 0;            // body bytes received
    bool complete = false;      // the transfer ended without a network error
    // A 2xx answer that arrived whole.
    bool ok() const { return performed && complete && status >= 200 && status < 300; }
};

namespace HttpRequests {
// One GET. With a target file the body of a 2xx answer goes there (temporary file renamed
// on success); any other answer leaves the target untouched.
HttpResult get(const QString& address, const QString& targetFile = {});
// Setting 43 in milliseconds (15 s when unset or not positive).
int timeoutMs();
// Body bytes as text: a byte-order mark selects its encoding, else UTF-8 when valid, else the
// legacy code page. Lines end in CR LF, the last one too.
QString bodyToText(const QByteArray& body);
} // namespace HttpRequests

// Result 1 when a response arrived (remote) or the file exists (local). `status` is the status
// code as text ("200" and "!" for local files).
int HttpGetStatus(const QString& address, QString& status, QString& sizeText, bool wantBody, bool sizeInBytes,
                  const QString& baseFolder, QString& body);
// 1 when the answer was 2xx and the body replaced the target file; else 0 and no file.
int HttpDownload(const QString& address, const QString& targetFile);
// Kind 0 headers, 1 client details, 2 cookies set, 3 body text. 1 on a 2xx answer, when only
// `text` is set.
int HttpGetInfo(const QString& address, int kind, QString& text, bool sorted);
// Body to the target file (when given) or to `body`; `mimeType` is set also on failure.
int HttpGetToFile(const QString& address, QString& body, QString& mimeType, const QString& targetFile, qint64& size);
