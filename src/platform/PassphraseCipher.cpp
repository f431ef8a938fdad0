/*
 * Seals and opens byte arrays with a key derived afresh from the passphrase for each call. Both
 * directions fetch the library, check the sizes, derive the key and only then run the cipher, so a
 * wrong size costs no slow derivation. Salt, nonce, cost and header are not part of the sealed
 * bytes: the caller must keep them and give the same ones to open().
 */
#include "platform/PassphraseCipher.h"

#include <QRandomGenerator>
#include <vector>

#include "platform/SodiumLibrary.h"

namespace PassphraseCipher {

namespace {
// The derived key lives only here and is wiped when it goes.
class DerivedKey
{
public:
    DerivedKey(const SodiumLibrary& sodium, const QByteArray& passphrase, const QByteArray& salt, const Cost& cost) : m_sodium(sodium)
    {
        // The salt's size is tested first because the library reads a fixed number of bytes from
        // the pointer. The memory is widened before it is multiplied into bytes: 65536 KiB becomes
        // 67108864.
        m_ok = salt.size() == kSaltBytes
            && sodium.crypto_pwhash(m_key, sizeof m_key, passphrase.constData(), quint64(passphrase.size()),
                                    reinterpret_cast<const unsigned char*>(salt.constData()), cost.operations,
                                    size_t(cost.memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13)
                == 0;
    }
    ~DerivedKey() { m_sodium.sodium_memzero(m_key, sizeof m_key); }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;
    bool ok() const { return m_ok; }
    const unsigned char* bytes() const { return m_key; }

private:
    const SodiumLibrary& m_sodium;
    unsigned char m_key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES] = {};
    bool m_ok = false;
};

const unsigned char* u(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

// Sets the reason if the caller wants one and returns an empty Result: an empty array for seal(),
// no value for open().
template <typename Result> Result failWith(Failure* failure, Failure why)
{
    if (failure)
        *failure = why;
    return Result();
}
} // namespace

// The header states these sizes as plain numbers; the build stops if they ever differ from
// libsodium's.
static_assert(kSaltBytes == crypto_pwhash_argon2id_SALTBYTES);
static_assert(kNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);

Cost standardCost()
{
    // libsodium gives the memory limit in bytes, Cost holds KiB.
    return {quint32(crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE), quint32(crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE / 1024)};
}

bool isAcceptable(const Cost& cost)
{
    // The range is up to 16 passes and from 8 KiB to 1 GiB. Neither seal() nor open() calls this,
    // so a cost read from a file has to be checked before it is used.
    return cost.operations >= crypto_pwhash_argon2id_OPSLIMIT_MIN && cost.operations <= 16 && cost.memoryKiB >= 8
        && cost.memoryKiB <= 1024 * 1024;
}

QByteArray randomBytes(int count)
{
    // Rounded up to whole 32-bit words: 24 bytes take 6 words, 5 bytes take 2, of which the first
    // 5 bytes are copied.
    std::vector<quint32> words(size_t(count + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), count);
}

QString libraryError()
{
    QString error;
    // Getting the table is what tries to open the library; only the reason is of interest here.
    SodiumLibrary::get(&error);
    return error;
}

QByteArray seal(const QByteArray& plain, const QByteArray& passphrase, const QByteArray& salt, const QByteArray& nonce, const Cost& cost,
                const QByteArray& authenticatedHeader, Failure* failure)
{
    const SodiumLibrary* sodium = SodiumLibrary::get();
    if (!sodium)
        return failWith<QByteArray>(failure, Failure::NoLibrary);
    if (nonce.size() != kNonceBytes)
        return failWith<QByteArray>(failure, Failure::NotAuthentic);
    const DerivedKey key(*sodium, passphrase, salt, cost);
    if (!key.ok())
        return failWith<QByteArray>(failure, Failure::NoMemory);
    // The ciphertext is as long as the plain text and the tag follows it: 100 bytes become 116.
    QByteArray out(plain.size() + kTagBytes, '\0');
    unsigned long long length = 0;
    sodium->crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(out.data()), &length, u(plain),
                                                       quint64(plain.size()), u(authenticatedHeader), quint64(authenticatedHeader.size()),
                                                       nullptr, u(nonce), key.bytes());
    out.resize(qsizetype(length));
    if (failure)
        *failure = Failure::None;
    return out;
}

std::optional<QByteArray> open(const QByteArray& sealed, const QByteArray& passphrase, const QByteArray& salt, const QByteArray& nonce,
                               const Cost& cost, const QByteArray& authenticatedHeader, Failure* failure)
{
    using Opened = std::optional<QByteArray>;
    const SodiumLibrary* sodium = SodiumLibrary::get();
    if (!sodium)
        return failWith<Opened>(failure, Failure::NoLibrary);
    // Sealed data holds at least its tag; this also keeps the size computed below from going
    // negative. Exactly 16 bytes can open to an empty text, which the optional tells apart from a
    // failure.
    if (nonce.size() != kNonceBytes || sealed.size() < kTagBytes)
        return failWith<Opened>(failure, Failure::NotAuthentic);
    const DerivedKey key(*sodium, passphrase, salt, cost);
    if (!key.ok())
        return failWith<Opened>(failure, Failure::NoMemory);
    QByteArray out(sealed.size() - kTagBytes, '\0');
    unsigned long long length = 0;
    // The tag covers the ciphertext and the header. When it does not match, `out` is dropped and
    // the caller gets no bytes.
    if (sodium->crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(out.data()), &length, nullptr, u(sealed),
                                                           quint64(sealed.size()), u(authenticatedHeader),
                                                           quint64(authenticatedHeader.size()), u(nonce), key.bytes())
        != 0)
        return failWith<Opened>(failure, Failure::NotAuthentic);
    out.resize(qsizetype(length));
    if (failure)
        *failure = Failure::None;
    return out;
}

} // namespace PassphraseCipher
