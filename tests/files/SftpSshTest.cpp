// The SFTP client over a real SSH session: OpenSSH's sshd on 127.0.0.1, its host key checked
// against the known-hosts file, password and key logins.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "SshServerFixture.h"
#include "TestFiles.h"
#include "files/remote/SftpClient.h"
#include "platform/SshSubsystemChannel.h"

namespace {

// Gives the same answer to every question and keeps the keys it was asked about, so a test can
// check both what was asked and how often.
class ScriptedApprover : public HostKeyApprover
{
public:
    explicit ScriptedApprover(bool answer) : answer(answer) {}
    bool acceptUnknownHostKey(const HostKeyFacts& key) override
    {
        asked.push_back(key);
        return answer;
    }
    bool answer;
    std::vector<HostKeyFacts> asked;
};

// Sockets this process holds open.
int openSockets()
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // The System filter is needed because the links of sockets point to no real file, and QDir
    // leaves such entries out otherwise.
    for (const QString& name : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        // readlink() writes no terminating zero. The zero-filled buffer and the length one short
        // of its size make sure that there is one.
        char target[256] = {};
        if (::readlink(QFile::encodeName(fds.filePath(name)).constData(), target, sizeof target - 1) > 0
            && QByteArray(target).startsWith("socket:"))
            ++count;
    }
    return count;
}

// Every test gets a known-hosts path in its own temporary folder. No file exists there at first,
// so the server's key is unknown on the first connection.
class SftpOverSshTest : public SshServerFixture
{
protected:
    void SetUp() override
    {
        SshServerFixture::SetUp();
        // Without a running server there is no login to ask for.
        if (stopped())
            return;
        login = server->login(data.filePath(QStringLiteral("Data/known_hosts")));
    }

    QTemporaryDir data;
    SshLogin login;
    std::atomic_bool closing{false};
};

TEST_F(SftpOverSshTest, PasswordLoginStartsHomeAndKeepsTimesOfADownload)
{
    ScriptedApprover approver(true);
    SftpClient client(&closing);
    client.connect(login, approver);
    EXPECT_EQ(client.currentDir(), SshTestServer::userHome());
    // Exactly one question, and ASSERT because the next lines read its entry.
    ASSERT_EQ(approver.asked.size(), 1u);
    EXPECT_TRUE(approver.asked[0].fingerprint.startsWith(QLatin1String("SHA256:")));
    EXPECT_EQ(approver.asked[0].keyType, QStringLiteral("ssh-ed25519"));
    // The recorded line has the known-hosts form for a port other than the default: the host in
    // brackets, then the port, the key type and the key.
    EXPECT_TRUE(
        readFileBytes(login.knownHostsFile).startsWith(QByteArray("[127.0.0.1]:") + QByteArray::number(server->port()) + " ssh-ed25519 "));

    // The process id in the name keeps parallel runs apart. The folder lies on this machine, so
    // the checks below can look at its files directly.
    const QString folder = server->makeUserFolder(QStringLiteral("keep-times-%1").arg(QCoreApplication::applicationPid()));
    QTemporaryDir local;
    const QString source = writeFileBytes(local.filePath(QStringLiteral("page.html")), garbageBytes(300000, 2));
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1600000000);
    {
        QFile file(source);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(old, QFileDevice::FileModificationTime);
    }
    SftpClient::UploadOptions up;
    up.keepTimes = true;
    client.putFile(source, folder, up);
    const QString back = local.filePath(QStringLiteral("back.html"));
    SftpClient::DownloadOptions down;
    down.keepTimes = true;
    client.getFile(folder, QStringLiteral("page.html"), back, down);
    EXPECT_EQ(readFileBytes(back), readFileBytes(source));
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/page.html")).lastModified(), old);
    EXPECT_EQ(QFileInfo(back).lastModified(), old);
    // The uploaded file belongs to the owner of the home folder, which shows that it was written
    // by the account that logged in.
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/page.html")).ownerId(), QFileInfo(SshTestServer::userHome()).ownerId());
    client.disconnect();

    // The key is on record now: the next connection asks nothing.
    client.connect(login, approver);
    // Still the one question from the first connection.
    EXPECT_EQ(approver.asked.size(), 1u);
    EXPECT_EQ(client.listDir(folder).size(), 3u); // ".", ".." and the file
    QDir(folder).removeRecursively();
}

TEST_F(SftpOverSshTest, AnUnknownKeyRefusedByTheUserEndsTheConnection)
{
    ScriptedApprover approver(false);
    SftpClient client(&closing);
    try {
        client.connect(login, approver);
        ADD_FAILURE() << "connected without the user's consent";
    } catch (const RemoteError& error) {
        // The refusal has a kind of its own, apart from a changed key or a failed login, and the
        // message names the fingerprint that was turned down.
        EXPECT_EQ(error.kind(), RemoteError::Kind::HostKeyRejected);
        EXPECT_TRUE(error.message().contains(approver.asked.at(0).fingerprint));
    }
    EXPECT_FALSE(client.isConnected());
    // A key that the user refused must not be recorded, or the next connection would accept it
    // without asking.
    EXPECT_FALSE(QFile::exists(login.knownHostsFile));
}

