/*
 * Writes connection profiles to an INI file, reads them back and checks where their passwords end
 * up. A profile is a row of strings addressed by column, and its options column decides whether
 * passwords are kept. Kept passwords go to the secret store when it is available and otherwise
 * into the file in scrambled form. The fixture gives each test a fresh folder and store, and
 * reading is done with the same store and keys as writing.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeSecretStore.h"
#include "files/ConnectionProfiles.h"
#include "utils/IniFile.h"
#include "utils/Scramble.h"

namespace {
// Columns not set here stay empty, which lets a test see that empty fields are left out of the
// file. In the options used by these tests the second character governs the passwords: "01" keeps
// them, while "0", "00" and "10" do not.
QStringList profile(const QString& name, const QString& opt, const QString& pass = QStringLiteral("secretpw"),
                    const QString& prxPass = QStringLiteral("proxypw"))
{
    QStringList r(ConnectionProfiles::kColumns);
    r[0] = name;
    r[1] = QStringLiteral("example.org");
    r[2] = QStringLiteral("0");
    r[3] = QStringLiteral("user");
    r[4] = pass;
    r[9] = opt;
    r[15] = QStringLiteral("1");
    r[19] = prxPass;
    return r;
}

// The bytes are decoded first because the file may be UTF-16, where a search for the plain 8-bit
// text would find nothing even if it were there.
bool fileHolds(const QString& path, const QString& text)
{
    return IniFile::decode(readFileBytes(path)).contains(text);
}

struct ProfilesFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString path;
    FakeSecretStore store;
    ProfileKeys keys = ProfileKeys::builtin();
    // The Data folder does not exist at this point, so a test that starts with a write also relies
    // on the folder being created.
    void SetUp() override { path = dir.filePath(QStringLiteral("Data/connections.ini")); }
};
} // namespace

TEST_F(ProfilesFixture, RecordsRunWithoutGapsAndFieldsFollowTheirConditions)
{
    // The row of 22 empty columns is dropped and the numbering closes up: "two" is at index 2 here
    // but is stored as Name1.
    const QVector<QStringList> rows{profile("one", "0"), QStringList(22), profile("two", "10")};
    ASSERT_TRUE(ConnectionProfiles::write(path, rows, &store, keys).ok);
    const IniFile ini(path);
    const QString sec = ConnectionProfiles::section();
    EXPECT_EQ(ini.readString(sec, QStringLiteral("Name0")), QStringLiteral("one"));
    EXPECT_EQ(ini.readString(sec, QStringLiteral("Name1")), QStringLiteral("two"));
    EXPECT_FALSE(ini.hasKey(sec, QStringLiteral("Name2")));
    EXPECT_FALSE(ini.hasKey(sec, QStringLiteral("Port0"))); // empty: not stored
    EXPECT_TRUE(ini.hasKey(sec, QStringLiteral("URL0")));   // always stored
    EXPECT_FALSE(ini.hasKey(sec, QStringLiteral("Pass0"))); // options "0" and "10" store no password
    EXPECT_FALSE(ini.hasKey(sec, QStringLiteral("PrxPass1")));
    EXPECT_TRUE(store.secrets.isEmpty());
    // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else, so a zero result
    // means that the owner alone has access.
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);

    const auto back = ConnectionProfiles::read(path, &store, keys);
    ASSERT_EQ(back.rows.size(), 2);
    EXPECT_TRUE(back.rows[0][4].isEmpty());
    EXPECT_EQ(back.rows[1][15], QStringLiteral("1")); // AsciiTransfer
    EXPECT_TRUE(back.rows[1][5].isEmpty());
}

TEST_F(ProfilesFixture, StoredPasswordsGoToTheSecretStoreNotTheFile)
{
    ASSERT_TRUE(ConnectionProfiles::write(path, {profile("site", "01")}, &store, keys).ok);
    EXPECT_FALSE(fileHolds(path, QStringLiteral("secretpw")));
    EXPECT_FALSE(fileHolds(path, QStringLiteral("Pass0")));
    EXPECT_EQ(store.secrets.value(ConnectionProfiles::secretKey("site", "Pass")), QStringLiteral("secretpw"));

    const auto back = ConnectionProfiles::read(path, &store, keys);
    ASSERT_EQ(back.rows.size(), 1);
    EXPECT_EQ(back.rows[0][4], QStringLiteral("secretpw"));
    EXPECT_EQ(back.rows[0][19], QStringLiteral("proxypw"));
    EXPECT_FALSE(back.hadFilePasswords);

    // A profile that no longer stores its passwords, and one that is gone, leave nothing behind.
    ConnectionProfiles::write(path, {profile("site", "00")}, &store, keys, {"site", "old"});
    // The last argument of the write names profiles whose secrets may have to go: "site" still has
    // a row but its options are now "00", while "old" has no row at all.
    EXPECT_TRUE(store.secrets.isEmpty());
}

TEST_F(ProfilesFixture, WithoutASecretStorePasswordsStayScrambledInAPrivateFile)
{
    store.available = false;
    const QString pw = QStringLiteral("jelszó€"); // not all of it fits the 8-bit page
    const auto res = ConnectionProfiles::write(path, {profile("site", "01", pw)}, &store, keys);
    ASSERT_TRUE(res.ok);
    EXPECT_TRUE(res.usedFallback);
    EXPECT_FALSE(fileHolds(path, pw));
    EXPECT_TRUE(fileHolds(path, QStringLiteral("Pass0=")));
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
    const auto back = ConnectionProfiles::read(path, &store, keys);
    EXPECT_EQ(back.rows[0][4], pw);
    // Tells the caller that passwords came out of the file; after a read served by the store the
    // same flag is false.
    EXPECT_TRUE(back.hadFilePasswords);
}

TEST_F(ProfilesFixture, OldFilesAreStillReadAndMoveToTheStore)
{
    // A file of the old scheme: 8-bit text scrambled under the fixed keys.
    const QString old = QStringLiteral("[Remote Connections]\r\nName0=legacy\r\nHost0=h\r\nFTP0=1\r\nUser0=u\r\nPass0=")
        + ConnectionProfiles::scramblePassword(QStringLiteral("régi"), keys.pass) + QStringLiteral("\r\nOpt0=01\r\n");
    // The file is written by hand, so its folder has to be made here first.
    QDir().mkpath(dir.filePath(QStringLiteral("Data")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(IniFile::encodeUtf16(old));
    f.close();

    auto back = ConnectionProfiles::read(path, &store, keys);
    ASSERT_EQ(back.rows.size(), 1);
    EXPECT_EQ(back.rows[0][4], QStringLiteral("régi"));
    EXPECT_TRUE(back.hadFilePasswords);
    // Writing back the rows just read, with the store available, is what takes the password out of
    // the file.
    ConnectionProfiles::write(path, back.rows, &store, keys);
    EXPECT_FALSE(fileHolds(path, QStringLiteral("Pass0")));
    EXPECT_EQ(ConnectionProfiles::read(path, &store, keys).rows[0][4], QStringLiteral("régi"));

    // Bytes of the 8-bit page scrambled by an old writer read back too.
    int ok = 1;
    // The byte E9 is "é" in the 8-bit page. fromLatin1 maps every scrambled byte to the character
    // of the same value, so no byte is lost on the way into a string.
    const QString legacy = QString::fromLatin1(scrambleWithKey(QByteArray("r\xE9gi"), keys.pass, 0, QByteArray(), ok));
    EXPECT_EQ(ConnectionProfiles::unscramblePassword(legacy, keys.pass), QStringLiteral("régi"));
}

TEST_F(ProfilesFixture, DeletingEveryProfileEmptiesTheSection)
{
    ConnectionProfiles::write(path, {profile("a", "0"), profile("b", "0")}, &store, keys);
    // One all-empty row counts as no profile, so the records of the two earlier ones have to
    // vanish and not linger as Name0 and Name1.
    ConnectionProfiles::write(path, {QStringList(22)}, &store, keys);
    EXPECT_TRUE(ConnectionProfiles::read(path, &store, keys).rows.isEmpty());
    // No profiles and no file: nothing is created.
    const QString none = dir.filePath(QStringLiteral("none.ini"));
    ConnectionProfiles::write(none, {}, &store, keys);
    EXPECT_FALSE(QFile::exists(none));
}
