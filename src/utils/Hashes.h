#pragma once
// Digests by name, GUID texts, files as Base64, URL coding and numeric character tags.
#include <QByteArray>
#include <QString>

// The extra input an algorithm takes: the key of "HMAC_MD5" and "HMAC_SHA1", the byte count
// of "MD5LongHash" and "SHA1LongHash".
enum class HashInput { None, Key, Length };
HashInput hashInputNeeded(const QString& algorithm);
// The raw digest of the UTF-8 bytes of `text` by algorithm name: "MD4", "MD5", "SHA1", and the
// four above with their extra input. Empty for an empty text, an unknown name, or an empty or
// bad extra input where one is needed.
QByteArray hashText(const QString& text, const QString& algorithm, const QString& extra = {});

QString newGuidString(); // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", or "" on failure
// Base64 with CR LF after every 57 input bytes. A file that cannot be read gives "" and
// its reason in `error`.
QString fileToBase64(const QString& fileName, QString* error = nullptr);

QByteArray urlEncode(const QByteArray& text);
QByteArray urlDecode(const QByteArray& text);
// A character that may stand in an address, percent escapes included.
bool isUrlChar(QChar c);
