// A remote connection over SCP and shell commands against OpenSSH's sshd on 127.0.0.1: listing,
// whole transfers with the modification time, folder commands, and names that the shell must
// never read as commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "RemoteTestSupport.h"
#include "SshServerFixture.h"
#include "files/remote/ScpFileClient.h"

namespace {

using namespace remotetest;

// Gives each test a folder of its own on the server and a site record pointing at it. The approver
// and the closing flag are members, so they outlive the connection that a test body creates and
// hands them to.
class ScpConnectionTest : public SshServerFixture
{
protected:
    void SetUp() override
    {
        SshServerFixture::SetUp();
        // A skip or failure in the base SetUp only returns from that function, so this one has to
        // check for itself before it touches the server.
        if (stopped())
            return;
        // The process id keeps test programs running side by side out of each other's folder. The
        // C++ text \\$ reaches the shell as \$, so the file on disk is really named a'b $(touch
        // pwned).txt. The chown hands everything to nrvtest, the account that the connection logs
        // in as.
        siteFolder = server->makeUserFolder(QStringLiteral("scp-site-%1").arg(QCoreApplication::applicationPid()));
        // A name full of shell syntax: quoted, it is only a name.
        shell(QStringLiteral("cd \"$1\" && printf '<p>home</p>' > index.html && echo a > \"a'b \\$(touch pwned).txt\" && mkdir sub "
                             "&& chown -R nrvtest: ."),
              {siteFolder});
        site.login = server->login(data.filePath(QStringLiteral("Data/known_hosts")));
        site.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
        site.startFolder = siteFolder;
    }
    void TearDown() override
    {
        // The name is still empty when SetUp returned early, and then there is no folder to
        // remove.
        if (!siteFolder.isEmpty())
            shell(QStringLiteral("rm -rf \"$1\""), {siteFolder});
    }
    // Reads the folder straight from disk, which works because the server runs on this machine.
    // Hidden entries are included, so a leftover temporary file would show up in the comparisons.
    static QStringList serverNames(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir data;
    QString siteFolder;
    RemoteConnection::Site site;
    AcceptingApprover approver;
    std::atomic_bool closing{false};
};

TEST_F(ScpConnectionTest, ListsTransfersAndChangesTheFolderWithoutRunningNames)
{
    RemoteConnection connection(site, std::make_unique<ScpFileClient>(site.login, approver, &closing), &closing);
    Recorder recorder(connection);
    // The recorder is attached before the first request. Its finished list grows by one entry per
    // request and is not reset, so waitFinished(n) goes with finished[n - 1] all through this
    // test.
    connection.requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));
    ASSERT_TRUE(recorder.finished[0].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(recorder.listedFolder, siteFolder);
    const QString odd = QStringLiteral("a'b $(touch pwned).txt");
    ASSERT_EQ(recorder.listing.size(), 4) << recorder.log.join('\n').toStdString(); // "..", sub, the odd name, index.html
    EXPECT_EQ(recorder.listing[1].name, QStringLiteral("sub"));
    EXPECT_EQ(recorder.listing[2].name, odd);
    // printf adds no newline, so the size is that of <p>home</p> alone: 3 + 4 + 4 = 11 bytes.
    EXPECT_EQ(recorder.listing[3].size, 11u);

    // Two files in one request finish as one entry, which is why the next wait is for 2 and not 3.
    connection.requestDownload({siteFolder + QStringLiteral("/index.html"), siteFolder + QLatin1Char('/') + odd});
    ASSERT_TRUE(recorder.waitFinished(2));
    ASSERT_TRUE(recorder.finished[1].second) << recorder.log.join('\n').toStdString();
    // Working copies mirror the server below the root as user@host followed by the absolute remote
    // path. siteFolder brings its own leading slash.
    const QString copy = site.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + siteFolder + QStringLiteral("/index.html");
    EXPECT_EQ(readFile(copy), QByteArray("<p>home</p>"));
    // Compared in whole seconds, so that a fraction of a second lost on the way does not fail the
    // test.
    EXPECT_EQ(QFileInfo(copy).lastModified().toSecsSinceEpoch(),
              QFileInfo(siteFolder + QStringLiteral("/index.html")).lastModified().toSecsSinceEpoch());

    {
        // The inner block closes the file, which flushes the new text to disk before the upload
        // reads it.
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<p>edited over SCP</p>\n");
    }
    // Only the local path is passed. The check on the server's file shows that the remote place
    // was worked out from it.
    connection.requestUpload({copy});
    ASSERT_TRUE(recorder.waitFinished(3));
    EXPECT_TRUE(recorder.finished[2].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(readFile(siteFolder + QStringLiteral("/index.html")), QByteArray("<p>edited over SCP</p>\n"));

    // MakeFolder and Rename are given bare names, while requestDelete takes full paths.
    connection.requestFileCommand(RemoteConnection::FileOperation::MakeFolder, QStringLiteral("new $(touch pwned)"));
    ASSERT_TRUE(recorder.waitFinished(4));
    connection.requestFileCommand(RemoteConnection::FileOperation::Rename, odd, QStringLiteral("c.txt"));
    ASSERT_TRUE(recorder.waitFinished(5));
    connection.requestDelete({siteFolder + QStringLiteral("/c.txt")});
    ASSERT_TRUE(recorder.waitFinished(6));
    // One look at the disk checks three commands: the folder was made, the odd name became c.txt,
    // and c.txt was deleted.
    EXPECT_EQ(serverNames(siteFolder), (QStringList{"index.html", "new $(touch pwned)", "sub"})) << recorder.log.join('\n').toStdString();
    connection.requestDelete({siteFolder + QStringLiteral("/new $(touch pwned)")});
    ASSERT_TRUE(recorder.waitFinished(7));
    EXPECT_EQ(serverNames(siteFolder), (QStringList{"index.html", "sub"}));
    // A command sent over SSH starts in the user's home, so a name run there as shell code would
    // leave its file in that place.
    EXPECT_FALSE(QFileInfo::exists(SshTestServer::userHome() + QStringLiteral("/pwned")));

    // A missing file: an error, and no working copy.
    connection.requestDownload({siteFolder + QStringLiteral("/missing.html")});
    ASSERT_TRUE(recorder.waitFinished(8));
    EXPECT_FALSE(recorder.finished[7].second);
    EXPECT_FALSE(QFileInfo::exists(site.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + siteFolder + QStringLiteral("/missing.html")));
}

// Every command opens a session of its own, so killed sessions cost the next command nothing.
TEST_F(ScpConnectionTest, ALostSessionIsMadeAgainAndTheListingCompletes)
{
    RemoteConnection connection(site, std::make_unique<ScpFileClient>(site.login, approver, &closing), &closing);
    Recorder recorder(connection);
    ASSERT_TRUE(recorder.connectFirst(connection));
    killSessions(server->pid());
    // Emptied so that the checks below see only the second listing. The finished list keeps the
    // connect's entry, so the listing is entry 2.
    recorder.log.clear();
    recorder.listing.clear();
    connection.requestList(QString());
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_TRUE(recorder.finished[1].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(recorder.listedFolder, siteFolder);
    // The same four entries as on a fresh connection: "..", sub, the odd name and index.html.
    EXPECT_EQ(recorder.listing.size(), 4);
}

// Inside single quotes a POSIX shell takes every character literally except the single quote
// itself, so that is the one character needing special treatment.
TEST(ScpQuoting, EveryPathIsOneShellWord)
{
    EXPECT_EQ(ScpFileClient::shellQuoted(QStringLiteral("/a b/c")), QByteArray("'/a b/c'"));
    // The quote in it's becomes four characters: close the quoted part, an escaped quote, open it
    // again. The shell joins the pieces back into one word.
    EXPECT_EQ(ScpFileClient::shellQuoted(QStringLiteral("it's")), QByteArray("'it'\\''s'"));
    EXPECT_EQ(ScpFileClient::shellQuoted(QStringLiteral("$(x);`y`\n")), QByteArray("'$(x);`y`\n'"));
    // A shell word cannot hold a zero character, so such a path is refused with an exception
    // instead of being cut short.
    EXPECT_THROW(ScpFileClient::shellQuoted(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), RemoteError);
}

} // namespace
