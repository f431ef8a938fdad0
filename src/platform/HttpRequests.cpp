#include "platform/HttpRequests.h"
#include "utils/NumberWords.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>

#include "utils/EncodingDetect.h"
#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"
#include "core/Services.h"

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
} // namespace

namespace HttpRequests {

int timeoutMs()
{
    const int s = nrv::settings().OKI(43);
    return (s > 0 ? s : 15) * 1000;
}

QString bodyToText(const QByteArray& body)
{
    QString text;
    if (body.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(body.mid(2));
    else if (body.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringDecoder::Utf16BE).decode(body.mid(2));
    else if (body.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(body.mid(3));
    else if (EncodingScan::scanUtf8(body.constData(), std::size_t(body.size())) != EncodingScan::Utf8Result::Invalid)
        text = QString::fromUtf8(body);
    else
        text = LegacyCodePage::toUnicode(body);
    if (text.isEmpty())
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

HttpResult get(const QString& address, const QString& targetFile)
{
    HttpResult r;
    const QUrl url = toUrl(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        r.errorText = QStringLiteral("unsupported address");
        return r;
    }
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setMaximumRedirectsAllowed(kMaxRedirects);
    req.setTransferTimeout(timeoutMs());
    req.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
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
                reply->readAll();   // an error page is never written to the target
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
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (targetFile.isEmpty())
        r.body += reply->readAll();
    r.status = statusOf();
    r.performed = r.status > 0;
    r.complete = reply->error() == QNetworkReply::NoError;
    r.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    r.headers = reply->rawHeaderPairs();
    r.mimeType = reply->header(QNetworkRequest::ContentTypeHeader).toString().section(QLatin1Char(';'), 0, 0).trimmed();
    r.protocol = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool() ? QStringLiteral("HTTP/2")
                                                                                     : QStringLiteral("HTTP/1.1");
    const QUrl finalUrl = reply->url();
    r.host = finalUrl.host();
    r.port = finalUrl.port(finalUrl.scheme() == QLatin1String("https") ? 443 : 80);
    const bool failed = reply->error() != QNetworkReply::NoError && !r.performed;
    if (failed && r.errorText.isEmpty())
        r.errorText = reply->errorString();
    if (targetFile.isEmpty()) {
        r.size = r.body.size();
    } else if (r.ok() && r.errorText.isEmpty() && (reply->error() == QNetworkReply::NoError)) {
        if (!saveOpen)
            saveOpen = save.open(QIODevice::WriteOnly);   // an empty body still makes the file
        r.saved = saveOpen && save.commit();
        if (!r.saved && r.errorText.isEmpty())
            r.errorText = save.errorString();
    } else if (saveOpen) {
        save.cancelWriting();
    }
    delete reply;
    return r;
}

} // namespace HttpRequests

int HttpGetStatus(const QString& address, QString& status, QString& sizeText, bool wantBody, bool sizeInBytes,
                  const QString& baseFolder, QString& body)
{
    QString addr = address.trimmed();
    const bool remote = addr.contains(QLatin1String("://")) && !addr.startsWith(QLatin1String("file://"), Qt::CaseInsensitive);
    if (remote) {
        const HttpResult r = HttpRequests::get(addr);
        status = QString::number(r.status);
        body = wantBody ? HttpRequests::bodyToText(r.body) : QString();
        sizeText.clear();
        if (r.performed)
            sizeText = sizeInBytes ? QString::number(r.body.size()) : SizeToText(0, r.body.size());
        return r.performed ? 1 : 0;
    }
    // A local file, relative names against the base folder.
    if (addr.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        addr = QUrl(addr).toLocalFile();
    else if (QDir::isRelativePath(addr) && !baseFolder.isEmpty())
        addr = QDir(baseFolder).filePath(addr);
    sizeText.clear();
    status = QStringLiteral("200");
    if (FileExistsCheck(addr, QString(), false)) {
        sizeText = QString::number(QFileInfo(addr).size());
        return 1;
    }
    status = QStringLiteral("!");
    return 0;
}

int HttpDownload(const QString& address, const QString& targetFile)
{
    return HttpRequests::get(address, targetFile).saved ? 1 : 0;
}

int HttpGetInfo(const QString& address, int kind, QString& text, bool sorted)
{
    const HttpResult r = HttpRequests::get(address);
    if (!r.ok())
        return 0;
    QStringList lines;
    switch (kind) {
    case 0:
        for (const auto& h : r.headers)
            lines << QString::fromLatin1(h.first) + QStringLiteral(": ") + QString::fromLatin1(h.second);
        break;
    case 1:
        text = QStringLiteral("MimeType: %1\r\nProtocol: %2\r\nTargetHost: %3\r\nTargetPort: %4\r\nUserAgent: %5\r\n")
                   .arg(r.mimeType, r.protocol, r.host, QString::number(r.port), QString::fromLatin1(r.userAgent));
        return 1;
    case 2:
        for (const auto& h : r.headers)
            if (h.first.compare("set-cookie", Qt::CaseInsensitive) == 0)
                for (const QByteArray& c : h.second.split('\n'))
                    lines << QString::fromLatin1(c);
        break;
    case 3: {
        QString t = HttpRequests::bodyToText(r.body);
        if (t.endsWith(QLatin1String("\r\n")))
            t.chop(2);
        else if (t.endsWith(QLatin1Char('\r')) || t.endsWith(QLatin1Char('\n')))
            t.chop(1);
        text = t;
        return 1;
    }
    default:
        return 1;
    }
    if (sorted)
        std::sort(lines.begin(), lines.end());
    text = lines.join(QLatin1String("\r\n"));
    return 1;
}

int HttpGetToFile(const QString& address, QString& body, QString& mimeType, const QString& targetFile, qint64& size)
{
    const HttpResult r = HttpRequests::get(address, targetFile);
    mimeType = r.mimeType;
    size = 0;
    if (!r.ok() || (!targetFile.isEmpty() && !r.saved))
        return 0;
    size = r.size;
    if (targetFile.isEmpty())
        body = HttpRequests::bodyToText(r.body);
    return 1;
}
