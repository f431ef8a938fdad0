#pragma once
// Authenticated encryption under a passphrase, over libsodium: the key is derived from the
// passphrase and a random salt with Argon2id, the data sealed with XChaCha20-Poly1305, which
// also authenticates the caller's header bytes. A wrong passphrase and any changed byte give
// the same answer: the data does not open. The library is opened with the first seal or open.
#include <QByteArray>
#include <QString>
#include <optional>

namespace PassphraseCipher {
constexpr int kSaltBytes = 16;
constexpr int kNonceBytes = 24;
constexpr int kTagBytes = 16;

// The work of the key derivation; stored with the data so that it can grow later.
struct Cost
{
    quint32 operations = 0;
    quint32 memoryKiB = 0;
};
// Argon2id's interactive cost (2 passes over 64 MiB): a fraction of a second per save.
Cost standardCost();
// What a file may ask for without starving the machine.
bool isAcceptable(const Cost& cost);

// From the system's cryptographic random source; needs no library.
QByteArray randomBytes(int count);

// Empty when the library opens; else why not, a sentence for the user.
QString libraryError();

// NoLibrary: the library cannot be opened (libraryError() says why).
enum class Failure { None, NotAuthentic, NoMemory, NoLibrary };
// The sealed bytes (ciphertext and tag) of `plain`; empty, with the reason, when the key
// derivation fails (no memory for it) or there is no library.
QByteArray seal(const QByteArray& plain, const QByteArray& passphrase, const QByteArray& salt, const QByteArray& nonce, const Cost& cost,
                const QByteArray& authenticatedHeader, Failure* failure = nullptr);
// The plain bytes, or nothing with the reason.
std::optional<QByteArray> open(const QByteArray& sealed, const QByteArray& passphrase, const QByteArray& salt, const QByteArray& nonce,
                               const Cost& cost, const QByteArray& authenticatedHeader, Failure* failure = nullptr);
} // namespace PassphraseCipher
