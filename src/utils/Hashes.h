#pragma once
// Digests by name, GUID texts, files as Base64, URL coding and numeric character tags.
#include <QByteArray>
#include <QString>
#include <functional>

// The raw digest of the UTF-8 bytes of `text` by algorithm name: "MD4", "MD5", "SHA1",
// "HMAC_MD5", "HMAC_SHA1" (ask for a key), "MD5LongHash", "SHA1LongHash" (ask for a byte
// count). Empty for an empty text, an unknown name, a cancelled prompt or a bad count.
QByteArray HashText(const QString& text, const QString& algorithm);

// How HashText asks for its extra input; the default is InputText. Tests replace it.
using HashPrompt = std::function<QString(const QString& caption, const QString& prompt, bool& ok)>;
void SetHashPrompt(HashPrompt prompt);  // empty restores the default

QString NewGuidString();  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", or "" on failure
// Base64 with CR LF after every 57 input bytes. A file that cannot be read gives "" and
// its reason in `error`.
QString FileToBase64(const QString& fileName, QString* error = nullptr);

QByteArray UrlEncode(const QByteArray& text);
QByteArray UrlDecode(const QByteArray& text);
bool IsUrlChar(QChar c);
// "<#233>" becomes the character of that code point; a tag with no number is dropped.
QString DecodeCharCodeTags(const QString& text);
