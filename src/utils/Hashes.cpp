/*
 * Computes digests and keyed digests of a text chosen by algorithm name, makes GUIDs, and converts
 * data to Base64 and to and from URL escapes. The name is compared exactly, letter case included,
 * and decides what the extra argument of hashText means: a key, a length or nothing. A caller can
 * ask for that meaning first. Input that cannot be hashed gives an empty array, which differs from
 * every real digest.
 */
#include "utils/Hashes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QUuid>

#include "utils/ColorTexts.h"

namespace {

// Digests the first n bytes of the message repeated without end: "abc" with n = 8 digests
// "abcabcab".
QByteArray longHash(QCryptographicHash::Algorithm algorithm, const QByteArray& message, qint64 n)
{
    QCryptographicHash hash(algorithm);
    if (!message.isEmpty()) { // nothing to repeat: the digest of no bytes
        // Whole copies are fed in blocks of about 64 KB.
        QByteArray block;
        // A message above 65536 bytes divides to 0, and qMax raises that to one copy. For "abc" it
        // is 21845 copies, a block of 65535 bytes.
        const qint64 perBlock = qMax<qint64>(1, 65536 / message.size());
        for (qint64 i = 0; i < perBlock; ++i)
            block += message;
        qint64 left = n;
        while (left >= block.size()) {
            hash.addData(block);
            left -= block.size();
        }
        // The block holds whole copies, so the rest is a prefix of it and the repetition continues
        // without a break.
        hash.addData(QByteArrayView(block).first(left));
    }
    return hash.result();
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Lies outside 0 to 15, so urlDecode can tell a character that is no hexadecimal digit.
    return -1;
}

} // namespace

HashInput hashInputNeeded(const QString& algorithm)
{
    if (algorithm == u"HMAC_MD5" || algorithm == u"HMAC_SHA1")
        return HashInput::Key;
    if (algorithm == u"MD5LongHash" || algorithm == u"SHA1LongHash")
        return HashInput::Length;
    return HashInput::None;
}

QByteArray hashText(const QString& text, const QString& algorithm, const QString& extra)
{
    if (text.isEmpty())
        return QByteArray();
    const QByteArray message = text.toUtf8();
    if (algorithm == u"MD4")
        return QCryptographicHash::hash(message, QCryptographicHash::Md4);
    if (algorithm == u"MD5")
        return QCryptographicHash::hash(message, QCryptographicHash::Md5);
    if (algorithm == u"SHA1")
        return QCryptographicHash::hash(message, QCryptographicHash::Sha1);
    if (algorithm == u"HMAC_MD5" || algorithm == u"HMAC_SHA1") {
        const QString& key = extra;
        // A keyed digest without a key is refused, not computed with an empty one.
        if (key.isEmpty())
            return QByteArray();
        return QMessageAuthenticationCode::hash(message, key.toUtf8(),
                                                algorithm == u"HMAC_MD5" ? QCryptographicHash::Md5 : QCryptographicHash::Sha1);
    }
    if (algorithm == u"MD5LongHash" || algorithm == u"SHA1LongHash") {
        const QString& count = extra;
        qint32 n = 0;
        // A length of 0 is accepted and gives the digest of no bytes; a negative one or a text
        // that is no number gives an empty array.
        if (count.isEmpty() || !parseIntegerText(count, n) || n < 0)
            return QByteArray();
        return longHash(algorithm == u"MD5LongHash" ? QCryptographicHash::Md5 : QCryptographicHash::Sha1, message, n);
    }
    return QByteArray();
}

QString newGuidString()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return QString();
    return id.toString(QUuid::WithBraces).toUpper();
}

QString fileToBase64(const QString& fileName, QString* error)
{
    QFile f(fileName);
    QByteArray data;
    const bool ok = f.open(QIODevice::ReadOnly);
    if (ok)
        data = f.readAll();
    // The second test catches a read that failed after a successful open, so part of a file is
    // never returned as if complete.
    if (!ok || f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return QString();
    }
    QByteArray out;
    // Four characters for three bytes, two for each line break, and a small reserve: 57 bytes
    // reserve 76 + 2 + 8 = 86.
    out.reserve(data.size() * 4 / 3 + data.size() / 57 * 2 + 8);
    // 57 divides by three, so a full line is 76 characters without padding, and "=" can appear
    // only at the very end.
    for (qsizetype i = 0; i < data.size(); i += 57) {
        const qsizetype len = qMin<qsizetype>(57, data.size() - i);
        out += data.mid(i, len).toBase64();
        // Only full lines get a break: 60 bytes give 76 characters, CR LF and four more, while
        // exactly 57 bytes end with CR LF.
        if (len == 57)
            out += "\r\n";
    }
    return QString::fromLatin1(out);
}

QByteArray urlEncode(const QByteArray& text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // A plain char may be negative from 0x80 on, and the shift below would then index outside
        // `hex`.
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            break;
        if (c == ' ')
            out += '+';
        else if (c == '*' || c == '-' || c == '.' || c == '_' || c == '@' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            out += char(c);
        else {
            out += '%';
            // High half first: "/" is 47, which is 2 * 16 + 15, so it becomes "%2F".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

QByteArray urlDecode(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Decoding ends at the first zero byte, as encoding does, and n also bounds the look-ahead for
    // escapes.
    const qsizetype n = text.indexOf('\0') >= 0 ? text.indexOf('\0') : text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text.at(i);
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 1 < n && text.at(i + 1) == '%') {
            // A doubled sign stands for one, so "50%%" becomes "50%"; the extra step skips the
            // second.
            out += '%';
            ++i;
        } else if (c == '%' && i + 2 < n && hexValue(text.at(i + 1)) >= 0 && hexValue(text.at(i + 2)) >= 0) {
            // Both digits were tested above, so -1 cannot enter the sum: "%2F" gives 2 * 16 + 15 =
            // 47, a slash.
            out += char(hexValue(text.at(i + 1)) * 16 + hexValue(text.at(i + 2)));
            i += 2;
        } else {
            out += c; // also a "%" that starts no escape: kept, and decoding goes on
        }
    }
    return out;
}

// Accepts ASCII only. The range "(" to ";" brings in the digits and ()*+,-./:; and the range "?"
// to "[" brings in "@" and the capitals. Spaces, quotes, "<", ">", the backslash and braces are
// left out.
bool isUrlChar(QChar ch)
{
    const char16_t c = ch.unicode();
    return c == u'!' || c == u'#' || c == u'$' || c == u'%' || c == u'&' || (c >= u'(' && c <= u';') || c == u'='
        || (c >= u'?' && c <= u'[') || c == u']' || c == u'_' || (c >= u'a' && c <= u'z') || c == u'~';
}
