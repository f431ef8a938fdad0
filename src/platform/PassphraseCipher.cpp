#include "platform/PassphraseCipher.h"

#include <sodium.h>

namespace PassphraseCipher {

namespace {
bool ready()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// The derived key lives only here and is wiped when it goes.
class DerivedKey
{
public:
    DerivedKey(const QByteArray& passphrase, const QByteArray& salt, const Cost& cost)
    {
        m_ok = ready() && salt.size() == kSaltBytes
            && crypto_pwhash(m_key, sizeof m_key, passphrase.constData(), quint64(passphrase.size()),
                             reinterpret_cast<const unsigned char*>(salt.constData()), cost.operations, size_t(cost.memoryKiB) * 1024,
                             crypto_pwhash_ALG_ARGON2ID13)
                == 0;
    }
    ~DerivedKey() { sodium_memzero(m_key, sizeof m_key); }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;
    bool ok() const { return m_ok; }
    const unsigned char* bytes() const { return m_key; }

private:
    unsigned char m_key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES] = {};
    bool m_ok = false;
};

const unsigned char* u(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}
} // namespace

static_assert(kSaltBytes == crypto_pwhash_argon2id_SALTBYTES);
static_assert(kNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);

Cost standardCost()
{
    return {quint32(crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE), quint32(crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE / 1024)};
}

bool isAcceptable(const Cost& cost)
{
    return cost.operations >= crypto_pwhash_argon2id_OPSLIMIT_MIN && cost.operations <= 16 && cost.memoryKiB >= 8
        && cost.memoryKiB <= 1024 * 1024;
}

QByteArray randomBytes(int count)
{
    QByteArray out(count, '\0');
    if (ready())
        randombytes_buf(out.data(), size_t(count));
    return out;
}

QByteArray seal(const QByteArray& plain, const QByteArray& passphrase, const QByteArray& salt, const QByteArray& nonce, const Cost& cost,
                const QByteArray& authenticatedHeader)
{
    if (nonce.size() != kNonceBytes)
        return {};
    const DerivedKey key(passphrase, salt, cost);
    if (!key.ok())
        return {};
    QByteArray out(plain.size() + kTagBytes, '\0');
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(out.data()), &length, u(plain), quint64(plain.size()),
                                               u(authenticatedHeader), quint64(authenticatedHeader.size()), nullptr, u(nonce), key.bytes());
    out.resize(qsizetype(length));
    return out;
}

std::optional<QByteArray> open(const QByteArray& sealed, const QByteArray& passphrase, const QByteArray& salt, const QByteArray& nonce,
                               const Cost& cost, const QByteArray& authenticatedHeader, OpenFailure* failure)
{
    const auto fail = [failure](OpenFailure why) -> std::optional<QByteArray> {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    if (nonce.size() != kNonceBytes || sealed.size() < kTagBytes)
        return fail(OpenFailure::NotAuthentic);
    const DerivedKey key(passphrase, salt, cost);
    if (!key.ok())
        return fail(OpenFailure::NoMemory);
    QByteArray out(sealed.size() - kTagBytes, '\0');
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(out.data()), &length, nullptr, u(sealed),
                                                   quint64(sealed.size()), u(authenticatedHeader), quint64(authenticatedHeader.size()),
                                                   u(nonce), key.bytes())
        != 0)
        return fail(OpenFailure::NotAuthentic);
    out.resize(qsizetype(length));
    if (failure)
        *failure = OpenFailure::None;
    return out;
}

} // namespace PassphraseCipher
