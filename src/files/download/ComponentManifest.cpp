/*
 * Reads a signed list of archive digests and compares downloaded files with it. load() has to
 * succeed before matches() can accept a file, and it checks the signature over the raw bytes
 * before reading a single line.
 */
#include "files/download/ComponentManifest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include "platform/Signatures.h"
#include "utils/FileRoutines.h"

bool ComponentManifest::load(const QByteArray& manifest, const QByteArray& signatureBase64, const QString& publicKeyBase64)
{
    // Cleared first, so a failed load leaves no digests from an earlier list.
    m_digests.clear();
    const QByteArray key = QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1());
    if (key.isEmpty()) {
        m_error = QStringLiteral("Nincs megadva az összetevők ellenőrzéséhez szükséges nyilvános kulcs ([Update] PublicKey).");
        return false;
    }
    const QByteArray signature = QByteArray::fromBase64(signatureBase64.trimmed());
    QString libraryError;
    if (!Signatures::verify(manifest, signature, key, &libraryError)) {
        // A library error means the check could not be carried out; without one, the signature
        // does not fit.
        m_error = libraryError.isEmpty()
            ? QStringLiteral("Az összetevők listájának aláírása érvénytelen: a letöltött állományok nem ellenőrizhetők.")
            : QStringLiteral("Az összetevők listájának aláírása nem ellenőrizhető, így a letöltött állományok sem. ") + libraryError;
        return false;
    }
    // Accepts 64 hex digits, space, an optional "*" and the name, which may contain spaces. Other
    // lines are skipped.
    static const QRegularExpression line(QStringLiteral("^([0-9A-Fa-f]{64})\\s+\\*?(.+)$"));
    for (const QByteArray& raw : manifest.split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(raw).trimmed());
        // If a name occurs twice, the later line counts.
        if (m.hasMatch())
            m_digests.insert(m.captured(2).trimmed(), m.captured(1).toLower().toLatin1());
    }
    if (m_digests.isEmpty()) {
        m_error = QStringLiteral("Az összetevők listája üres.");
        return false;
    }
    m_error.clear();
    return true;
}

bool ComponentManifest::matches(const QString& serverFile, const QString& localFile) const
{
    const QByteArray expected = m_digests.value(serverFile);
    // An unreadable file also has an empty digest, so without the first test it would match an
    // unlisted name.
    return !expected.isEmpty() && fileDigest(localFile) == expected;
}

QByteArray ComponentManifest::fileDigest(const QString& path)
{
    return fileSha256(path);
}
