/*
 * Keeps the keys trusted for each host and port in a text file, and asks the network backend for
 * the certificate a server shows. The pin that fetch makes is what remember stores and pinOf later
 * finds. Reading and rewriting the file take the same lock, so threads of this process do not
 * overwrite each other's records.
 */
#include "FtpsCertificateTrust.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <mutex>

#include "platform/net/NetworkBackend.h"
#include "platform/net/NetworkModule.h"

namespace {

std::mutex fileLock; // workers of several sites may record at once

QString siteKey(const QString& host, int port)
{
    // Looking up and recording must both build the key here: the lower case makes "Host" and
    // "host" one site.
    return host.toLower() + QLatin1Char(':') + QString::number(port);
}

} // namespace

QByteArray FtpsCertificateTrust::pinOf(const QString& file, const QString& host, int port)
{
    std::lock_guard lock(fileLock);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = siteKey(host, port).toUtf8();
    while (!in.atEnd()) {
        const QList<QByteArray> fields = in.readLine().trimmed().split(' ');
        // A line of another shape is passed over, and the first match wins.
        if (fields.size() == 2 && fields[0] == key && fields[1].startsWith("sha256//"))
            return fields[1];
    }
    return {};
}

bool FtpsCertificateTrust::remember(const QString& file, const QString& host, int port, const QByteArray& pin)
{
    std::lock_guard lock(fileLock);
    const QByteArray key = siteKey(host, port).toUtf8();
    QByteArray kept;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        while (!in.atEnd()) {
            const QByteArray line = in.readLine().trimmed();
            // The space is part of the comparison: without it, replacing "host:21" would also drop
            // the line of "host:2121".
            if (!line.isEmpty() && !line.startsWith(key + ' '))
                kept += line + '\n';
        }
        in.close();
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The new text goes to a temporary file that replaces the old one only at commit, so a failed
    // write leaves the earlier pins as they were.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(kept + key + ' ' + pin + '\n');
    return out.commit();
}

FtpsCertificateTrust::Certificate FtpsCertificateTrust::fetch(const QString& host, int port, int timeoutMs)
{
    QString error;
    network::Backend* backend = NetworkModule::backend(&error);
    if (!backend)
        throw RemoteError(error);
    const network::TlsCertificate seen = backend->ftpsCertificate(host, port, timeoutMs);
    if (!seen.error.isEmpty())
        throw RemoteError(seen.error, seen.timedOut ? RemoteError::Kind::TimedOut : RemoteError::Kind::Failure);
    // The hash covers the public key alone, so a renewed certificate with the same key still fits
    // the recorded pin.
    const QByteArray hash = QCryptographicHash::hash(seen.publicKeyDer, QCryptographicHash::Sha256).toBase64();
    Certificate result;
    result.facts.host = host;
    result.facts.port = port;
    result.facts.keyType = QStringLiteral("TLS-tanúsítvány")
        + (seen.commonNames.isEmpty() ? QString() : QStringLiteral(" (") + seen.commonNames.join(QStringLiteral(", ")) + QLatin1Char(')'));
    result.facts.fingerprint = QStringLiteral("SHA256:") + QString::fromLatin1(hash);
    result.pin = "sha256//" + hash;
    return result;
}
