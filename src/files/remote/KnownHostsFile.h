#pragma once
// What an OpenSSH known-hosts file holds for a server: the keys on record for its host and
// port, as "<key type> SHA256:<base64>" the way ssh-keygen shows them. Plain and hashed
// ("|1|salt|hash") host names are matched; marker lines (@revoked, @cert-authority) are not keys.
#include <QString>
#include <QStringList>

namespace KnownHostsFile {

QStringList keysOf(const QString& file, const QString& host, int port);

} // namespace KnownHostsFile
