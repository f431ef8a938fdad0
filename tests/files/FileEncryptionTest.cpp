// Encrypting a file into another and back under a passphrase.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "TestSupport.h"
#include "files/encryption/FileEncryption.h"

using namespace FileEncryption;

namespace {

// Sends files through encryption and back in a temporary folder and compares the bytes. The
// functions return an error text, so an empty string means success and the refusals are checked as
// not empty. decryptFile() reads both formats: the sealed one made by encryptFile(), and the older
// one made by scrambleFile(), whose passphrase is a number.
TEST(FileEncryption, RoundTripAndAWrongPassphraseWritesNothing)
{
    FakeSettings settings;
    QTemporaryDir dir;
    QByteArray bytes("<p>titok</p>\n");
    // A zero byte and a byte that is not valid UTF-8 make the round trip fail if the content is
    // ever handled as text or as a C string; the length 5 counts the two bytes of the accented
    // letter, two plain letters and the last byte.
    bytes.append('\0').append("\xC3\xA1rv\xFF", 5);
    const QString plain = writeFileBytes(dir.filePath(QStringLiteral("page.html")), bytes);
    const QString sealed = dir.filePath(QStringLiteral("page_encrypt.html"));
    const QString opened = dir.filePath(QStringLiteral("page_decrypt.html"));

    ASSERT_EQ(encryptFile(plain, sealed, QStringLiteral("hosszú jelszó")), QString());
    EXPECT_FALSE(readFileBytes(sealed).contains("titok"));
    ASSERT_EQ(decryptFile(sealed, opened, QStringLiteral("hosszú jelszó")), QString());
    EXPECT_EQ(readFileBytes(opened), bytes);

    // A wrong passphrase and a changed byte are refused and leave no result behind.
    QFile::remove(opened);
    // Only the accent on the last letter differs, so a near miss must be refused as well.
    EXPECT_FALSE(decryptFile(sealed, opened, QStringLiteral("hosszú jelszo")).isEmpty());
    EXPECT_FALSE(QFile::exists(opened));
    QByteArray damaged = readFileBytes(sealed);
    // Flipping one bit keeps the size the same, so the change can be noticed only from the
    // content.
    damaged[damaged.size() - 3] = char(damaged.at(damaged.size() - 3) ^ 1);
    const QString changed = writeFileBytes(dir.filePath(QStringLiteral("changed.bin")), damaged);
    EXPECT_FALSE(decryptFile(changed, opened, QStringLiteral("hosszú jelszó")).isEmpty());
    EXPECT_FALSE(QFile::exists(opened));

    // A plain file is not sealed: a passphrase that is no number does not open it as an old one.
    EXPECT_FALSE(decryptFile(plain, opened, QStringLiteral("hosszú jelszó")).isEmpty());
    EXPECT_FALSE(QFile::exists(opened));
    // Seven digits are refused for sealing, though scrambleFile() below accepts five: the two
    // formats set different demands on the passphrase.
    EXPECT_FALSE(encryptFile(plain, sealed, QStringLiteral("1234567")).isEmpty());
    EXPECT_EQ(readFileBytes(plain), bytes);
}

TEST(FileEncryption, TheResultMayBeTheSourceItself)
{
    FakeSettings settings;
    QTemporaryDir dir;
    const QByteArray bytes("<p>\xC5\x91</p>\n");
    const QString file = writeFileBytes(dir.filePath(QStringLiteral("page.html")), bytes);

    // With one path for both, the source has to be read before the result replaces it.
    ASSERT_EQ(encryptFile(file, file, QStringLiteral("hosszú jelszó")), QString());
    // Kept to prove that the failed decryption below leaves the sealed bytes exactly as they are.
    const QByteArray sealed = readFileBytes(file);
    EXPECT_TRUE(isSealedFile(file));
    // A wrong passphrase leaves the file as it was.
    EXPECT_FALSE(decryptFile(file, file, QStringLiteral("rossz jelszó")).isEmpty());
    EXPECT_EQ(readFileBytes(file), sealed);
    ASSERT_EQ(decryptFile(file, file, QStringLiteral("hosszú jelszó")), QString());
    EXPECT_EQ(readFileBytes(file), bytes);
}

TEST(FileEncryption, OldFormatIsWrittenOnRequestAndRead)
{
    FakeSettings settings;
    QTemporaryDir dir;
    const QByteArray bytes("Régi formátum\r\n");
    const QString plain = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), bytes);
    const QString scrambled = dir.filePath(QStringLiteral("a_encrypt.txt"));
    const QString opened = dir.filePath(QStringLiteral("a_decrypt.txt"));

    ASSERT_EQ(scrambleFile(plain, scrambled, QStringLiteral("98765")), QString());
    EXPECT_NE(readFileBytes(scrambled), bytes);
    EXPECT_FALSE(isSealedFile(scrambled));
    // The file does not count as sealed, so it is read as the old format, with the digits as its
    // number.
    ASSERT_EQ(decryptFile(scrambled, opened, QStringLiteral("98765")), QString());
    EXPECT_EQ(readFileBytes(opened), bytes);
    EXPECT_FALSE(scrambleFile(plain, scrambled, QStringLiteral("x")).isEmpty());

    // An empty file stays empty.
    const QString empty = writeFileBytes(dir.filePath(QStringLiteral("empty.txt")), QByteArray());
    ASSERT_EQ(scrambleFile(empty, empty, QStringLiteral("123")), QString());
    EXPECT_TRUE(readFileBytes(empty).isEmpty());
}

TEST(FileEncryption, ProposedResultNamesAndRandomPassphrases)
{
    // The suffix goes before the last dot of the file name: a.tar.gz gives a.tar_encrypt.gz. A dot
    // in the folder's name or at the start of the file name does not count, and without autoName
    // the source path comes back unchanged.
    const struct
    {
        const char* source;
        bool decrypt, autoName;
        const char* result;
    } cases[] = {
        {"/d/page.txt", false, true, "/d/page_encrypt.txt"},   {"/d/page.txt", true, true, "/d/page_decrypt.txt"},
        {"/d/page.txt", true, false, "/d/page.txt"},           {"/d/noext", false, true, "/d/noext_encrypt"},
        {"/d.x/.hidden", false, true, "/d.x/.hidden_encrypt"}, {"/d/a.tar.gz", false, true, "/d/a.tar_encrypt.gz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultName(QString::fromUtf8(c.source), c.decrypt, c.autoName), QString::fromUtf8(c.result)) << c.source;

    const QString a = randomPassphrase(), b = randomPassphrase();
    EXPECT_EQ(a.size(), 20);
    EXPECT_NE(a, b);
    // Ties the length of 20 to the minimum, so that a proposed passphrase stays long enough if
    // that limit is raised.
    EXPECT_GE(a.size(), kMinimumPassphrase);
}

} // namespace