TEST_F(SftpOverSshTest, AChangedHostKeyIsRefusedBeforeTheLogin)
{
    ScriptedApprover approver(true);
    {
        // The first connection puts the key on record, and the block ends it before the server is
        // restarted.
        SftpClient client(&closing);
        client.connect(login, approver);
    }
    const QByteArray recorded = readFileBytes(login.knownHostsFile);
    // The new key takes effect with the restart, so the order matters.
    server->newHostKey();
    server->restart();
    ASSERT_TRUE(server->running());
    // A wrong password shows that the password never reached the server: the refusal is about the key.
    login.password = QStringLiteral("not the password");
    SftpClient client(&closing);
    try {
        client.connect(login, approver);
        ADD_FAILURE() << "connected to a server whose key changed";
    } catch (const RemoteError& error) {
        EXPECT_EQ(error.kind(), RemoteError::Kind::HostKeyChanged);
        EXPECT_TRUE(error.message().contains(QStringLiteral("megváltozott")));
        EXPECT_TRUE(error.message().contains(login.knownHostsFile));
    }
    EXPECT_EQ(approver.asked.size(), 1u); // never asked about the new key
    // The record keeps the old key, so a later attempt is refused as well.
    EXPECT_EQ(readFileBytes(login.knownHostsFile), recorded);
}

TEST_F(SftpOverSshTest, AWrongPasswordIsRefusedAndLeavesNoConnection)
{
    ScriptedApprover approver(true);
    // Counted before the client exists, as the number to return to.
    const int before = openSockets();
    login.password = QStringLiteral("wrong");
    SftpClient client(&closing);
    try {
        client.connect(login, approver);
        ADD_FAILURE() << "logged in with a wrong password";
    } catch (const RemoteError& error) {
        EXPECT_EQ(error.kind(), RemoteError::Kind::LoginRefused);
        // The message may end up on screen or in a log, so it must not repeat the password.
        EXPECT_FALSE(error.message().contains(QStringLiteral("wrong")));
    }
    // The client is still alive here, so the failed connect itself must have closed the socket,
    // not the destructor.
    EXPECT_EQ(openSockets(), before);
}

TEST_F(SftpOverSshTest, AnUploadRemovesThePartsThatCutUploadsLeftInItsFolderAndNothingElse)
{
    ScriptedApprover approver(true);
    SftpClient client(&closing);
    client.connect(login, approver);
    const QString folder = server->makeUserFolder(QStringLiteral("parts-%1").arg(QCoreApplication::applicationPid()));
    // Parts that uploads cut off an hour ago (of this file and of another); a part written to
    // after this upload began (another upload under way); names of other shapes, and a folder.
    const QStringList stale{QStringLiteral(".page.html.0123abcd.part"), QStringLiteral(".other.txt.deadbeef.part")};
    // Each name misses one condition of a stale part: the first is too new, the next has no hex
    // digits, then come no leading dot, capital digits, only three digits, an ordinary file, and a
    // folder with a matching name.
    const QStringList kept{QStringLiteral(".busy.txt.89abcdef.part"), QStringLiteral(".page.html.part"),
                           QStringLiteral("page.html.0123abcd.part"), QStringLiteral(".page.html.0123ABCD.part"),
                           QStringLiteral(".page.html.123.part"),     QStringLiteral("notes.txt"),
                           QStringLiteral(".d.01234567.part")};
    // The files with other shapes are made an hour old as well, so only their names can save them.
    // The busy part is dated an hour ahead, which makes it newer than the start of the upload.
    shell(QStringLiteral("cd \"$1\" && touch -d '-1 hour' .page.html.0123abcd.part .other.txt.deadbeef.part .page.html.part "
                         "page.html.0123abcd.part .page.html.0123ABCD.part .page.html.123.part notes.txt && mkdir .d.01234567.part "
                         "&& touch -d '-1 hour' .d.01234567.part && touch -d '+1 hour' .busy.txt.89abcdef.part && chown -R nrvtest: ."),
          {folder});
    // Without this check, a file that the shell command failed to create would later pass as
    // removed.
    for (const QString& name : stale + kept)
        ASSERT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + name)) << name.toStdString();

    QTemporaryDir local;
    const QString source = writeFileBytes(local.filePath(QStringLiteral("page.html")), "<p>new</p>");
    // An ordinary upload does the cleaning up, with no option set. It also removes the part of
    // other.txt, a file it does not send.
    client.putFile(source, folder, {});
    EXPECT_EQ(readFileBytes(folder + QStringLiteral("/page.html")), QByteArray("<p>new</p>"));
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + name)) << name.toStdString();
    QDir(folder).removeRecursively();
}

TEST_F(SftpOverSshTest, AKeyLoginNeedsNoPassword)
{
    ScriptedApprover approver(true);
    // With the password cleared, only the key file can get the client in.
    login.password.clear();
    login.identityFile = server->clientKey();
    SftpClient client(&closing);
    client.connect(login, approver);
    EXPECT_EQ(client.currentFolder(), SshTestServer::userHome());
}

} // namespace
