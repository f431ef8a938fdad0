// A remote connection over FTP against vsftpd on 127.0.0.1: the same commands as over SFTP,
// the raw listing read into rows, working copies inside the site's folder, transfers whole or
// not at all, and no silent fall-back from FTPS to plain FTP.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "FtpTestServer.h"
#include "PeakMemory.h"
#include "RemoteTestSupport.h"
#include "files/remote/FtpClient.h"

namespace {

using namespace remotetest;

// Drives RemoteConnection, with an FtpClient behind it, against a live FTP server and checks both
// what the Recorder heard and what then lies on disk. Requests are answered later, so a test waits
// with waitFinished(n), where n counts the finished requests since the Recorder was made, and then
// reads outcome n-1 from finished. The server is shared by a suite, while the site folder, the
// temporary data and the closing flag belong to one test. The later fixtures repeat this over TLS
// and against a scripted Python server, where FtpClient is also called directly and reports
// failure by throwing RemoteError.
class FtpConnectionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // When the server cannot run here the pointer stays null, and SetUp skips the test before
        // anything dereferences it.
        if (FtpTestServer::unavailable().isEmpty())
            server = new FtpTestServer;
    }
    static void TearDownTestSuite()
    {
        // Deleting a null pointer does nothing, so this also holds for a suite whose tests were
        // all skipped.
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // A skip leaves SetUp and keeps the test body from running, but TearDown still follows;
        // siteFolder is then empty.
        if (!FtpTestServer::unavailable().isEmpty())
            GTEST_SKIP() << FtpTestServer::unavailable().toStdString();
        ASSERT_TRUE(server->running()) << server->log().toStdString();
        // Three files and one folder, as the user's own.
        siteFolder = SshTestServer::userHome() + QStringLiteral("/ftp-site-%1").arg(QCoreApplication::applicationPid());
        // The folder is handed over as $1, so its path is never parsed as shell text. The chown
        // lets the FTP session, which logs in as nrvtest, change the files. printf writes no
        // newline, which makes index.html exactly 11 bytes, the size the listing test expects.
        shell(QStringLiteral("rm -rf \"$1\" && mkdir -p \"$1/sub\" && cd \"$1\" && printf '<p>home</p>' > index.html && echo a > a.txt "
                             "&& echo b > b.txt && chown -R nrvtest: \"$1\""),
              {siteFolder});
        site.login = server->login();
        // Working copies go below the test's own temporary folder and disappear with it.
        site.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
        site.startFolder = siteFolder;
    }
    void TearDown() override
    {
        // The check keeps rm from running with an empty path after a skipped SetUp.
        if (!siteFolder.isEmpty())
            shell(QStringLiteral("rm -rf \"$1\""), {siteFolder});
    }
    // The login is a parameter of its own so that a test can give the client other credentials
    // while the site keeps the right ones. Client and connection both hold the address of the
    // fixture's closing flag, which outlives them because the connection is local to the test
    // body.
    std::unique_ptr<RemoteConnection> plainConnection(SshLogin login)
    {
        FtpOptions options;
        // Plain FTP has to be chosen explicitly: default options insist on TLS, as the missing-TLS
        // test shows.
        options.security = FtpOptions::Security::Plain;
        return std::make_unique<RemoteConnection>(site, std::make_unique<FtpClient>(login, options, &closing), &closing);
    }
    // Reads the folder straight from the local disk, not through the client under test, which is
    // possible because the server runs on this machine. Hidden names are included so that a
    // leftover temporary file shows up, and sorting by name gives a fixed order to compare.
    static QStringList serverNames(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    static inline FtpTestServer* server = nullptr;
    QTemporaryDir data;
    QString siteFolder;
    RemoteConnection::Site site;
    // Stays false throughout; it is handed on by address, so it must live longer than the clients
    // and connections using it.
    std::atomic_bool closing{false};
};

