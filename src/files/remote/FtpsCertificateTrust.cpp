#include "FtpsCertificateTrust.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <mutex>

namespace {

std::mutex fileLock; // workers of several sites may record at once

QString siteKey(const QString& host, int port)
{
    return host.toLower() + QLatin1Char(':') + QString::number(port);
}

// One reply of the control connection: its code, after any continuation lines.
int readReply(QSslSocket& socket, int timeoutMs)
{
    for (;;) {
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(timeoutMs))
                throw RemoteError(QStringLiteral("Időtúllépés: a kiszolgáló nem válaszolt."), RemoteError::Kind::TimedOut);
        const QByteArray line = socket.readLine();
        if (line.size() >= 4 && line[3] == ' ') {
            bool ok = false;
            const int code = line.left(3).toInt(&ok);
            if (ok)
                return code;
        }
    }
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
            if (!line.isEmpty() && !line.startsWith(key + ' '))
                kept += line + '\n';
        }
        in.close();
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(kept + key + ' ' + pin + '\n');
    return out.commit();
}

FtpsCertificateTrust::Certificate FtpsCertificateTrust::fetch(const QString& host, int port, int timeoutMs)
{
    QSslSocket socket;
    socket.connectToHost(host, quint16(port));
    if (!socket.waitForConnected(timeoutMs))
        throw RemoteError(QStringLiteral("A kiszolgáló nem érhető el: ") + socket.errorString());
    if (readReply(socket, timeoutMs) != 220)
        throw RemoteError(QStringLiteral("A kiszolgáló nem FTP-kiszolgálóként válaszolt."));
    socket.write("AUTH TLS\r\n");
    if (readReply(socket, timeoutMs) != 234)
        throw RemoteError(
            QStringLiteral("A kiszolgáló nem kínál titkosított (TLS) FTP-kapcsolatot; titkosítatlan kapcsolatra nem váltok."));
    // Only looked at here: nothing but QUIT goes over this connection.
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.startClientEncryption();
    if (!socket.waitForEncrypted(timeoutMs))
        throw RemoteError(QStringLiteral("A titkosított kapcsolat nem jött létre: ") + socket.errorString());
    const QSslCertificate certificate = socket.peerCertificate();
    socket.write("QUIT\r\n");
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromHost();
    const QByteArray publicKey = certificate.publicKey().toDer();
    if (certificate.isNull() || publicKey.isEmpty())
        throw RemoteError(QStringLiteral("A kiszolgáló nem mutatott tanúsítványt."));
    const QByteArray hash = QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256).toBase64();
    Certificate result;
    result.facts.host = host;
    result.facts.port = port;
    const QStringList subject = certificate.subjectInfo(QSslCertificate::CommonName);
    result.facts.keyType = QStringLiteral("TLS-tanúsítvány")
        + (subject.isEmpty() ? QString() : QStringLiteral(" (") + subject.join(QStringLiteral(", ")) + QLatin1Char(')'));
    result.facts.fingerprint = QStringLiteral("SHA256:") + QString::fromLatin1(hash);
    result.pin = "sha256//" + hash;
    return result;
}
