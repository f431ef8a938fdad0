/*
 * Checks digests, Base64, GUID text and URL coding from utils/Hashes. Digests are picked by name
 * and come back as raw bytes, which hex makes readable; they are compared with known values or
 * with QCryptographicHash. Input that cannot be hashed gives an empty result, not an exception.
 * The keyed and long variants take one extra text, a key or a length, and hashInputNeeded tells
 * which.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "utils/Hashes.h"

namespace {
QByteArray hex(const QByteArray& raw)
{
    return raw.toHex();
}
} // namespace

TEST(Hashes, DigestsByName)
{
    EXPECT_EQ(hex(hashText(QStringLiteral("abc"), QStringLiteral("MD5"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(hex(hashText(QStringLiteral("abc"), QStringLiteral("MD4"))), "a448017aaf21d8525fc10ae87aa6729d");
    EXPECT_EQ(hex(hashText(QStringLiteral("abc"), QStringLiteral("SHA1"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // An empty text gives an empty result, not the digest MD5 defines for an empty message.
    EXPECT_TRUE(hashText(QString(), QStringLiteral("MD5")).isEmpty());
    EXPECT_TRUE(hashText(QStringLiteral("abc"), QStringLiteral("md5")).isEmpty()); // names are case-sensitive
    // Non-ASCII text is hashed as its UTF-8 bytes, not as an empty message.
    EXPECT_EQ(hashText(QString::fromUtf8("árvíz"), QStringLiteral("MD5")),
              QCryptographicHash::hash(QString::fromUtf8("árvíz").toUtf8(), QCryptographicHash::Md5));
}

TEST(Hashes, KeyedAndLongDigestsTakeTheirExtraInput)
{
    EXPECT_EQ(hashInputNeeded(QStringLiteral("HMAC_MD5")), HashInput::Key);
    EXPECT_EQ(hashInputNeeded(QStringLiteral("SHA1LongHash")), HashInput::Length);
    EXPECT_EQ(hashInputNeeded(QStringLiteral("MD5")), HashInput::None);
    const QString jefe = QStringLiteral("Jefe"); // RFC 2104 / 2202 test case 2
    EXPECT_EQ(hex(hashText(QStringLiteral("what do ya want for nothing?"), QStringLiteral("HMAC_MD5"), jefe)),
              "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_EQ(hex(hashText(QStringLiteral("what do ya want for nothing?"), QStringLiteral("HMAC_SHA1"), jefe)),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");

    // The text is repeated and cut to the given length before hashing: abc at length 7 is abcabca.
    EXPECT_EQ(hashText(QStringLiteral("abc"), QStringLiteral("MD5LongHash"), QStringLiteral("7")),
              QCryptographicHash::hash("abcabca", QCryptographicHash::Md5));
    QByteArray repeated;
    while (repeated.size() < 200000)
        repeated += "xyz";
    // The length is no multiple of 3: the loop ends at 200001 bytes, and the cut leaves a partial
    // repeat at the end.
    repeated.truncate(200000);
    EXPECT_EQ(hashText(QStringLiteral("xyz"), QStringLiteral("SHA1LongHash"), QStringLiteral("200000")),
              QCryptographicHash::hash(repeated, QCryptographicHash::Sha1));

    // A length that is not a number or is negative is refused, with no fallback to some default.
    EXPECT_TRUE(hashText(QStringLiteral("abc"), QStringLiteral("MD5LongHash"), QStringLiteral("x7")).isEmpty());
    EXPECT_TRUE(hashText(QStringLiteral("abc"), QStringLiteral("MD5LongHash"), QStringLiteral("-1")).isEmpty());
    EXPECT_TRUE(hashText(QStringLiteral("abc"), QStringLiteral("HMAC_MD5")).isEmpty()); // no key
}

TEST(Hashes, GuidAndBase64)
{
    const QString guid = newGuidString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(guid).hasMatch())
        << guid.toStdString();
    EXPECT_NE(guid, newGuidString());

    QTemporaryDir dir;
    // The size is part of the file name, so each call gets its own file. It is closed before
    // encoding, because buffered bytes might not be on disk yet.
    auto encode = [&](int size) {
        QFile f(dir.filePath(QStringLiteral("f%1").arg(size)));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(size, 'A'));
        f.close();
        return fileToBase64(f.fileName());
    };
    // 57 bytes make 57 / 3 * 4 = 76 characters, one full line without padding.
    const QString line = QString::fromLatin1(QByteArray(57, 'A').toBase64());
    ASSERT_EQ(line.size(), 76);
    // A full line gets its line end even when nothing follows, while the short last line of the
    // next case gets none.
    EXPECT_EQ(encode(57), line + QStringLiteral("\r\n"));
    EXPECT_EQ(encode(58), line + QStringLiteral("\r\nQQ=="));
    EXPECT_EQ(encode(0), QString());

    QString error;
    EXPECT_EQ(fileToBase64(dir.filePath(QStringLiteral("missing")), &error), QString());
    // An empty file and a missing one both give an empty text, so the error text is what tells
    // them apart.
    EXPECT_FALSE(error.isEmpty());
}

TEST(Hashes, UrlCoding)
{
    // Digits are escaped as well: 1 becomes %31, while the hyphen stays and the blank turns into a
    // plus.
    EXPECT_EQ(urlEncode("a b-1"), QByteArray("a+b-%31"));
    EXPECT_EQ(urlEncode("\xE9*_.@~"), QByteArray("%E9*_.@%7E"));
    // Encoding stops at the first NUL. The length is given so that the array really holds all
    // three bytes.
    EXPECT_EQ(urlEncode(QByteArray("a\0b", 3)), QByteArray("a"));

    struct Case
    {
        const char* in;
        const char* out;
    };
    // A doubled percent sign decodes to one, and hex digits may be of either case.
    const Case cases[] = {
        {"a+b-%31", "a b-1"}, {"50%%", "50%"},  {"%e9%E9", "\xE9\xE9"}, {"x%4", "x%4"}, // a bad escape is copied and decoding goes on
        {"a%zzb", "a%zzb"},   {"100%", "100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(urlDecode(c.in), QByteArray(c.out)) << c.in;

    // The edges of the ranges are listed, 0 and 9, A and Z, a and z, to catch a bound that is off
    // by one.
    for (QChar c : QStringLiteral("!#$%&()*+,-./09:;=?@AZ[]_az~"))
        EXPECT_TRUE(isUrlChar(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("'<>\\^{|}\" `"))
        EXPECT_FALSE(isUrlChar(c)) << int(c.unicode());
    EXPECT_FALSE(isUrlChar(QChar(0xE9)));
}