TEST_F(FtpConnectionTest, ListsDownloadsEditsAndUploadsAWorkingCopy)
{
    auto connection = plainConnection(site.login);
    Recorder recorder(*connection);
    // Connecting also lists the start folder, so one finished request brings both the login result
    // and the first listing.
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
        // The inner block closes the file, and so flushes it, before the upload reads it from
        // disk.
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<p>edited over FTP</p>\n");
    }
    // Only the local path is given. The remote target follows from where the copy lies below the
    // working root, so the edit lands on the file it was downloaded from.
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
    // A failed request is counted as finished too, with false as its second value, so the wait
    // works the same way for errors.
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

    // File commands take bare names, which apply to the folder being shown, here siteFolder after
    // the connect; requestDelete below takes full paths instead.
    connection->requestFileCommand(RemoteConnection::FileOperation::MakeFolder, QStringLiteral("new"));
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_TRUE(QFileInfo(siteFolder + QStringLiteral("/new")).isDir());
    connection->requestFileCommand(RemoteConnection::FileOperation::Rename, QStringLiteral("a.txt"), QStringLiteral("c.txt"));
    ASSERT_TRUE(recorder.waitFinished(3));
    EXPECT_EQ(serverNames(siteFolder), (QStringList{"b.txt", "c.txt", "index.html", "new", "sub"}));
    connection->requestFileCommand(RemoteConnection::FileOperation::MakeFile, QStringLiteral("empty.txt"));
    ASSERT_TRUE(recorder.waitFinished(4));
    EXPECT_EQ(QFileInfo(siteFolder + QStringLiteral("/empty.txt")).size(), 0);
    // A file and a folder go in one request, which finishes once and not once per path.
    connection->requestDelete({siteFolder + QStringLiteral("/c.txt"), siteFolder + QStringLiteral("/new")});
    ASSERT_TRUE(recorder.waitFinished(5));
    EXPECT_TRUE(recorder.finished[4].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(serverNames(siteFolder), (QStringList{"b.txt", "empty.txt", "index.html", "sub"}));
    EXPECT_TRUE(recorder.logged(QStringLiteral("1|[")));

    // A refused command is an error line; the rest goes on.
    connection->requestFileCommand(RemoteConnection::FileOperation::Remove, QStringLiteral("nothing-here"));
    ASSERT_TRUE(recorder.waitFinished(6));
    EXPECT_FALSE(recorder.finished[5].second);
    // Using last() requires the error to be the final line logged for this request, not merely to
    // occur somewhere in the log.
    EXPECT_TRUE(recorder.log.last().startsWith(QStringLiteral("3|"))) << recorder.log.last().toStdString();
}

TEST_F(FtpConnectionTest, ALostSessionIsMadeAgainAndTheListingCompletes)
{
    auto connection = plainConnection(site.login);
    Recorder recorder(*connection);
    // connectFirst uses up the first finished request, so the listing below is number 2.
    ASSERT_TRUE(recorder.connectFirst(*connection));
    // The server's session processes (children of its listener) end.
    killSessions(server->pid());
    // Emptied so that the five rows checked below can only come from the listing made after the
    // session was lost.
    recorder.listing.clear();
    connection->requestList(QString());
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_TRUE(recorder.finished[1].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(recorder.listedFolder, siteFolder);
    EXPECT_EQ(recorder.listing.size(), 5) << recorder.log.join('\n').toStdString();
    EXPECT_TRUE(connection->isConnected());
}

TEST_F(FtpConnectionTest, AWrongPasswordAndAMissingTlsAreErrors)
{
    // A changed copy; site.login keeps the right password for the TLS half of the test.
    SshLogin wrong = site.login;
    wrong.password = QStringLiteral("not-the-password");
    auto connection = plainConnection(wrong);
    Recorder recorder(*connection);
    connection->requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));
    EXPECT_FALSE(recorder.finished[0].second);
    EXPECT_FALSE(connection->isConnected());
    // The rejected password must not be repeated in the log, not even as part of an error line.
    EXPECT_FALSE(recorder.logged(QStringLiteral("not-the-password")));

    // This server offers no TLS: FTPS stops before the login instead of going on in the clear.
    FtpClient secure(site.login, FtpOptions{}, &closing);
    // With the right password the login itself would succeed, so only the demand for TLS can stop
    // this client. If connect returns, FAIL reports it; the catch checks that TLS is named as the
    // cause.
    try {
        secure.connect();
        FAIL() << "connected without TLS";
    } catch (const RemoteError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("TLS"))) << error.message().toStdString();
    }
}

