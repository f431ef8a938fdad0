// Two saves of one working copy without a connection page, to a server that is slow but goes on
// answering: "Mégse" on the first upload stops it and takes its part off the server, the second
// save waits for it, and when every transfer has ended the server holds the second text. The
// first upload never reports success. Over SFTP (sftp-server behind a throttling relay) and FTP
// (vsftpd with a transfer rate).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "FtpTestServer.h"
#include "SshTestServer.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "files/remote/OneShotTransfer.h"
#include "files/remote/RemoteConnection.h"
#include "files/remote/RemotePage.h"
#include "files/remote/RemoteSitesFeature.h"

namespace {

// The client's bytes reach sftp-server at a rate of argv[1] bytes a second; its answers come back
// as they are. The server is slow, never silent.
constexpr const char* kThrottle = R"PY(import os, subprocess, sys, threading, time
rate = int(sys.argv[1])
child = subprocess.Popen(["/usr/lib/openssh/sftp-server"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
def answers():
    while True:
        data = os.read(child.stdout.fileno(), 65536)
        if not data:
            break
        os.write(1, data)
threading.Thread(target=answers, daemon=True).start()
while True:
    data = os.read(0, 8192)
    if not data:
        break
    child.stdin.write(data)
    time.sleep(len(data) / rate)
child.stdin.close()
child.wait()
)PY";

constexpr int kRate = 512 * 1024;
const QByteArray kFirstText(3 * 1024 * 1024, 'A');
const QByteArray kSecondText("<p>B</p>\n");

QProgressDialog* uploadBox()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->objectName() == QLatin1String("uploadWait") && box->isVisible())
            return box;
    return nullptr;
}

// A save as the editor makes it: the new text replaces the file whole.
void save(const QString& file, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    ASSERT_TRUE(out.commit());
}

class SupersededUpload : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!unavailable().isEmpty())
            return;
        // The relay runs as the test user: its folder and script are readable to all.
        scripts = new QTemporaryDir;
        QFile::setPermissions(scripts->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        writeFileBytes(scripts->filePath(QStringLiteral("throttle.py")), kThrottle);
        QFile::setPermissions(scripts->filePath(QStringLiteral("throttle.py")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        ssh = new SshTestServer(QStringLiteral("/usr/bin/python3 %1 %2").arg(scripts->filePath(QStringLiteral("throttle.py"))).arg(kRate));
    }
    static void TearDownTestSuite()
    {
        delete ssh;
        ssh = nullptr;
        delete scripts;
        scripts = nullptr;
    }
    static QString unavailable()
    {
        if (!SshTestServer::unavailable().isEmpty())
            return SshTestServer::unavailable();
        if (!FtpTestServer::unavailable().isEmpty())
            return FtpTestServer::unavailable();
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            return QStringLiteral("python3 is not installed");
        return {};
    }

    void SetUp() override
    {
        if (!unavailable().isEmpty())
            GTEST_SKIP() << unavailable().toStdString();
        ASSERT_TRUE(ssh->running()) << ssh->log().toStdString();
        siteFolder = SshTestServer::userHome() + QStringLiteral("/superseded-%1").arg(QCoreApplication::applicationPid());
        SshTestServer::run(QStringLiteral("sh"),
                           {QStringLiteral("-c"), QStringLiteral("rm -rf \"$1\" && mkdir -p \"$1\" && chown nrvtest: \"$1\""),
                            QStringLiteral("sh"), siteFolder});
        services.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
        services.knownHostsFile = data.filePath(QStringLiteral("Data/known_hosts"));
        services.askHostKey = [](const HostKeyFacts&) { return true; };
        services.askPassword = [](const QString&, bool, QString& password, bool& keep) {
            password = SshTestServer::password();
            keep = false;
            return true;
        };
        services.confirmPlainFtp = [](const QString&) { return true; };
        services.closing = &closing;
        services.profileRows = &profiles;
        copy = services.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + siteFolder + QStringLiteral("/lap.html");
    }
    void TearDown() override
    {
        if (!siteFolder.isEmpty())
            SshTestServer::run(QStringLiteral("sh"),
                               {QStringLiteral("-c"), QStringLiteral("rm -rf \"$1\""), QStringLiteral("sh"), siteFolder});
    }

    // The stored profile of the site: protocol "0" SFTP, "1" FTP.
    void useProfile(const char* protocol, int port)
    {
        QStringList row(22);
        row[0] = QStringLiteral("lassú");
        row[1] = QStringLiteral("127.0.0.1");
        row[2] = QString::fromLatin1(protocol);
        row[3] = QString::fromLatin1(SshTestServer::kUser);
        row[5] = QString::number(port);
        profiles = {row};
    }

    QStringList partsOnServer() const { return QDir(siteFolder).entryList({QStringLiteral(".lap.html*")}, QDir::Files | QDir::Hidden); }

    // Save, "Mégse" once the first upload's part is on the server, save again; then every
    // transfer is waited for (30 s at most) and what the server holds is read. With `throughPage`
    // the site's connection page is open, and the saves go through its connection.
    void saveTwiceCancellingTheFirst(bool throughPage = false)
    {
        RemoteSitesFeature sites(&pages, services);
        QObject::connect(&sites, &RemoteSitesFeature::infoShown, &sites, [this](const QString& text, int) { lines << text; });
        RemotePage* page = nullptr;
        if (throughPage) {
            page = sites.connectTo(RemoteTarget::fromProfile(profiles.value(0)));
            ASSERT_TRUE(page);
            ASSERT_TRUE(QTest::qWaitFor([&] { return page->connection().isConnected() && !page->connection().isBusy(); }, 30000));
            lines.clear();
        }
        save(copy, kFirstText);
        bool clicked = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QProgressDialog* box = uploadBox(); box && !clicked && !partsOnServer().isEmpty()) {
                clicked = true;
                box->findChild<QPushButton*>()->click();
                sinceCancel.start();
            }
        });
        poll.start(20);
        firstSent = sites.uploadWorkingCopy(QString::fromLatin1(SshTestServer::kUser), QStringLiteral("127.0.0.1"), copy);
        poll.stop();
        ASSERT_TRUE(clicked) << "the first upload ended before its part showed: " << lines.join('\n').toStdString();
        save(copy, kSecondText);
        QElapsedTimer second;
        second.start();
        secondSent = sites.uploadWorkingCopy(QString::fromLatin1(SshTestServer::kUser), QStringLiteral("127.0.0.1"), copy);
        secondMs = second.elapsed();
        EXPECT_TRUE(QTest::qWaitFor([&] { return OneShotTransfer::running() == 0 && !(page && page->connection().isBusy()); }, 30000))
            << "a transfer is still under way";
        allEndedMs = sinceCancel.elapsed();
        onServer = readFileBytes(siteFolder + QStringLiteral("/lap.html"));
    }

    void expectTheSecondTextWon(const char* protocol, const QString& success = nrv::texts().word(110))
    {
        EXPECT_FALSE(firstSent) << protocol;
        EXPECT_TRUE(secondSent) << protocol << ": " << lines.join('\n').toStdString();
        EXPECT_TRUE(onServer == kSecondText) << protocol << ": the server holds " << onServer.size() << " bytes";
        EXPECT_EQ(partsOnServer(), QStringList()) << protocol;
        // Success is said once, of the second upload; the first is said to be cancelled.
        EXPECT_EQ(lines.filter(success).size(), 1) << protocol << ": " << lines.join('\n').toStdString();
        EXPECT_FALSE(lines.filter(nrv::texts().word(112)).isEmpty()) << protocol << ": " << lines.join('\n').toStdString();
        std::printf("%s: second save answered in %lld ms; every transfer ended %lld ms after Mégse\n", protocol,
                    static_cast<long long>(secondMs), static_cast<long long>(allEndedMs));
    }

    static inline QTemporaryDir* scripts = nullptr;
    static inline SshTestServer* ssh = nullptr;
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir data;
    std::atomic_bool closing{false};
    RemoteSitesFeature::Services services;
    QVector<QStringList> profiles;
    QTabWidget pages;
    QString siteFolder;
    QString copy;
    QStringList lines;
    QElapsedTimer sinceCancel;
    bool firstSent = true;
    bool secondSent = false;
    qint64 secondMs = 0;
    qint64 allEndedMs = 0;
    QByteArray onServer;
};

