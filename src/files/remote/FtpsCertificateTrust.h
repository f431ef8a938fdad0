#pragma once
// Certificates of FTPS servers that the user trusted by hand: a server whose certificate no
// authority vouches for (a self-signed one) is shown to the user with the SHA-256 fingerprint
// of its public key, and only a Yes records that key for its host and port. Later sessions
// accept that key and no other, as SSH's known hosts do. The file holds one line a site:
// "host:port sha256//<base64>", the pin libcurl checks.
#include "platform/SshSubsystemChannel.h"

#include <QByteArray>
#include <QString>

namespace FtpsCertificateTrust {

// The recorded pin of a site; empty when there is none.
QByteArray pinOf(const QString& file, const QString& host, int port);
// Records (or replaces) the pin of a site; the file is rewritten whole. False: not written.
bool remember(const QString& file, const QString& host, int port, const QByteArray& pin);

struct Certificate
{
    HostKeyFacts facts; // host, port, "TLS <subject>", "SHA256:<base64>"
    QByteArray pin;     // "sha256//<base64>"
};
// Reaches the server's certificate through "AUTH TLS" alone: no user name or password is sent
// before the user has decided. Throws RemoteError when the server offers no TLS.
Certificate fetch(const QString& host, int port, int timeoutMs);

} // namespace FtpsCertificateTrust
