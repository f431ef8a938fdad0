#pragma once
// The signed list of the server's archives: one line per archive, its SHA-256 digest in hex
// and its server name (the form sha256sum writes). The list counts only when its Ed25519
// signature checks out under the public key of the settings; an archive it does not name, or
// whose digest differs, is never installed.
#include <QByteArray>
#include <QHash>
#include <QString>

class ComponentManifest
{
public:
    // False with error() set when the key is missing or malformed, the signature does not
    // match, or the list holds no line.
    bool load(const QByteArray& manifest, const QByteArray& signatureBase64, const QString& publicKeyBase64);

    bool isLoaded() const { return !m_digests.isEmpty(); }
    // True when the file's bytes have the digest listed for `serverFile`.
    bool matches(const QString& serverFile, const QString& localFile) const;
    QString error() const { return m_error; }

    // Lowercase hex SHA-256 of a file; empty when it cannot be read.
    static QByteArray fileDigest(const QString& path);

private:
    QHash<QString, QByteArray> m_digests; // server name -> lowercase hex
    QString m_error;
};