// FTPS against vsftpd with a self-signed certificate made here: no authority vouches for it,
// so it is refused unless the user trusts its key, and then that key alone is accepted.
class FtpsConnectionTest : public ::testing::Test
{
protected:
    // Gives one fixed answer and keeps what it was asked. The counter tells a key refused by the
    // user from one refused without a question, and the stored facts let two connects be compared.
    struct CountingApprover : HostKeyApprover
    {
        explicit CountingApprover(bool answer) : answer(answer) {}
        bool acceptUnknownHostKey(const HostKeyFacts& key) override
        {
            shown = key;
            ++asked;
            return answer;
        }
        bool answer;
        int asked = 0;
        HostKeyFacts shown;
    };

    static void SetUpTestSuite()
    {
        // The server also stays null when openssl is missing; SetUp tells the two reasons for
        // skipping apart.
        if (!FtpTestServer::unavailable().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            return;
        // Kept on the heap for the whole suite because the server is started with the certificate
        // and key files inside it.
        keys = new QTemporaryDir;
        shell(QStringLiteral("cd \"$1\" && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem 2>/dev/null"),
              {keys->path()});
        server = new FtpTestServer(keys->filePath(QStringLiteral("cert.pem")), keys->filePath(QStringLiteral("key.pem")));
    }
    static void TearDownTestSuite()
    {
        // The server goes before the folder that holds its certificate and key.
        delete server;
        server = nullptr;
        delete keys;
        keys = nullptr;
    }
    void SetUp() override
    {
        if (!FtpTestServer::unavailable().isEmpty())
            GTEST_SKIP() << FtpTestServer::unavailable().toStdString();
        // Reached only when the FTP server itself is available, so a null pointer here means that
        // openssl was not found. This must come before the first use of server.
        if (!server)
            GTEST_SKIP() << "openssl is not installed";
        ASSERT_TRUE(server->running()) << server->log().toStdString();
        siteFolder = SshTestServer::userHome() + QStringLiteral("/ftps-site-%1").arg(QCoreApplication::applicationPid());
        shell(QStringLiteral("rm -rf \"$1\" && mkdir -p \"$1\" && printf '<p>tls</p>' > \"$1/index.html\" && chown -R nrvtest: \"$1\""),
              {siteFolder});
        site.login = server->login();
        site.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
        site.startFolder = siteFolder;
        // Lies in the test's own temporary folder, so no key is trusted at the start. The Data
        // folder is not made here; the client has to create it when it records a key.
        options.trustFile = data.filePath(QStringLiteral("Data/ftps_known_hosts"));
    }
    void TearDown() override
    {
        if (!siteFolder.isEmpty())
            shell(QStringLiteral("rm -rf \"$1\""), {siteFolder});
    }
    // Returns the message of a failed connect, or an empty string on success, in which case the
    // client stays connected. Exceptions other than RemoteError pass through and fail the test.
    static QString connectError(FtpClient& client)
    {
        try {
            client.connect();
        } catch (const RemoteError& error) {
            return error.message();
        }
        return {};
    }

    static inline QTemporaryDir* keys = nullptr;
    static inline FtpTestServer* server = nullptr;
    QTemporaryDir data;
    QString siteFolder;
    RemoteConnection::Site site;
    FtpOptions options; // explicit TLS
    std::atomic_bool closing{false};
};

TEST_F(FtpsConnectionTest, AnUnvouchedCertificateIsUsedOnlyAfterTheUserTrustedItsKey)
{
    // Without a way to ask, and when the user says No, nothing goes further than the TLS check.
    FtpClient unasked(site.login, FtpOptions{}, &closing);
    // This client has neither an approver nor a trust file. The word looked for is Hungarian for
    // certificate. The second connectError call runs only when the check fails, since the streamed
    // message is not evaluated otherwise.
    EXPECT_TRUE(connectError(unasked).contains(QStringLiteral("tanúsítvány"))) << connectError(unasked).toStdString();
    CountingApprover refusing(false);
    FtpClient refused(site.login, options, &closing, &refusing);
    EXPECT_FALSE(connectError(refused).isEmpty());
    EXPECT_EQ(refusing.asked, 1);
    EXPECT_EQ(refusing.shown.port, server->port());
    EXPECT_TRUE(refusing.shown.fingerprint.startsWith(QStringLiteral("SHA256:"))) << refusing.shown.fingerprint.toStdString();
    // A refusal must leave no trace; a recorded key would let the next connect through without a
    // question.
    EXPECT_FALSE(QFile::exists(options.trustFile));

    // Yes: the key is recorded and the whole round trip runs encrypted.
    CountingApprover accepting(true);
    RemoteConnection connection(site, std::make_unique<FtpClient>(site.login, options, &closing, &accepting), &closing);
    Recorder recorder(connection);
    connection.requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));
    ASSERT_TRUE(recorder.finished[0].second) << recorder.log.join('\n').toStdString();
    // One question covers the connection; the listing that came with it did not ask again.
    EXPECT_EQ(accepting.asked, 1);
    // Both connects were shown the same server key, so the user's two answers concern the same
    // thing.
    EXPECT_EQ(accepting.shown.fingerprint, refusing.shown.fingerprint);
    ASSERT_EQ(recorder.listing.size(), 2); // "..", index.html
    const QString remote = siteFolder + QStringLiteral("/index.html");
    connection.requestDownload({remote});
    ASSERT_TRUE(recorder.waitFinished(2));
    const QString copy = site.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + remote;
    ASSERT_EQ(readFile(copy), QByteArray("<p>tls</p>")) << recorder.log.join('\n').toStdString();
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<p>tls edited</p>\n");
    }
    connection.requestUpload({copy});
    ASSERT_TRUE(recorder.waitFinished(3));
    EXPECT_TRUE(recorder.finished[2].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(readFile(remote), QByteArray("<p>tls edited</p>\n"));

    // The recorded key is not asked about again; another key under that name is refused.
    CountingApprover later(false);
    // This approver would say No, so a successful connect can only rest on the key recorded in the
    // trust file.
    FtpClient again(site.login, options, &closing, &later);
    EXPECT_EQ(connectError(again), QString());
    EXPECT_EQ(later.asked, 0);
    again.disconnect();
    {
        QFile file(options.trustFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A record is the address with its port, then the pinned key. Address and port stay as
        // they were, so the client finds this record for the server but with a key that does not
        // match.
        file.write(QStringLiteral("127.0.0.1:%1 sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=\n").arg(server->port()).toUtf8());
    }
    FtpClient changed(site.login, options, &closing, &later);
    // The word looked for is Hungarian for changed: a mismatch is reported as such and not treated
    // as an unknown key.
    EXPECT_TRUE(connectError(changed).contains(QStringLiteral("megváltozott"))) << connectError(changed).toStdString();
    // The approver is shared by both clients, so zero here also shows that a changed key is never
    // offered to the user for approval.
    EXPECT_EQ(later.asked, 0);
}

TEST_F(FtpsConnectionTest, ACertificateOfATrustedAuthorityNeedsNoQuestion)
{
    FtpOptions vouched;
    // The self-signed certificate is named as its own authority, which makes the ordinary check
    // succeed. No trust file is set, so a recorded key cannot be the reason.
    vouched.caFile = keys->filePath(QStringLiteral("cert.pem"));
    // Would refuse if asked, so an unexpected question would also show up as a failed connect.
    CountingApprover refusing(false);
    FtpClient client(site.login, vouched, &closing, &refusing);
    EXPECT_EQ(connectError(client), QString());
    EXPECT_EQ(refusing.asked, 0);
    EXPECT_EQ(client.listDir(siteFolder).size(), 2); // "..", index.html
}

// A path in an FTP URL counts from the login folder, so an absolute one has its leading slash
// encoded as %2F after the URL's own slash. The second argument marks a folder and adds the
// closing slash.
TEST(FtpUrl, PathsArePercentEncodedAndRootedByTheirLeadingSlash)
{
    // The root is the edge case: its one slash becomes %2F and the closing slash still follows,
    // giving /%2F/.
    EXPECT_EQ(FtpClient::urlPath(QStringLiteral("/"), true), QByteArray("/%2F/"));
    EXPECT_EQ(FtpClient::urlPath(QStringLiteral("/home/u/site"), true), QByteArray("/%2Fhome/u/site/"));
    // Left as they are, # and ? would begin a fragment or a query and cut the name short. Slashes
    // between folders stay, and no closing slash is added for a file.
    EXPECT_EQ(FtpClient::urlPath(QStringLiteral("/a b/#1?.html"), false), QByteArray("/%2Fa%20b/%231%3F.html"));
    // A relative path gets no %2F and stays below the login folder. The percent sign itself
    // becomes %25, otherwise it would be read as the start of an escape.
    EXPECT_EQ(FtpClient::urlPath(QStringLiteral("rel/x%y"), false), QByteArray("/rel/x%25y"));
}

// proxyFromName returns an empty string when it accepts a name and an error text when it refuses
// one, and writes the kind into its second argument.
TEST(FtpProxy, KindsThatNeedCommandsBeforeTheLoginAreRefused)
{
    FtpOptions::Proxy proxy = FtpOptions::Proxy::None;
    EXPECT_TRUE(FtpOptions::proxyFromName(QStringLiteral("UserSite"), proxy).isEmpty());
    EXPECT_EQ(proxy, FtpOptions::Proxy::UserSite);
    // The name is given in lower case and still recognised, so case does not matter.
    EXPECT_TRUE(FtpOptions::proxyFromName(QStringLiteral("httpproxywithftp"), proxy).isEmpty());
    EXPECT_EQ(proxy, FtpOptions::Proxy::HttpTunnel);
    // An unknown name is no error but means no proxy. The variable still held HttpTunnel from the
    // line above, so None shows that it was really reset.
    EXPECT_TRUE(FtpOptions::proxyFromName(QStringLiteral("valami"), proxy).isEmpty());
    EXPECT_EQ(proxy, FtpOptions::Proxy::None);
    for (const char* kind : {"Site", "open", "TRANSPARENT"}) {
        // Refused kinds return a text and leave None, so a caller that ignored the text would not
        // get a half-supported proxy.
        EXPECT_FALSE(FtpOptions::proxyFromName(QString::fromLatin1(kind), proxy).isEmpty()) << kind;
        EXPECT_EQ(proxy, FtpOptions::Proxy::None);
    }
}

// A hostile FTP server: its login folder climbs out of the root and its listing holds names
// that would leave the working-copy folder; the listing of a folder named "big" never ends, and
// that of one named "slow" trickles for ever. Of the files it announces 100 bytes, "short.txt"
// sends three and closes, "stall.txt" sends three and then nothing; "trickle.txt" comes slowly
// and never ends.
const char* const kHostileServer = R"PY(
import socket, threading, time
LISTING = ("-rw-r--r-- 1 0 0 3 Dec 15 17:00 ../escape.txt\r\n"
           "-rw-r--r-- 1 0 0 3 Dec 15 17:00 a/b\r\n"
           "drwxr-xr-x 2 0 0 4096 Dec 15 17:00 ..\r\n"
           "-rw-r--r-- 1 0 0 3 Dec 15 17:00 good.txt\r\n")
srv = socket.socket()
srv.bind(("127.0.0.1", 0))
srv.listen(5)
print(srv.getsockname()[1], flush=True)
def serve(c):
    f = c.makefile("rb")
    send = lambda text: c.sendall((text + "\r\n").encode())
    send("220 fake")
    data = None
    cwd = "/"
    for line in f:
        cmd, _, arg = line.decode("utf-8", "replace").strip().partition(" ")
        cmd = cmd.upper()
        name = arg.rsplit("/", 1)[-1]
        good = name == "good.txt"
        if cmd == "USER": send("331 password")
        elif cmd == "PASS": send("230 in")
        elif cmd == "PWD": send('257 "/../../etc"')
        elif cmd in ("CWD", "TYPE"):
            if cmd == "CWD": cwd = arg
            send("250 ok")
        elif cmd == "REST": send("350 ok")
        elif cmd == "SIZE": send("213 3" if good else "213 100" if name in ("short.txt", "stall.txt") else "213 100000000" if name == "trickle.txt" else "550 no")
        elif cmd == "MDTM": send("213 20261215170000" if good else "550 no")
        elif cmd == "EPSV":
            data = socket.socket()
            data.bind(("127.0.0.1", 0))
            data.listen(1)
            send("229 Extended Passive Mode (|||%d|)" % data.getsockname()[1])
        elif cmd in ("LIST", "RETR"):
            if cmd == "RETR" and name not in ("good.txt", "short.txt", "stall.txt", "trickle.txt"):
                send("550 no")
                continue
            send("150 here")
            d, _ = data.accept()
            try:
                if cmd == "LIST" and cwd.endswith(("big", "slow")):
                    row = b"-rw-r--r-- 1 0 0 3 Dec 15 17:00 file%08d.txt\r\n"
                    block = b"".join(row % i for i in range(1000 if cwd.endswith("big") else 1))
                    while True:
                        d.sendall(block)
                        if cwd.endswith("slow"): time.sleep(0.01)
                while cmd == "RETR" and name == "trickle.txt":
                    d.sendall(b"x")
                    time.sleep(0.05)
                d.sendall(LISTING.encode() if cmd == "LIST" else b"ok\n")
                if cmd == "RETR" and name == "stall.txt":
                    d.recv(1)
            except OSError:
                pass
            d.close()
            try: send("226 done")
            except OSError: break
        elif cmd == "QUIT":
            send("221 bye")
            break
        else: send("502 no")
    c.close()
while True:
    c, _ = srv.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
)PY";

