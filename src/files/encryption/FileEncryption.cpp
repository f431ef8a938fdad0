/*
 * Carries a file through encryption or decryption in three steps: read the source whole, transform
 * the bytes in memory, hand the outcome to an atomic write. Errors travel back as text for the
 * user, and an empty string means success. Decrypting chooses between the sealed and the old
 * scrambled format by looking at the bytes, not at the file name. No state is kept between calls,
 * so the caller supplies the key each time.
 */
#include "files/encryption/FileEncryption.h"

#include <QFile>
#include <QFileInfo>

#include "documents/save/SealedDocument.h"
#include "files/encryption/LegacyFileCipher.h"
#include "platform/PassphraseCipher.h"
#include "utils/AtomicFile.h"

namespace FileEncryption {
namespace {
QString readSource(const QString& source, QByteArray& bytes)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    // readAll hands back whatever it got even when reading breaks off, so the error state is asked
    // afterwards. An empty file is no error and gives empty bytes.
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}
} // namespace

// "/home/a/notes.txt" becomes "/home/a/notes_encrypt.txt", or "/home/a/notes_decrypt.txt" when
// decrypting.
QString resultName(const QString& source, bool decrypt, bool autoName)
{
    if (!autoName || source.isEmpty())
        return source;
    const QFileInfo info(source);
    const QString suffix = decrypt ? QStringLiteral("_decrypt") : QStringLiteral("_encrypt");
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Cut from the text as given, so a relative path stays relative and the trailing slash is
    // kept.
    const QString folder = source.left(source.size() - name.size());
    // A dot at position 0 marks a hidden file, not an extension: ".profile" becomes
    // ".profile_encrypt". Only the last dot counts, so "a.tar.gz" becomes "a.tar_encrypt.gz".
    return dot > 0 ? folder + name.left(dot) + suffix + name.mid(dot) : folder + name + suffix;
}

QString randomPassphrase(int length)
{
    // l, I, O, 0 and 1 are left out because they are easily confused when copied by hand. 57
    // characters remain, so bytes from 228 up (256 - 256 % 57) are dropped below.
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    constexpr int size = sizeof(alphabet) - 1;
    QString out;
    while (out.size() < length) {
        // Bytes above the last whole multiple of the alphabet are dropped: every letter is as likely.
        for (const char c : PassphraseCipher::randomBytes(length))
            if (quint8(c) < 256 - 256 % size && out.size() < length)
                out += QLatin1Char(alphabet[quint8(c) % size]);
    }
    return out;
}

QString encryptFile(const QString& source, const QString& result, const QString& passphrase)
{
    // Checked before the source is touched. Decrypting has no such minimum, since old number keys
    // may be shorter.
    if (passphrase.size() < kMinimumPassphrase)
        return QStringLiteral("A kulcs legalább %1 karakter legyen.").arg(kMinimumPassphrase);
    QByteArray plain;
    if (QString error = readSource(source, plain); !error.isEmpty())
        return error;
    SealedDocument::Failure failure = SealedDocument::Failure::None;
    const QByteArray sealed = SealedDocument::seal(plain, passphrase, false, &failure);
    // Empty output is the failure signal here; any failure other than a missing library is
    // reported as lack of memory.
    if (sealed.isEmpty())
        return failure == SealedDocument::Failure::NoLibrary ? PassphraseCipher::libraryError()
                                                             : QStringLiteral("Nincs elég memória a kulcs előállításához.");
    QString error;
    return AtomicFile::write(result, sealed, &error) ? QString() : error;
}

QString decryptFile(const QString& source, const QString& result, const QString& passphrase)
{
    QByteArray sealed;
    if (QString error = readSource(source, sealed); !error.isEmpty())
        return error;
    // The old format has no header and nothing to check a key against: any accepted number
    // produces a file, and a different number merely produces other bytes.
    if (!SealedDocument::isSealed(sealed)) {
        const std::optional<LegacyFileCipher::Key> key = LegacyFileCipher::keyFromNumber(passphrase);
        if (!key)
            return QStringLiteral("Az állomány nem titkosított; régi formátumú (összekevert) állomány kulcsa csak szám lehet.");
        QString error;
        return AtomicFile::write(result, LegacyFileCipher::decrypt(sealed, *key), &error) ? QString() : error;
    }
    QByteArray plain;
    SealedDocument::Failure failure = SealedDocument::Failure::None;
    if (!SealedDocument::open(sealed, passphrase, plain, &failure)) {
        switch (failure) {
        case SealedDocument::Failure::NewerVersion:
            return QStringLiteral("Az állományt a program egy újabb változata titkosította.");
        case SealedDocument::Failure::NoMemory:
            return QStringLiteral("Nincs elég memória a kulcs előállításához.");
        case SealedDocument::Failure::NoLibrary:
            return PassphraseCipher::libraryError();
        case SealedDocument::Failure::Damaged:
            return QStringLiteral("Az állomány sérült.");
        // A failed authentication cannot tell a wrong passphrase from changed data, so the message
        // names both.
        default:
            return QStringLiteral("Hibás kulcs, vagy az állomány megváltozott.");
        }
    }
    QString error;
    return AtomicFile::write(result, plain, &error) ? QString() : error;
}
QString scrambleFile(const QString& source, const QString& result, const QString& key)
{
    // The number is parsed first, so an unusable key ends the call before any file is read.
    const std::optional<LegacyFileCipher::Key> digits = LegacyFileCipher::keyFromNumber(key);
    if (!digits)
        return QStringLiteral("A régi formátum kulcsa csak szám lehet.");
    QByteArray plain;
    if (QString error = readSource(source, plain); !error.isEmpty())
        return error;
    QString error;
    return AtomicFile::write(result, LegacyFileCipher::encrypt(plain, *digits), &error) ? QString() : error;
}

bool isSealedFile(const QString& path)
{
    QFile file(path);
    // Reading only the start keeps this cheap for large files. decryptFile does not rely on this
    // answer but tests the bytes it has read itself.
    return file.open(QIODevice::ReadOnly) && SealedDocument::isSealed(file.read(4096));
}
} // namespace FileEncryption
