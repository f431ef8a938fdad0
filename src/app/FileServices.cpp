#include "app/FileServices.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>

#include "app/frame/MessageCentre.h"
#include "app/frame/SettingFallbacks.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "utils/AtomicFile.h"
#include "utils/LegacyCodePage.h"
#include "utils/TextPlaces.h"

bool FileServices::downloadText(const QString& address, QString& text, const QString& fileName, const QString& statusText)
{
    static bool busy = false;
    text.clear();
    if (busy) {
        m_messages.showInfo(fillPlaces(nrv::texts().message(134), QStringLiteral("\r\n")), MessageLevel::Plain, {.refocus = true});
        return false;
    }
    busy = true;
    struct Free
    {
        ~Free() { busy = false; }
    } release;
    if (!statusText.isEmpty())
        m_messages.showInfo(statusText, MessageLevel::Plain, {.refocus = true});

    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(address)};
    // Certificates are checked as usual; redirects may not fall back from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    const int timeoutSeconds = settingInt(Setting::ProgramTimeOut, 30);
    request.setTransferTimeout(std::max(1, timeoutSeconds) * 1000);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Listed with the running operations while it lasts; a stop request aborts it.
    RunningOperation op(statusText.isEmpty() ? address : statusText);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&op](qint64 received, qint64 total) {
        if (total > 0)
            op.setProgress(int(received * 100 / total));
    });
    QObject::connect(&nrv::operations(), &Operations::changed, &loop, [&op, reply] {
        if (op.stopRequested() && reply->isRunning())
            reply->abort();
    });
    // The transfer runs in the network stack; only painting goes on meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    bool result = ok;
    if (ok && !fileName.isEmpty()) {
        // Written beside and renamed on success: a failed transfer or a full disk leaves no
        // partial file.
        result = AtomicFile::write(fileName, body);
    } else if (ok) {
        auto enc = QStringConverter::encodingForData(body);
        if (enc && (*enc == QStringConverter::Utf8 || *enc == QStringConverter::Utf16LE || *enc == QStringConverter::Utf16BE)) {
            QStringDecoder dec(*enc);
            text = dec.decode(body);
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
        } else {
            text = LegacyCodePage::toUnicode(body);
        }
        text = text.trimmed();
    }
    if (!statusText.isEmpty())
        m_messages.showOnPanel(3, QString());
    return result;
}

void FileServices::ensureDirectory(const QString& folder)
{
    QDir().mkpath(folder);
}

QString FileServices::dataSubfolder(const QString& name, const QString& fallback) const
{
    const QString dir = QDir(ProgramFolders::dataDir()).filePath(name);
    if (QFileInfo(dir).isDir())
        return dir;
    if (!fallback.isEmpty())
        return fallback;
    return ProgramFolders::dataDir();
}
