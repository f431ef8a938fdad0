// A remote connection over FTP against vsftpd on 127.0.0.1: the same commands as over SFTP,
// the raw listing read into rows, working copies inside the site's folder, transfers whole or
// not at all, and no silent fall-back from FTPS to plain FTP.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FtpTestServer.h"
#include "RemoteTestSupport.h"
#include "files/remote/FtpClient.h"

namespace {

using namespace remotetest;

class FtpConnectionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (FtpTestServer::unavailable().isEmpty())
            server = new FtpTestServer;
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!FtpTestServer::unavailable().isEmpty())
            GTEST_SKIP() << FtpTestServer::unavailable().toStdString();
        ASSERT_TRUE(server->running()) << server->log().toStdString();
        // Three files and one folder, as the user's own.
        siteFolder = SshTestServer::userHome() + QStringLiteral("/ftp-site-%1").arg(QCoreApplication::applicationPid());
        shell(QStringLiteral("rm -rf \"$1\" && mkdir -p \"$1/sub\" && cd \"$1\" && printf '<p>home</p>' > index.html && echo a > a.txt "
                             "&& echo b > b.txt && chown -R nrvtest: \"$1\""),
              {siteFolder});
        site.login = server->login();
        site.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
        site.startFolder = siteFolder;
    }
    void TearDown() override
    {
        if (!siteFolder.isEmpty())
            shell(QStringLiteral("rm -rf \"$1\""), {siteFolder});
    }
    std::unique_ptr<RemoteConnection> plainConnection(SshLogin login)
    {
        FtpOptions options;
        options.security = FtpOptions::Security::Plain;
        return std::make_unique<RemoteConnection>(site, std::make_unique<FtpClient>(login, options, &closing), &closing);
    }
    static QStringList serverNames(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    static inline FtpTestServer* server = nullptr;
    QTemporaryDir data;
    QString siteFolder;
    RemoteConnection::Site site;
    std::atomic_bool closing{false};
};

TEST_F(FtpConnectionTest, ListsDownloadsEditsAndUploadsAWorkingCopy)
{
    auto connection = plainConnection(site.login);
    Recorder recorder(*connection);
    connection->requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));
    ASSERT_TRUE(recorder.finished[0].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(recorder.listedFolder, siteFolder);
    ASSERT_EQ(recorder.listing.size(), 5) << recorder.log.join('\n').toStdString(); // "..", sub, a.txt, b.txt, index.html
    EXPECT_EQ(recorder.listing[0].name, QStringLiteral(".."));
    EXPECT_EQ(recorder.listing[1].name, QStringLiteral("sub"));
    EXPECT_TRUE(recorder.listing[1].folder);
    EXPECT_EQ(recorder.listing[4].name, QStringLiteral("index.html"));
    EXPECT_EQ(recorder.listing[4].size, 11u);

    const QString remote = siteFolder + QStringLiteral("/index.html");
    connection->requestDownload({remote});
    ASSERT_TRUE(recorder.waitFinished(2));
    const QString copy = site.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + remote;
    ASSERT_EQ(recorder.downloaded, QStringList{copy}) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(readFile(copy), readFile(remote));

    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<p>edited over FTP</p>\n");
    }
    connection->requestUpload({copy});
    ASSERT_TRUE(recorder.waitFinished(3));
    EXPECT_TRUE(recorder.finished[2].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(readFile(remote), QByteArray("<p>edited over FTP</p>\n"));
    // The temporary name of the transfer is gone.
    EXPECT_EQ(serverNames(siteFolder), (QStringList{"a.txt", "b.txt", "index.html", "sub"}));

    // A file from outside the working copies goes to the folder shown; with delete-after the
    // local file goes once the site has it.
    const QString outside = data.filePath(QStringLiteral("new.txt"));
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new\n");
    }
    connection->requestUpload({outside}, true);
    ASSERT_TRUE(recorder.waitFinished(4));
    EXPECT_EQ(readFile(siteFolder + QStringLiteral("/new.txt")), QByteArray("new\n"));
    EXPECT_FALSE(QFileInfo::exists(outside));

    // A file the server does not have: an error, and no working copy is made.
    connection->requestDownload({siteFolder + QStringLiteral("/missing.html")});
    ASSERT_TRUE(recorder.waitFinished(5));
    EXPECT_FALSE(recorder.finished[4].second);
    EXPECT_FALSE(QFileInfo::exists(site.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + siteFolder + QStringLiteral("/missing.html")));
}

