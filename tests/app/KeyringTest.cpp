/*
 * Saves a connection profile with two passwords through the settings, then checks that both come
 * back from the secret store and that no file holds them. The first test only launches: it starts
 * this same program again in a private D-Bus session, with an environment variable marking the
 * child and a filter picking the second test. The second test does the checking and skips itself
 * without that variable, so an ordinary run never reaches the user's keyring.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "platform/SecretStore.h"
#include "app/settings/SettingsLifecycle.h"
#include "utils/IniFile.h"

namespace {
// The throwaway keyring's pass phrase: a fresh one each run, never a known text.
QString unlockPhrase()
{
    return QString::number(QRandomGenerator::system()->generate64(), 36) + QString::number(QRandomGenerator::system()->generate64(), 36);
}
} // namespace

// The real Secret Service: the parent test runs the child test in a private session bus with
// a private, unlocked gnome-keyring, so the user's own keyring is never touched.
TEST(Keyring, ConnectionPasswordsLiveInTheDesktopSecretStore)
{
    const QString runSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (runSession.isEmpty() || daemon.isEmpty())
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon missing";
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    // The runtime folder must belong to its user alone (mode 0700), as the XDG rules for
    // XDG_RUNTIME_DIR ask.
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("NORVANE_KEYRING_CHILD"), QStringLiteral("1"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // In the script $1 is the daemon, $2 this program and $3 the pass phrase; the "sh" before them
    // fills $0. printf %s adds no line end, which would become part of the phrase. The tests start
    // only if the unlocking succeeded, and exec makes their exit code the shell's own.
    p.start(
        runSession,
        {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
         QStringLiteral("printf %s \"$3\" | \"$1\" --unlock --components=secrets >/dev/null && exec \"$2\" --gtest_filter=KeyringChild.*"),
         QStringLiteral("sh"), daemon, QCoreApplication::applicationFilePath(), unlockPhrase()});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    // An exit code of 0 is not enough, since a skipped child test gives it too, with "0 tests"
    // passed. A second KeyringChild test would change this line to "2 tests" and fail the check.
    EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << out.toStdString();
}

TEST(KeyringChild, PasswordsRoundTripWithoutTouchingAFile)
{
    if (qEnvironmentVariableIsEmpty("NORVANE_KEYRING_CHILD"))
        GTEST_SKIP() << "runs inside Keyring.ConnectionPasswordsLiveInTheDesktopSecretStore";
    FakeMessages messages;
    TempProgramFolder folder;
    ASSERT_TRUE(KeychainSecretStore().isAvailable());
    QStringList row(22);
    row[0] = QStringLiteral("site");
    row[1] = QStringLiteral("example.org");
    row[4] = QStringLiteral("secretpw");
    row[9] = QStringLiteral("01");
    row[19] = QStringLiteral("proxysecret");
    {
        SettingsLifecycle life;
        life.start();
        life.records().connectionProfiles = {row};
        life.close();
    }
    QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        for (const char* secret : {"secretpw", "proxysecret"}) {
            // Each secret is looked for in three forms: plain bytes, Base64 of the whole word, and
            // UTF-16, where "secretpw" takes 16 bytes.
            EXPECT_FALSE(b.contains(secret)) << f.fileName().toStdString();
            EXPECT_FALSE(b.contains(QString::fromLatin1(secret).toUtf8().toBase64())) << f.fileName().toStdString();
            const QString s = QString::fromLatin1(secret);
            EXPECT_FALSE(b.contains(QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2))) << f.fileName().toStdString();
        }
    }
    const IniFile profiles(folder.file(QStringLiteral("Data/connections.ini")));
    EXPECT_EQ(profiles.readString(QStringLiteral("Remote Connections"), QStringLiteral("Name0")), QStringLiteral("site"));
    // The name read above proves the profile was written, so the absent password key is not just a
    // missing file.
    EXPECT_FALSE(profiles.hasKey(QStringLiteral("Remote Connections"), QStringLiteral("Pass0")));
    {
        // A second life cycle starts from what was stored, not from the records set above.
        SettingsLifecycle life;
        life.start();
        ASSERT_EQ(life.records().connectionProfiles.size(), 1);
        EXPECT_EQ(life.records().connectionProfiles[0][4], QStringLiteral("secretpw"));
        EXPECT_EQ(life.records().connectionProfiles[0][19], QStringLiteral("proxysecret"));
    }
    for (const auto& m : messages.shown)
        ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
}
