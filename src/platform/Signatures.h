#pragma once
// Ed25519 signatures (libsodium, opened with the first check): what a maker signs, the program
// checks before it trusts a downloaded file. Keys and signatures are raw bytes (32-byte public
// key, 64-byte signature).
#include <QByteArray>
#include <QString>

namespace Signatures {
// True only when `signature` is a valid signature of `message` under `publicKey`. False also
// when the library cannot be opened, and then `libraryError` says why in a sentence.
bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey, QString* libraryError = nullptr);

// The signing side, for the maker's tools and the tests: a new key pair and a detached
// signature. Empty results when the library cannot start or the key is malformed.
struct KeyPair
{
    QByteArray publicKey;
    QByteArray secretKey;
};
KeyPair generateKeyPair();
QByteArray sign(const QByteArray& message, const QByteArray& secretKey);
} // namespace Signatures
