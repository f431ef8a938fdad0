// The keys on record for a server in an OpenSSH known-hosts file, plain and as ssh-keygen -H
// hashes the host names, with the fingerprints ssh-keygen itself shows.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "files/remote/KnownHostsFile.h"

namespace {

// Runs ssh-keygen with the given arguments and returns only what it wrote to standard output,
// after a wait of at most 30 seconds. The exit code is not passed on, so a caller judges the run
// by this text or by the files it leaves.
QByteArray runKeygen(const QStringList& arguments)
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), arguments);
    keygen.waitForFinished(30000);
    return keygen.readAllStandardOutput();
}

} // namespace

TEST(KnownHostsFile, FindsTheKeysOfAHostAndPortPlainAndHashed)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ssh-keygen")).isEmpty())
        GTEST_SKIP() << "ssh-keygen is not installed";
    QTemporaryDir dir;
    QStringList publicKeys;
    QStringList fingerprints;
    for (const QString& name : {QStringLiteral("one"), QStringLiteral("two")}) {
        const QString key = dir.filePath(name);
        runKeygen({QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(),
                   QStringLiteral("-f"), key});
        // A .pub file holds the key type, the key and a comment, split by blanks. Sections 0 to 1
        // keep the first two, so the lines built below end where the test wants them to.
        publicKeys << QString::fromLatin1(readFileBytes(key + QStringLiteral(".pub"))).section(QLatin1Char(' '), 0, 1);
        // The -lf output starts with the bit length, and section 1 behind it is the fingerprint.
        // With the type in front this is the form keysOf returns.
        fingerprints << QStringLiteral("ssh-ed25519 ")
                + QString::fromLatin1(runKeygen({QStringLiteral("-lf"), key + QStringLiteral(".pub")})).section(QLatin1Char(' '), 1, 1);
    }
    const QString plain = dir.filePath(QStringLiteral("known_hosts"));
    // Key one is %1 and key two %2. The port 2222 host has both on ordinary lines and key two on a
    // revoked line as well, which must not add a second copy to the answer.
    writeFileBytes(plain,
                   QStringLiteral("# a comment\n[127.0.0.1]:2222 %1\nexample.org,10.0.0.1 %1\nother.example %2\n"
                                  "@revoked [127.0.0.1]:2222 %2\n\n[127.0.0.1]:2222 %2 second key\n")
                       .arg(publicKeys[0], publicKeys[1])
                       .toUtf8());
    const QString hashed = dir.filePath(QStringLiteral("hashed"));
    QFile::copy(plain, hashed);
    // The -H option rewrites the file in place, so it works on a copy and the plain file stays for
    // the first round of the loop.
    runKeygen({QStringLiteral("-H"), QStringLiteral("-f"), hashed});
    // Without this check a failed hashing run would go unseen, since the second round would then
    // read plain names again.
    ASSERT_FALSE(readFileBytes(hashed).contains("example.org"));

    for (const QString& file : {plain, hashed}) {
        SCOPED_TRACE(file.toStdString());
        // Both keys are expected in the order of their lines in the file.
        EXPECT_EQ(KnownHostsFile::keysOf(file, QStringLiteral("127.0.0.1"), 2222), (QStringList{fingerprints[0], fingerprints[1]}));
        EXPECT_EQ(KnownHostsFile::keysOf(file, QStringLiteral("example.org"), 22), QStringList{fingerprints[0]});
        EXPECT_EQ(KnownHostsFile::keysOf(file, QStringLiteral("10.0.0.1"), 22), QStringList{fingerprints[0]});
        EXPECT_TRUE(KnownHostsFile::keysOf(file, QStringLiteral("127.0.0.1"), 22).isEmpty());
        // A host must match as a whole: "example" is only the start of example.org.
        EXPECT_TRUE(KnownHostsFile::keysOf(file, QStringLiteral("example"), 22).isEmpty());
    }
    EXPECT_TRUE(KnownHostsFile::keysOf(dir.filePath(QStringLiteral("missing")), QStringLiteral("127.0.0.1"), 2222).isEmpty());
}
