/*
 * Talks to the update server and installs what came from it, without touching the panel that
 * started the work. Results go back as values: a query gives a reply or an error, a download gives
 * a copy of the items with their outcome filled in, an install gives a list of failures.
 * Downloading fetches the signed manifest first, checks each saved archive against it, and keeps
 * the manifest bytes and the key in the object. Installing loads them again, so it has to run on
 * the same object that did the download.
 */
#include "files/download/ComponentTransfers.h"

#include <QDir>
#include <QFile>
#include <cmath>

#include "core/TextTables.h"
#include "files/download/ComponentInstaller.h"
#include "files/download/ComponentManifest.h"
#include "platform/HttpRequests.h"
#include "utils/EncodingDetect.h"
#include "utils/TextPlaces.h"

namespace {
QString insecureServerText(const UpdateServer& server)
{
    return QStringLiteral("A letöltőszerver címe nem biztonságos (csak HTTPS használható): ") + server.base();
}
} // namespace

ComponentTransfers::ComponentTransfers(UpdateServer server, QString folder, int timeoutMs)
    : m_server(std::move(server)), m_folder(std::move(folder)), m_timeoutMs(timeoutMs)
{}

ComponentQuery ComponentTransfers::query(const QString& language, const QString& version, int componentId) const
{
    ComponentQuery q;
    if (!m_server.isSecure()) {
        q.error = insecureServerText(m_server);
        return q;
    }
    const HttpResult check = HttpRequests::get(m_server.availabilityUrl(), m_timeoutMs);
    if (!check.ok()) {
        q.error = check.errorText;
        return q;
    }
    const HttpResult answer = HttpRequests::get(m_server.queryUrl(language, version, componentId), m_timeoutMs);
    if (!answer.ok()) {
        q.error = answer.errorText;
        return q;
    }
    q.reachable = true;
    q.reply = bodyBytesToText(answer.body);
    return q;
}

QList<ComponentDownload> ComponentTransfers::download(QList<ComponentDownload> items, qint64 totalBytes, bool developer,
                                                      const QString& publicKey, const Stop& stop, const Report& report) const
{
    // The signed manifest first: without it nothing is worth downloading.
    ComponentManifest manifest;
    QString manifestError;
    if (!m_server.isSecure()) {
        manifestError = insecureServerText(m_server);
    } else {
        const HttpResult list = HttpRequests::get(m_server.manifestUrl(), m_timeoutMs);
        const HttpResult signature = list.ok() ? HttpRequests::get(m_server.signatureUrl(), m_timeoutMs) : HttpResult();
        if (!list.ok() || !signature.ok())
            manifestError = QStringLiteral("Az összetevők aláírt listája nem tölthető le. ") + (list.ok() ? signature : list).errorText;
        else if (!manifest.load(list.body, signature.body, publicKey))
            manifestError = manifest.error();
        else {
            // The raw bytes are kept rather than the parsed manifest because install loads and
            // verifies them anew; the members are mutable since this method is const.
            m_manifest = list.body;
            m_signature = signature.body;
            m_publicKey = publicKey;
        }
    }

    QDir().mkpath(m_folder);
    const QDir dir(m_folder);
    qint64 doneBytes = 0;
    bool stopped = false;
    for (ComponentDownload& item : items) {
        if (stopped || (stop && stop())) {
            stopped = true;
            break;
        }
        // A manifest failure is copied to each item instead of ending early, so the caller can
        // show a reason per component.
        if (!manifestError.isEmpty()) {
            item.error = manifestError;
            continue;
        }
        item.localName = freeArchiveName(m_folder, item.serverFile);
        if (item.localName.isEmpty()) {
            item.error = QStringLiteral("érvénytelen állománynév: ") + item.serverFile;
            continue;
        }
        const QString target = dir.filePath(item.localName);
        if (report)
            report(fillPlaces(nrv::texts().general(198), item.name), -1);
        const HttpResult r =
            HttpRequests::get(m_server.downloadUrl(item.serverFile, developer), m_timeoutMs, target, [&](qint64 received, qint64) {
                if (stop && stop()) {
                    stopped = true;
                    return false;
                }
                // Earlier items count too: with 2000 bytes in total, 500 done and 250 received,
                // 37.5 rounds to 38. The cap holds the figure at 100 when more arrives than the
                // total promised, and a total of 0 gives no percentage.
                if (report && totalBytes > 0)
                    report(QString(), int(std::lround(std::min(100.0, 100.0 * double(doneBytes + received) / double(totalBytes)))));
                return true;
            });
        doneBytes += r.size;
        if (!r.saved) {
            // A transfer that ran to its end but got a refusing status is shown by its number,
            // such as HTTP 404; the other failures bring their own text.
            item.error = r.ok() || !r.performed || r.ended != HttpResult::Ended::Normally
                ? r.errorText
                : QStringLiteral("HTTP ") + QString::number(r.status);
            continue;
        }
        // The manifest knows the file by its server name, while the bytes are read from the local
        // name, which may differ.
        if (!manifest.matches(item.serverFile, target)) {
            QFile::remove(target);
            item.error = QStringLiteral("az állomány nem egyezik az aláírt listával");
            continue;
        }
        item.downloaded = true;
    }
    if (stopped)
        for (ComponentDownload& item : items) {
            if (item.downloaded)
                QFile::remove(dir.filePath(item.localName));
            item.downloaded = false;
        }
    return items;
}

QStringList ComponentTransfers::install(const QList<ComponentDownload>& items, const Stop& stop, const Report& report) const
{
    ComponentManifest manifest;
    const bool verified = manifest.load(m_manifest, m_signature, m_publicKey);
    const QDir dir(m_folder);
    QStringList failures;
    for (const ComponentDownload& item : items) {
        if (!item.downloaded)
            continue;
        const QString archive = dir.filePath(item.localName);
        // After a stop the remaining archives are deleted without being reported as failures.
        if (stop && stop()) {
            QFile::remove(archive);
            continue;
        }
        if (report)
            report(fillPlaces(nrv::texts().general(159), item.name), -1);
        QString error;
        // The archive has been on disk since the download, so it is matched again right before
        // unpacking. If the kept manifest does not load, each archive that gets here is refused
        // with this same text.
        if (!verified || !manifest.matches(item.serverFile, archive))
            error = QStringLiteral("az állomány nem egyezik az aláírt listával");
        else
            ComponentInstaller::install(archive, m_folder, error, stop);
        if (!error.isEmpty())
            failures.append(QStringLiteral("(") + item.localName + QStringLiteral(")\n\n") + error);
        QFile::remove(archive);
    }
    return failures;
}
