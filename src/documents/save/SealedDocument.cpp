/*
 * Packs a document's bytes behind a plain header and seals them with a key derived from the user's
 * key, and reverses this on opening. seal() builds the header first, because the cipher
 * authenticates it along with the text. open() lets check() judge version, length and cost before
 * reading the fields by position, so the layout has to match in both directions.
 */
#include "documents/save/SealedDocument.h"

#include "platform/PassphraseCipher.h"

#include <QtEndian>

namespace SealedDocument {

namespace {
// Leaves out the literal's closing zero: 9 bytes in memory, 8 in the file.
constexpr qsizetype kMagicSize = sizeof kMagic - 1;
constexpr quint8 kDefaultKeyFlag = 0x01;
// magic, version, flags, operations (LE 32), memory KiB (LE 32), salt, nonce
constexpr qsizetype kHeaderSize = kMagicSize + 1 + 1 + 4 + 4 + PassphraseCipher::kSaltBytes + PassphraseCipher::kNonceBytes;

QByteArray keyBytes(const QString& key)
{
    return key.toUtf8();
}

Failure failureOf(PassphraseCipher::Failure why)
{
    switch (why) {
    case PassphraseCipher::Failure::None:
        return Failure::None;
    case PassphraseCipher::Failure::NoMemory:
        return Failure::NoMemory;
    case PassphraseCipher::Failure::NoLibrary:
        return Failure::NoLibrary;
    // A failed authentication looks the same for a wrong key and for altered bytes, so both share
    // one reason.
    default:
        return Failure::WrongKeyOrChanged;
    }
}
} // namespace

bool isSealed(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayView(kMagic, kMagicSize));
}

bool usesDefaultKey(const QByteArray& bytes)
{
    // The flags byte is at index 9, so at least 10 bytes are needed. It is read here without being
    // authenticated; only open() does that.
    return isSealed(bytes) && bytes.size() > kMagicSize + 1 && (quint8(bytes.at(kMagicSize + 1)) & kDefaultKeyFlag);
}

QByteArray seal(const QByteArray& plain, const QString& key, bool defaultKey, Failure* failure)
{
    // The cost is stored in the file, so files already sealed still open if the standard cost
    // changes.
    const PassphraseCipher::Cost cost = PassphraseCipher::standardCost();
    const QByteArray salt = PassphraseCipher::randomBytes(PassphraseCipher::kSaltBytes);
    const QByteArray nonce = PassphraseCipher::randomBytes(PassphraseCipher::kNonceBytes);
    QByteArray header(kMagic, kMagicSize);
    header.append(char(kVersion));
    header.append(char(defaultKey ? kDefaultKeyFlag : 0));
    char number[4];
    qToLittleEndian<quint32>(cost.operations, number);
    header.append(number, 4);
    qToLittleEndian<quint32>(cost.memoryKiB, number);
    header.append(number, 4);
    header += salt;
    header += nonce;
    PassphraseCipher::Failure why = PassphraseCipher::Failure::None;
    const QByteArray sealed = PassphraseCipher::seal(plain, keyBytes(key), salt, nonce, cost, header, &why);
    if (failure)
        *failure = failureOf(why);
    if (sealed.isEmpty())
        return {};
    return header + sealed;
}

namespace {
PassphraseCipher::Cost costOf(const QByteArray& bytes)
{
    // Operations start at byte 10 and memory at byte 14. The length is not tested here, so check()
    // has to do it first.
    const char* at = bytes.constData() + kMagicSize + 2;
    return {qFromLittleEndian<quint32>(at), qFromLittleEndian<quint32>(at + 4)};
}
} // namespace

Failure check(const QByteArray& bytes)
{
    if (!isSealed(bytes) || bytes.size() < kMagicSize + 1)
        return Failure::Damaged;
    // Tested before the full length, since a later version may have a header of another size.
    if (quint8(bytes.at(kMagicSize)) > kVersion)
        return Failure::NewerVersion;
    // The shortest valid file is header plus tag, which is a sealed empty document.
    if (quint8(bytes.at(kMagicSize)) != kVersion || bytes.size() < kHeaderSize + PassphraseCipher::kTagBytes)
        return Failure::Damaged;
    // A changed cost could make the derivation take the machine's whole memory: refused unread.
    if (!PassphraseCipher::isAcceptable(costOf(bytes)))
        return Failure::Damaged;
    if (!PassphraseCipher::libraryError().isEmpty())
        return Failure::NoLibrary;
    return Failure::None;
}

bool open(const QByteArray& bytes, const QString& key, QByteArray& plain, Failure* failure)
{
    const auto fail = [failure](Failure why) {
        if (failure)
            *failure = why;
        return false;
    };
    plain.clear();
    if (const Failure bad = check(bytes); bad != Failure::None)
        return fail(bad);
    const PassphraseCipher::Cost cost = costOf(bytes);
    // 8 + 2 + 8 puts the salt at byte 18, with the nonce right behind it.
    qsizetype at = kMagicSize + 2 + 8;
    const QByteArray salt = bytes.mid(at, PassphraseCipher::kSaltBytes);
    at += PassphraseCipher::kSaltBytes;
    const QByteArray nonce = bytes.mid(at, PassphraseCipher::kNonceBytes);
    PassphraseCipher::Failure why = PassphraseCipher::Failure::None;
    const std::optional<QByteArray> opened =
        PassphraseCipher::open(bytes.mid(kHeaderSize), keyBytes(key), salt, nonce, cost, bytes.left(kHeaderSize), &why);
    // The optional tells a failure from an empty document, which opens successfully with no bytes.
    if (!opened)
        return fail(failureOf(why));
    plain = *opened;
    if (failure)
        *failure = Failure::None;
    return true;
}

} // namespace SealedDocument
