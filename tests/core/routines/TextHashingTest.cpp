/*
 * Checks hashing that may have to ask the user for a value, and the Base64 form of a file with its
 * status messages. The prompt is a callback, so the first test can answer, refuse and count the
 * questions without a dialog.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/routines/TextHashing.h"

TEST(TextHashing, AsksForTheRightField)
{
    QString answer = QStringLiteral("Jefe");
    bool accept = true;
    QStringList prompts;
    // The lambda holds references: changing answer or accept between calls changes what the next
    // question gets.
    const HashPrompt prompt = [&](const QString&, const QString& question, bool& ok) {
        prompts << question;
        ok = accept;
        return answer;
    };
    EXPECT_EQ(hashTextAsking(QStringLiteral("what do ya want for nothing?"), QStringLiteral("HMAC_MD5"), prompt).toHex(),
              "750c783e6ab0b503eaa86e310a5db738");
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0], nrv::texts().word(146) + QStringLiteral(" (HMAC_MD5)")); // the key

    answer = QStringLiteral("7");
    // The text is repeated and cut to the length given: abc at length 7 is abcabca, which is then
    // hashed as plain MD5.
    EXPECT_EQ(hashTextAsking(QStringLiteral("abc"), QStringLiteral("MD5LongHash"), prompt),
              QCryptographicHash::hash("abcabca", QCryptographicHash::Md5));
    EXPECT_EQ(prompts.last(), nrv::texts().word(145) + QStringLiteral(" (MD5LongHash)")); // the length

    EXPECT_EQ(hashTextAsking(QStringLiteral("abc"), QStringLiteral("MD5"), prompt).toHex(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(hashTextAsking(QString(), QStringLiteral("HMAC_MD5"), prompt).isEmpty());
    EXPECT_EQ(prompts.size(), 2); // neither asks
    accept = false;
    // Refusing the question gives an empty result, not a hash with an empty key.
    EXPECT_TRUE(hashTextAsking(QStringLiteral("abc"), QStringLiteral("HMAC_MD5"), prompt).isEmpty());
}

TEST(TextHashing, Base64ShowsItsStatus)
{
    FakeMessages m;
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("f")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 57 bytes fill one Base64 line of 76 characters; the 58th byte goes to a second line as QQ==.
    f.write(QByteArray(58, 'A'));
    f.close();
    const QString line = QString::fromLatin1(QByteArray(57, 'A').toBase64());
    EXPECT_EQ(fileToBase64WithStatus(f.fileName()), line + QStringLiteral("\r\nQQ=="));
    ASSERT_EQ(m.shown.size(), 2);
    EXPECT_EQ(m.shown[0].text, nrv::texts().general(308) + QStringLiteral("..."));
    // The empty message is what clears the status after the work.
    EXPECT_EQ(m.shown[1].text, QString());
    QString error;
    EXPECT_EQ(fileToBase64WithStatus(dir.filePath(QStringLiteral("missing")), &error), QString());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(m.shown.size(), 4); // the status clears on failure too
}