TEST_F(SupersededUpload, OverSftpTheLaterSaveWins)
{
    useProfile("0", ssh->port());
    saveTwiceCancellingTheFirst();
    expectTheSecondTextWon("SFTP");
}

TEST_F(SupersededUpload, ThroughAConnectionPageTheCancelledUploadStopsToo)
{
    useProfile("0", ssh->port());
    saveTwiceCancellingTheFirst(true);
    // A connection's summary of a sent file: "[Feltöltés] <path> [<size>]", as a success line.
    expectTheSecondTextWon("SFTP through a page", QStringLiteral("[") + nrv::texts().word(143) + QStringLiteral("] ") + siteFolder);
}

TEST_F(SupersededUpload, TheDeadlineCancelsTheUploadAndTheServerKeepsItsFile)
{
    // The whole wait is eight times the time-out (8 s); at this rate the text takes twelve.
    settings.values[Setting::ProgramTimeOut] = QStringLiteral("1");
    useProfile("0", ssh->port());
    writeFileBytes(siteFolder + QStringLiteral("/lap.html"), kSecondText);
    SshTestServer::run(QStringLiteral("chown"), {QStringLiteral("nrvtest:"), siteFolder + QStringLiteral("/lap.html")});
    RemoteSitesFeature sites(&pages, services);
    QObject::connect(&sites, &RemoteSitesFeature::infoShown, &sites, [this](const QString& text, int) { lines << text; });
    save(copy, QByteArray(6 * 1024 * 1024, 'A'));
    EXPECT_FALSE(sites.uploadWorkingCopy(QString::fromLatin1(SshTestServer::kUser), QStringLiteral("127.0.0.1"), copy));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("8 másodperc"))) << messages.shown.last().text.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return OneShotTransfer::running() == 0; }, 30000)) << "the upload goes on";
    EXPECT_TRUE(readFileBytes(siteFolder + QStringLiteral("/lap.html")) == kSecondText);
    EXPECT_EQ(partsOnServer(), QStringList());
    EXPECT_TRUE(lines.filter(nrv::texts().word(110)).isEmpty()) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.filter(nrv::texts().word(112)).isEmpty()) << lines.join('\n').toStdString();
}

TEST_F(SupersededUpload, OverFtpTheLaterSaveWins)
{
    FtpTestServer ftp({}, {}, QStringLiteral("local_max_rate=%1\n").arg(kRate));
    ASSERT_TRUE(ftp.running()) << ftp.log().toStdString();
    useProfile("1", ftp.port());
    saveTwiceCancellingTheFirst();
    expectTheSecondTextWon("FTP");
}

} // namespace