TEST_F(FtpConnectionTest, FileCommandsChangeTheServerFolder)
{
    auto connection = plainConnection(site.login);
    Recorder recorder(*connection);
    connection->requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));

    connection->requestFileCommand(RemoteConnection::FileOperation::MakeFolder, QStringLiteral("new"));
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_TRUE(QFileInfo(siteFolder + QStringLiteral("/new")).isDir());
    connection->requestFileCommand(RemoteConnection::FileOperation::Rename, QStringLiteral("a.txt"), QStringLiteral("c.txt"));
    ASSERT_TRUE(recorder.waitFinished(3));
    EXPECT_EQ(serverNames(siteFolder), (QStringList{"b.txt", "c.txt", "index.html", "new", "sub"}));
    connection->requestFileCommand(RemoteConnection::FileOperation::MakeFile, QStringLiteral("empty.txt"));
    ASSERT_TRUE(recorder.waitFinished(4));
    EXPECT_EQ(QFileInfo(siteFolder + QStringLiteral("/empty.txt")).size(), 0);
    connection->requestDelete({siteFolder + QStringLiteral("/c.txt"), siteFolder + QStringLiteral("/new")});
    ASSERT_TRUE(recorder.waitFinished(5));
    EXPECT_TRUE(recorder.finished[4].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(serverNames(siteFolder), (QStringList{"b.txt", "empty.txt", "index.html", "sub"}));
    EXPECT_TRUE(recorder.logged(QStringLiteral("1|[")));

    // A refused command is an error line; the rest goes on.
    connection->requestFileCommand(RemoteConnection::FileOperation::Remove, QStringLiteral("nothing-here"));
    ASSERT_TRUE(recorder.waitFinished(6));
    EXPECT_FALSE(recorder.finished[5].second);
    EXPECT_TRUE(recorder.log.last().startsWith(QStringLiteral("3|"))) << recorder.log.last().toStdString();
}

TEST_F(FtpConnectionTest, AWrongPasswordAndAMissingTlsAreErrors)
{
    SshLogin wrong = site.login;
    wrong.password = QStringLiteral("not-the-password");
    auto connection = plainConnection(wrong);
    Recorder recorder(*connection);
    connection->requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));
    EXPECT_FALSE(recorder.finished[0].second);
    EXPECT_FALSE(connection->isConnected());
    EXPECT_FALSE(recorder.logged(QStringLiteral("not-the-password")));

    // This server offers no TLS: FTPS stops before the login instead of going on in the clear.
    FtpClient secure(site.login, FtpOptions{}, &closing);
    try {
        secure.connect();
        FAIL() << "connected without TLS";
    } catch (const RemoteError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("TLS"))) << error.message().toStdString();
    }
}

TEST(FtpUrl, PathsArePercentEncodedAndRootedByTheirLeadingSlash)
{
    EXPECT_EQ(FtpClient::urlPath(QStringLiteral("/"), true), QByteArray("/%2F/"));
    EXPECT_EQ(FtpClient::urlPath(QStringLiteral("/home/u/site"), true), QByteArray("/%2Fhome/u/site/"));
    EXPECT_EQ(FtpClient::urlPath(QStringLiteral("/a b/#1?.html"), false), QByteArray("/%2Fa%20b/%231%3F.html"));
    EXPECT_EQ(FtpClient::urlPath(QStringLiteral("rel/x%y"), false), QByteArray("/rel/x%25y"));
}

TEST(FtpProxy, KindsThatNeedCommandsBeforeTheLoginAreRefused)
{
    FtpOptions::Proxy proxy = FtpOptions::Proxy::None;
    EXPECT_TRUE(FtpOptions::proxyFromName(QStringLiteral("UserSite"), proxy).isEmpty());
    EXPECT_EQ(proxy, FtpOptions::Proxy::UserSite);
    EXPECT_TRUE(FtpOptions::proxyFromName(QStringLiteral("httpproxywithftp"), proxy).isEmpty());
    EXPECT_EQ(proxy, FtpOptions::Proxy::HttpTunnel);
    EXPECT_TRUE(FtpOptions::proxyFromName(QStringLiteral("valami"), proxy).isEmpty());
    EXPECT_EQ(proxy, FtpOptions::Proxy::None);
    for (const char* kind : {"Site", "open", "TRANSPARENT"}) {
        EXPECT_FALSE(FtpOptions::proxyFromName(QString::fromLatin1(kind), proxy).isEmpty()) << kind;
        EXPECT_EQ(proxy, FtpOptions::Proxy::None);
    }
}

} // namespace
