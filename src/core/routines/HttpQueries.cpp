/*
 * Turns one GET into a status, a saved file, a descriptive text or a body. Remote requests pass
 * through fetch(), which adds the time-out and leaves the choice of thread to waitForRequest();
 * the callers then read different fields of the same HttpResult. Only httpGetStatus() also takes
 * local files. Success means something different in each: an answer of any status, a saved file,
 * or an answer that is ok().
 */
#include "core/routines/HttpQueries.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include "core/Services.h"
#include "core/routines/WaitingRequest.h"
#include "platform/HttpRequests.h"
#include "utils/EncodingDetect.h"
#include "utils/FileRoutines.h"
#include "utils/NumberWords.h"

int httpTimeoutMs()
{
    const int s = nrv::settings().integer(Setting::ProgramTimeOut);
    return (s > 0 ? s : 15) * 1000;
}

namespace {
// One GET with the program's time-out; on the window's thread the window answers meanwhile.
HttpResult fetch(const QString& address, const QString& targetFile = {})
{
    // Read here, on the caller's thread, because the lambda may run on the request's own thread.
    const int timeoutMs = httpTimeoutMs();
    return waitForRequest(address, [&] { return HttpRequests::get(address, timeoutMs, targetFile); });
}
} // namespace

int httpGetStatus(const QString& address, QString& status, QString& sizeText, bool wantBody, bool sizeInBytes, const QString& baseFolder,
                  QString& body)
{
    QString addr = address.trimmed();
    // Without "://" an address is a file name: "docs/a.html" goes to the local branch and is
    // joined to baseFolder when one is given.
    const bool remote = addr.contains(QLatin1String("://")) && !addr.startsWith(QLatin1String("file://"), Qt::CaseInsensitive);
    if (remote) {
        const HttpResult r = fetch(addr);
        status = QString::number(r.status);
        body = wantBody ? bodyBytesToText(r.body) : QString();
        sizeText.clear();
        if (r.performed)
            sizeText = sizeInBytes ? QString::number(r.body.size()) : sizeToText(0, r.body.size());
        // An error status such as 404 still gives 1, as the server did answer.
        return r.performed ? 1 : 0;
    }
    // A local file, relative names against the base folder.
    if (addr.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        addr = QUrl(addr).toLocalFile();
    else if (QDir::isRelativePath(addr) && !baseFolder.isEmpty())
        addr = QDir(baseFolder).filePath(addr);
    sizeText.clear();
    status = QStringLiteral("200");
    if (isExistingFile(addr)) {
        // Local sizes are plain byte counts whatever sizeInBytes says, and body stays as the
        // caller passed it.
        sizeText = QString::number(QFileInfo(addr).size());
        return 1;
    }
    status = QStringLiteral("!");
    return 0;
}

int httpDownload(const QString& address, const QString& targetFile)
{
    return fetch(address, targetFile).saved ? 1 : 0;
}

int httpGetInfo(const QString& address, int kind, QString& text, bool sorted)
{
    const HttpResult r = fetch(address);
    if (!r.ok())
        return 0;
    text = httpInfoText(r, kind, sorted);
    return 1;
}

QString httpInfoText(const HttpResult& r, int kind, bool sorted)
{
    if (!r.ok())
        return QString();
    QStringList lines;
    switch (kind) {
    case 0:
        for (const auto& h : r.headers)
            lines << QString::fromLatin1(h.first) + QStringLiteral(": ") + QString::fromLatin1(h.second);
        break;
    case 1:
        // The many-argument arg() fills all places in one pass, so a "%2" inside a value is not
        // filled again.
        return QStringLiteral("MimeType: %1\r\nProtocol: %2\r\nTargetHost: %3\r\nTargetPort: %4\r\nUserAgent: %5\r\n")
            .arg(r.mimeType, r.protocol, r.host, QString::number(r.port), QString::fromLatin1(r.userAgent));
    // One header value can hold several cookies parted by line feeds, as Qt joins them, hence the
    // split.
    case 2:
        for (const auto& h : r.headers)
            if (h.first.compare("set-cookie", Qt::CaseInsensitive) == 0)
                for (const QByteArray& c : h.second.split('\n'))
                    lines << QString::fromLatin1(c);
        break;
    case 3: {
        QString t = bodyBytesToText(r.body);
        // One line end goes at most: "a\r\n\r\n" becomes "a\r\n". The pair is tested first, or a
        // CRLF would lose only its \n.
        if (t.endsWith(QLatin1String("\r\n")))
            t.chop(2);
        else if (t.endsWith(QLatin1Char('\r')) || t.endsWith(QLatin1Char('\n')))
            t.chop(1);
        return t;
    }
    default:
        return QString();
    }
    if (sorted)
        std::sort(lines.begin(), lines.end());
    return lines.join(QLatin1String("\r\n"));
}

int httpGetToFile(const QString& address, QString& body, QString& mimeType, const QString& targetFile, qint64& size)
{
    const HttpResult r = fetch(address, targetFile);
    mimeType = r.mimeType;
    size = 0;
    // A 2xx answer that could not be saved fails too, with size still 0.
    if (!r.ok() || (!targetFile.isEmpty() && !r.saved))
        return 0;
    size = r.size;
    if (targetFile.isEmpty())
        body = bodyBytesToText(r.body);
    return 1;
}
