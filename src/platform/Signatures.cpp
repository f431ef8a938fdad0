/*
 * Makes and checks detached Ed25519 signatures through libsodium. Key and signature lengths are
 * checked before their raw pointers are passed on, because libsodium takes no sizes for them and
 * would read past a short buffer.
 */
#include "platform/Signatures.h"

#include "platform/SodiumLibrary.h"

namespace {
// Borrows the array's bytes: the pointer holds only while the array lives unchanged.
const unsigned char* u(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}
} // namespace

namespace Signatures {

bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey, QString* libraryError)
{
    const SodiumLibrary* sodium = SodiumLibrary::get(libraryError);
    if (!sodium || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return sodium->crypto_sign_verify_detached(u(signature), u(message), size_t(message.size()), u(publicKey)) == 0;
}

KeyPair generateKeyPair()
{
    KeyPair pair;
    const SodiumLibrary* sodium = SodiumLibrary::get();
    if (!sodium)
        return pair;
    // Sized first, as libsodium writes both keys in full through bare pointers.
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    sodium->crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                                reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QByteArray sign(const QByteArray& message, const QByteArray& secretKey)
{
    const SodiumLibrary* sodium = SodiumLibrary::get();
    if (!sodium || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    // The null stands where the signature's length would be returned; for Ed25519 it is always
    // crypto_sign_BYTES.
    sodium->crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, u(message), size_t(message.size()),
                                 u(secretKey));
    return signature;
}

} // namespace Signatures
