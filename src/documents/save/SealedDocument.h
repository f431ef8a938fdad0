#pragma once
// The file format of scrambled documents from now on: a magic text, a version, flags, the key
// derivation's cost, salt and nonce, then the document's bytes (as its encoding writes them)
// sealed under a key derived from the user's key. The header is authenticated with the data,
// so a wrong key, a changed byte anywhere and a cut file are all refused. The older scrambling
// (DocumentLoader::unscramble) is still read, never written.
#include <QByteArray>
#include <QString>

namespace SealedDocument {
constexpr char kMagic[] = "NRVSEAL\n"; // 8 bytes
constexpr quint8 kVersion = 1;

// The bytes begin like a sealed document (of any version).
bool isSealed(const QByteArray& bytes);
// Sealed with the program's default key (setting "DocumentDefaultKey"): it opens without asking.
bool usesDefaultKey(const QByteArray& bytes);

// NoLibrary: the cipher's library cannot be opened (PassphraseCipher::libraryError() says why).
enum class Failure { None, WrongKeyOrChanged, Damaged, NewerVersion, NoMemory, NoLibrary };

// The file's bytes; empty only when there is no memory for the key derivation or no cipher
// library, with the reason.
QByteArray seal(const QByteArray& plain, const QString& key, bool defaultKey, Failure* failure = nullptr);

// What can be told without the key: a cut or damaged header, a newer version, no cipher
// library, or None.
Failure check(const QByteArray& bytes);
// The document's bytes back; false with the reason.
bool open(const QByteArray& sealed, const QString& key, QByteArray& plain, Failure* failure = nullptr);
} // namespace SealedDocument
