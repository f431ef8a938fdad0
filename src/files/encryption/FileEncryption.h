#pragma once
// Encrypting a file into a new file under a passphrase, and back. The sealed form is the one of
// encrypted documents: authenticated encryption under a key derived from the passphrase, so a
// wrong passphrase or a changed byte gives no output at all, and the editor opens such a file
// after asking for its passphrase. Nothing here keeps or logs the passphrase.
#include <QString>

namespace FileEncryption {
// The shortest passphrase encrypting accepts.
constexpr int kMinimumPassphrase = 8;

// The proposed result: the source's name with the direction ("_encrypt" or "_decrypt", none
// without `autoName`) before its extension.
QString resultName(const QString& source, bool decrypt, bool autoName);
// A passphrase of random letters and digits from the system's random source.
QString randomPassphrase(int length = 20);

// Empty on success, else why not (in the program's words). The result is written atomically; a
// result that is the source itself is refused, so a typo in the passphrase never loses a file.
QString encryptFile(const QString& source, const QString& result, const QString& passphrase);
QString decryptFile(const QString& source, const QString& result, const QString& passphrase);
} // namespace FileEncryption
