#pragma once
// Encrypting a file into a new file under a passphrase, and back. The sealed form is the one of
// encrypted documents: authenticated encryption under a key derived from the passphrase, so a
// wrong passphrase or a changed byte gives no output at all, and the editor opens such a file
// after asking for its passphrase. Nothing here keeps or logs the passphrase.
// Files of the old format (LegacyFileCipher: scrambled under a number, no header) still
// decrypt, and can be written on request; that format hides nothing from a determined reader.
#include <QString>

namespace FileEncryption {
// The shortest passphrase encrypting accepts.
constexpr int kMinimumPassphrase = 8;

// The proposed result: the source's name with the direction ("_encrypt" or "_decrypt", none
// without `autoName`) before its extension.
QString resultName(const QString& source, bool decrypt, bool autoName);
// A passphrase of random letters and digits from the system's random source.
QString randomPassphrase(int length = 20);

// Empty on success, else why not (in the program's words). The source is read whole before the
// result is written, atomically, so the result may be the source itself; a failure leaves no
// result and the source as it was.
QString encryptFile(const QString& source, const QString& result, const QString& passphrase);
// A sealed source opens with the passphrase; any other source counts as one of the old format,
// its key the number in `passphrase`.
QString decryptFile(const QString& source, const QString& result, const QString& passphrase);
// Writes the old format under the number `key`.
QString scrambleFile(const QString& source, const QString& result, const QString& key);
// Whether the file starts as a sealed one (false when it cannot be read).
bool isSealedFile(const QString& path);
} // namespace FileEncryption