// A session with the hostile server above, run for each test.
class FtpHostileServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            GTEST_SKIP() << "python3 is not installed";
        server.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kHostileServer)});
        // Data may arrive in pieces, so this waits until a whole line is there. Each wait has ten
        // seconds, and a script that fails to start ends the test with its error output.
        while (!server.canReadLine())
            ASSERT_TRUE(server.waitForReadyRead(10000)) << server.readAllStandardError().toStdString();
        login.host = QStringLiteral("127.0.0.1");
        // The script binds port 0, lets the system pick a free port and prints it as its first
        // line.
        login.port = server.readLine().trimmed().toInt();
        // toInt gives 0 for text that is no number, which is caught here before any client uses
        // it.
        ASSERT_GT(login.port, 0);
        login.user = QStringLiteral("nrvtest");
        // The script answers 230 to whatever password it gets, so the value does not matter.
        login.password = QStringLiteral("x");
        login.timeoutMs = 10000;
    }
    void TearDown() override
    {
        // The script accepts connections for ever and would not end by itself. The wait after the
        // kill lets the process finish before its QProcess is destroyed.
        server.kill();
        server.waitForFinished();
    }

    QProcess server;
    SshLogin login;
};

TEST_F(FtpHostileServer, NothingIsWrittenOutsideTheWorkingCopyFolder)
{
    QTemporaryDir data;
    RemoteConnection::Site site;
    site.login = login;
    site.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
    std::atomic_bool closing{false};
    FtpOptions plain;
    plain.security = FtpOptions::Security::Plain;
    RemoteConnection connection(site, std::make_unique<FtpClient>(site.login, plain, &closing), &closing);
    Recorder recorder(connection);
    connection.requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));
    ASSERT_TRUE(recorder.finished[0].second) << recorder.log.join('\n').toStdString();
    // The way out of the root leads to the root; the bad names are left out with a line each.
    EXPECT_EQ(recorder.listedFolder, QStringLiteral("/etc"));
    // One row is the parent and the other is good.txt. The script's own \"..\" row does not add a
    // second parent.
    ASSERT_EQ(recorder.listing.size(), 2) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(recorder.listing[1].name, QStringLiteral("good.txt"));
    // The two lines belong to ../escape.txt and a/b, the names containing a slash; the \"..\" row
    // is dropped without one.
    EXPECT_EQ(recorder.log.filter(QStringLiteral("2|")).size(), 2) << recorder.log.join('\n').toStdString();

    // One request mixes a good path with two that climb. Joined blindly to the user@host folder,
    // /../escape.txt and /etc/a/../../../x would both land one level higher, in RemoteFilesTemp.
    connection.requestDownload({QStringLiteral("/etc/good.txt"), QStringLiteral("/../escape.txt"), QStringLiteral("/etc/a/../../../x")});
    ASSERT_TRUE(recorder.waitFinished(2));
    // One refused path makes the whole request fail, yet the good file is still fetched, as the
    // list of written files shows.
    EXPECT_FALSE(recorder.finished[1].second);
    QStringList written;
    // Searches the whole temporary folder, hidden files included, so that a file one or two levels
    // above the working copies and a leftover temporary name would both be found.
    for (QDirIterator it(data.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        written << QDir(data.path()).relativeFilePath(it.next());
    EXPECT_EQ(written, QStringList{QStringLiteral("RemoteFilesTemp/nrvtest@127.0.0.1/etc/good.txt")});
}

TEST_F(FtpHostileServer, AnEndlessListingFailsAtItsBoundAndTheSessionGoesOn)
{
    std::atomic_bool closing{false};
    FtpOptions options;
    options.security = FtpOptions::Security::Plain;
    // Replaces the default so that the slow listing ends soon; the error text gives this as 2
    // seconds, so 1500 ms is rounded up.
    options.listingDeadlineMs = 1500;
    FtpClient client(login, options, &closing);
    ASSERT_NO_THROW(client.connect());

    const PeakMemory memory;
    // Returns the error text, or an empty string when listDir comes back normally, which then
    // fails the contains checks below.
    const auto failureOf = [&client](const char* folder) {
        try {
            client.listDir(QString::fromLatin1(folder));
        } catch (const RemoteError& e) {
            return e.message();
        }
        return QString();
    };
    const QString tooLarge = failureOf("/big");
    EXPECT_TRUE(tooLarge.contains(QStringLiteral("127.0.0.1")) && tooLarge.contains(QStringLiteral("megengedett"))) << qPrintable(tooLarge);
    // The listing may cost its permitted size plus 48 MiB of other growth. A client that went on
    // collecting the endless rows would pass this limit.
    EXPECT_LT(memory.reported("FTP listing, endless", options.maxListingBytes), options.maxListingBytes + 48 * 1024 * 1024);
    // A listing that never stops coming, slowly, ends at the deadline.
    const QString tooSlow = failureOf("/slow");
    // The script sends one row of 50 bytes every 10 ms, at most about 7.5 KB in 1500 ms. The
    // pauses are far below the 10 second timeout, so only the deadline for the whole listing can
    // end it.
    EXPECT_TRUE(tooSlow.contains(QStringLiteral("127.0.0.1")) && tooSlow.contains(QStringLiteral("2 másodperc"))) << qPrintable(tooSlow);
    // The session goes on with a connection of its own.
    QVector<RemoteEntry> small;
    // The script gives its ordinary, finite listing for a folder whose name ends in neither big
    // nor slow.
    ASSERT_NO_THROW(small = client.listDir(QStringLiteral("/small")));
    EXPECT_TRUE(std::any_of(small.begin(), small.end(), [](const RemoteEntry& e) { return e.name == QStringLiteral("good.txt"); }));
}

TEST_F(FtpHostileServer, AFailedDownloadLeavesTheOldFileAndNamesTheServer)
{
    // Lowered from the ten seconds of SetUp before the client is made, so that a stalled transfer
    // is given up after one second.
    login.timeoutMs = 1000;
    std::atomic_bool closing{false};
    FtpOptions options;
    options.security = FtpOptions::Security::Plain;
    // Limits the whole transfer, whereas timeoutMs limits the silence. trickle.txt sends a byte
    // every 50 ms, so it never falls silent for a second and only this limit stops it, after some
    // 60 bytes.
    options.downloadDeadlineMs = 3000;
    FtpClient client(login, options, &closing);
    ASSERT_NO_THROW(client.connect());

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("page.html"));
    // The Hungarian reasons say that the server closed the connection before the end, sent no byte
    // for 1 second, and did not finish within 3 seconds. short.txt is followed by a normal 226
    // reply, so only the announced 100 bytes against the 3 received reveal the loss.
    const struct
    {
        const char* remote;
        QString reason;
    } cases[] = {
        {"/short.txt", QStringLiteral("a letöltés vége előtt bontotta a kapcsolatot")},
        {"/stall.txt", QStringLiteral("1 másodpercig egy bájtot sem küldött")},
        {"/trickle.txt", QStringLiteral("3 másodperc alatt sem ért véget")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        // Written afresh for each case, so that damage done by one failure cannot be mistaken for
        // the next one's.
        writeFileBytes(target, "old text");
        QString failure;
        try {
            client.download(QString::fromLatin1(c.remote), target);
        } catch (const RemoteError& e) {
            failure = e.message();
        }
        EXPECT_TRUE(failure.contains(QStringLiteral("127.0.0.1")) && failure.contains(c.reason)) << qPrintable(failure);
        EXPECT_EQ(readFile(target), QByteArray("old text"));
        // Hidden files are listed too, so a partial download left under a temporary name would
        // fail this check.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.html")});
    }
    // The session goes on, and a whole file replaces the old one.
    ASSERT_NO_THROW(client.download(QStringLiteral("/good.txt"), target));
    // The same client is used after three broken transfers; the script announces 3 bytes for
    // good.txt and sends exactly these.
    EXPECT_EQ(readFile(target), QByteArray("ok\n"));
}

} // namespace
