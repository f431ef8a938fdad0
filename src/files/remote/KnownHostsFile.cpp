/*
 * Collects the fingerprints of the keys that a known-hosts file records for one server. keysOf
 * builds the server's name once and names compares it with the host field of each line it checks.
 * The file is only read, and one that cannot be opened gives an empty list, just as a server
 * without a record does.
 */
#include "KnownHostsFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>

namespace {

// A host field (comma separated names) names the server: "[host]:port" off port 22.
bool names(const QByteArray& field, const QByteArray& server)
{
    if (field.startsWith("|1|")) {
        const QList<QByteArray> parts = field.split('|');
        // The field starts with a bar, so "|1|salt|hash" splits into an empty part, "1", the salt
        // and the hash.
        if (parts.size() != 4)
            return false;
        const QByteArray salt = QByteArray::fromBase64(parts[2]);
        // A hashed name cannot be turned back, so the server's name is hashed with the line's own
        // salt as the key and the results are compared.
        return QMessageAuthenticationCode::hash(server, salt, QCryptographicHash::Sha1) == QByteArray::fromBase64(parts[3]);
    }
    const QList<QByteArray> hosts = field.split(',');
    return hosts.contains(server);
}

} // namespace

QStringList KnownHostsFile::keysOf(const QString& file, const QString& host, int port)
{
    QFile known(file);
    if (!known.open(QIODevice::ReadOnly))
        return {};
    const QByteArray server = port == 22 ? host.toUtf8() : QStringLiteral("[%1]:%2").arg(host).arg(port).toUtf8();
    QStringList keys;
    // A known-hosts file has a line a key; a longer one is not of this format.
    for (int count = 0; !known.atEnd() && count < 100000; ++count) {
        const QByteArray line = known.readLine(65536).trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('@'))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Host names, key type and key are needed; a comment after them is ignored.
        if (fields.size() < 3 || !names(fields[0], server))
            continue;
        const QByteArray blob = QByteArray::fromBase64(fields[2]);
        const QByteArray hash = QCryptographicHash::hash(blob, QCryptographicHash::Sha256).toBase64(QByteArray::OmitTrailingEquals);
        keys << QString::fromLatin1(fields[1] + " SHA256:" + hash);
    }
    return keys;
}
