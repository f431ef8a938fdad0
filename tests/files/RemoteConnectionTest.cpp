// A remote connection against OpenSSH's sshd on 127.0.0.1: commands in order on the worker,
// working copies inside the site's folder, a lost session made again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <thread>

#include <sys/stat.h>

#include "SshServerFixture.h"
#include "TestFiles.h"
#include "core/TextTables.h"
#include "files/remote/RemoteConnection.h"

#include "RemoteTestSupport.h"

namespace {

using namespace remotetest;

// Runs a RemoteConnection against a real sshd, then checks the server's files straight from disk,
// as the server is on the same machine. SetUp fills a site folder and a Site that points at it.
// Each test makes a connection with a Recorder, sends requests and waits until the given number of
// commands has finished. That number counts from the recorder's start, so the nth command's
// outcome is finished[n-1].
class RemoteConnectionTest : public SshServerFixture
{
protected:
    void SetUp() override
    {
        SshServerFixture::SetUp();
        // On this return siteFolder stays empty, which is how TearDown knows that there is nothing
        // to remove.
        if (stopped())
            return;
        // Three files and one folder, as the user's own.
        siteFolder = server->makeUserFolder(QStringLiteral("rc-site-%1").arg(QCoreApplication::applicationPid()));
        // The folder goes in as $1, so its path needs no quoting inside the script. The chown
        // comes last because it has to cover everything made before it: the login user must own
        // the files to change or delete them.
        shell(QStringLiteral(
                  "cd \"$1\" && printf '<p>home</p>' > index.html && echo a > a.txt && echo b > b.txt && mkdir sub && chown -R nrvtest: ."),
              {siteFolder});
        site.login = server->login(data.filePath(QStringLiteral("Data/known_hosts")));
        site.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
        site.startFolder = siteFolder;
    }
    void TearDown() override
    {
        if (!siteFolder.isEmpty())
            shell(QStringLiteral("rm -rf \"$1\""), {siteFolder});
    }

    QTemporaryDir data;
    QString siteFolder;
    RemoteConnection::Site site;
    AcceptingApprover approver;
    // The connection gets a pointer to this flag. As a fixture member it outlives the connections,
    // which are locals of the test bodies.
    std::atomic_bool closing{false};
};

TEST_F(RemoteConnectionTest, ListsFoldersFirstAndRoundTripsAWorkingCopy)
{
    RemoteConnection connection(site, approver, &closing);
    // Made before the first request, so that it is already there for the signals of the connect.
    Recorder recorder(connection);
    connection.requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1)) << recorder.log.join('\n').toStdString();
    ASSERT_TRUE(recorder.finished[0].second) << recorder.log.join('\n').toStdString();
    EXPECT_TRUE(connection.isConnected());
    EXPECT_EQ(recorder.listedFolder, siteFolder);
    ASSERT_EQ(recorder.listing.size(), 5); // "..", sub, a.txt, b.txt, index.html
    EXPECT_TRUE(recorder.listing[0].folder);
    EXPECT_TRUE(recorder.listing[1].folder);
    // By name alone "sub" would come after "a.txt" and "index.html", so finding it here shows that
    // folders are put before files.
    EXPECT_EQ(recorder.listing[1].name, QStringLiteral("sub"));
    EXPECT_EQ(recorder.listing[2].name, QStringLiteral("a.txt"));

    const QString remote = siteFolder + QStringLiteral("/index.html");
    connection.requestDownload({remote});
    ASSERT_TRUE(recorder.waitFinished(2));
    const QString copy = site.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + remote;
    ASSERT_EQ(recorder.downloaded, QStringList{copy}) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(readFileBytes(copy), readFileBytes(remote));
    EXPECT_TRUE(recorder.log.last().startsWith(QStringLiteral("1|[Letöltés] "))) << recorder.log.last().toStdString();

    // Edited and sent back: the server has every byte, with the copy's modification time.
    {
        // The block closes the file, so its bytes are written before the time is set below. A
        // later flush would move the modification time again.
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<p>edited</p>\n");
    }
    // A fixed time in the past and in whole seconds: a server file stamped with the time of the
    // upload would not match it.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1700000000);
    {
        QFile file(copy);
        // Setting the time needs an open file. ReadWrite keeps the contents, where WriteOnly alone
        // would empty the file just edited.
        file.open(QIODevice::ReadWrite);
        file.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    // The reverse of the mapping above. An upload is given the local copy only, so its place on
    // the server has to follow from the copy's path.
    EXPECT_EQ(connection.remotePathOf(copy), remote);
    connection.requestUpload({copy});
    ASSERT_TRUE(recorder.waitFinished(3));
    EXPECT_TRUE(recorder.finished[2].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(readFileBytes(remote), QByteArray("<p>edited</p>\n"));
    EXPECT_EQ(QFileInfo(remote).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
}

TEST_F(RemoteConnectionTest, RequestsWhileBusyWaitTheirTurnAndFailuresAreReported)
{
    RemoteConnection connection(site, approver, &closing);
    Recorder recorder(connection);
    connection.requestConnect();
    // Sent without waiting for the connect, so this and the next two requests queue behind it. One
    // request removes both a file and a folder.
    connection.requestDelete({siteFolder + QStringLiteral("/a.txt"), siteFolder + QStringLiteral("/sub")});
    connection.requestUpload({data.filePath(QStringLiteral("missing.html"))});
    connection.requestDownload({siteFolder + QStringLiteral("/gone.html")});
    ASSERT_TRUE(recorder.waitFinished(4)) << recorder.log.join('\n').toStdString();
    EXPECT_TRUE(recorder.logged(QStringLiteral("foglalt")));

    // Comparing the whole list checks the order, the outcomes and that each request finished just
    // once. It also shows that the failed upload does not keep the download after it from running.
    const QList<QPair<int, bool>> expected{{int(RemoteConnection::Command::Connect), true},
                                           {int(RemoteConnection::Command::Delete), true},
                                           {int(RemoteConnection::Command::Upload), false},
                                           {int(RemoteConnection::Command::Download), false}};
    EXPECT_EQ(recorder.finished, expected) << recorder.log.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(siteFolder + QStringLiteral("/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(siteFolder + QStringLiteral("/sub")));
    // A missing local file is an error, never a success; a vanished remote file is reported.
    EXPECT_TRUE(recorder.logged(QStringLiteral("3|Hiba [Feltöltés]")));
    EXPECT_TRUE(recorder.logged(QStringLiteral("2|Hiba [Letöltés]")));
    // The failed download must not leave an empty or partial copy behind, which could be taken for
    // the remote file.
    EXPECT_FALSE(QFileInfo::exists(site.workingRoot + QStringLiteral("/nrvtest@127.0.0.1") + siteFolder + QStringLiteral("/gone.html")));
}

TEST_F(RemoteConnectionTest, HostileRemotePathsWriteNothingOutsideTheSiteFolder)
{
    RemoteConnection connection(site, approver, &closing);
    Recorder recorder(connection);
    connection.requestConnect();
    connection.requestDownload({siteFolder + QStringLiteral("/../../../etc/hostname"), QStringLiteral("..")});
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_FALSE(recorder.finished[1].second);
    EXPECT_TRUE(recorder.downloaded.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(site.workingRoot + QStringLiteral("/etc")));
    EXPECT_TRUE(recorder.logged(QStringLiteral("kivezetne")));
}

TEST_F(RemoteConnectionTest, ALostSessionIsMadeAgainBeforeTheNextCommand)
{
    RemoteConnection connection(site, approver, &closing);
    Recorder recorder(connection);
    connection.requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));
    ASSERT_TRUE(recorder.finished[0].second);
    // The session processes of this server (children of its listener) end.
    killSessions(server->pid());
    // The first connect logged its own "Kapcsolódva"; without clearing, the search below would
    // find that line. The finished list is kept, so the next command is still the second.
    recorder.log.clear();
    connection.requestList(QString());
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_TRUE(recorder.finished[1].second) << recorder.log.join('\n').toStdString();
    const qsizetype lost = recorder.log.indexOf(QStringLiteral("2|Kapcsolat megszakadt!"));
    const qsizetype again = recorder.log.indexOf(QStringLiteral("0|Kapcsolódva"));
    // indexOf gives -1 for a missing line, and any line found would then count as later. The order
    // check below means something only once this one holds.
    EXPECT_GE(lost, 0) << recorder.log.join('\n').toStdString();
    EXPECT_GT(again, lost);
    EXPECT_EQ(recorder.listedFolder, siteFolder);
}

// A site of the fakes below, its working copies in `data`.
RemoteConnection::Site fakeSite(const QTemporaryDir& data)
{
    RemoteConnection::Site site;
    site.login.host = QStringLiteral("example.org");
    site.login.user = QStringLiteral("u");
    site.workingRoot = data.filePath(QStringLiteral("RemoteFilesTemp"));
    return site;
}

// A session that dies in the middle of a listing: every call fails until a new connect.
class DroppingClient : public RemoteFileClient
{
public:
    void connect() override
    {
        ++connects;
        up = true;
    }
    void disconnect() override { up = false; }
    void setPassword(const QString&) override {}
    QString changeDir(const QString& path) override { return alive(path); }
    // The folder is fixed: changeDir echoes its path but does not alter what is reported here.
    QString currentDir() override { return alive(QStringLiteral("/site")); }
    QVector<RemoteEntry> listDir(const QString&) override
    {
        alive({});
        // The flag is cleared before the throw, so one listing fails and its repeat after a new
        // connect succeeds. With `up` false, changeDir, currentDir and listDir all throw until
        // then.
        if (dropNextListing) {
            dropNextListing = false;
            up = false;
            throw RemoteError(QStringLiteral("connection reset"), RemoteError::Kind::Closed);
        }
        QVector<RemoteEntry> entries;
        for (int i = 0; i < 2000; ++i)
            entries.push_back({QStringLiteral("f%1.txt").arg(i, 4, 10, QLatin1Char('0'))});
        return entries;
    }
    bool fileExists(const QString&) override { return false; }
    quint64 fileSize(const QString&) override { return 0; }
    bool isFolder(const QString&) override { return false; }
    quint64 download(const QString&, const QString&) override { return 0; }
    quint64 upload(const QString&, const QString&) override { return 0; }
    void makeDir(const QString&) override {}
    void removeDir(const QString&) override {}
    void deleteFile(const QString&) override {}
    void rename(const QString&, const QString&) override {}

    // Atomic because the test sets it on its own thread while the worker calls listDir.
    std::atomic_bool dropNextListing{false};
    std::atomic_int connects{0};

private:
    QString alive(const QString& answer)
    {
        if (!up)
            throw RemoteError(QStringLiteral("not connected"), RemoteError::Kind::Closed);
        return answer;
    }
    std::atomic_bool up{false};
};

TEST(RemoteConnectionDrop, ASessionLostMidListingIsMadeAgainAndTheListingCompletes)
{
    QTemporaryDir data;
    const RemoteConnection::Site site = fakeSite(data);
    std::atomic_bool closing{false};
    auto owned = std::make_unique<DroppingClient>();
    // Ownership moves into the connection below, so the plain pointer is taken first. It is valid
    // only as long as the connection lives.
    DroppingClient* client = owned.get();
    RemoteConnection connection(site, std::move(owned), &closing);
    Recorder recorder(connection);
    connection.requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));
    recorder.log.clear();
    // Set only after the connect has finished, because connecting lists the start folder too and
    // would use up the drop.
    client->dropNextListing = true;
    connection.requestList(QString());
    ASSERT_TRUE(recorder.waitFinished(2));
    EXPECT_TRUE(recorder.finished[1].second);
    const qsizetype lost = recorder.log.indexOf(QStringLiteral("2|Kapcsolat megszakadt!"));
    EXPECT_GE(lost, 0) << recorder.log.join('\n').toStdString();
    EXPECT_GT(recorder.log.indexOf(QStringLiteral("0|Kapcsolódva")), lost);
    EXPECT_EQ(client->connects, 2);
    EXPECT_EQ(recorder.listing.size(), 2000);
}

// Records what a new empty file is sent up from, and the mode of its folder then.
class RecordingClient : public DroppingClient
{
public:
    quint64 upload(const QString& localFile, const QString&) override
    {
        uploaded = localFile;
        // Size and folder mode are taken during the call, since the scratch folder is gone once
        // the command ends.
        uploadedBytes = QFileInfo(localFile).size();
        struct stat st
        {};
        ::lstat(QFile::encodeName(QFileInfo(localFile).path()).constData(), &st);
        // The mask drops the file type and keeps the permission bits: a folder's 040700 becomes
        // 0700. As `st` starts zeroed, a failed lstat leaves 0, which does not pass for 0700.
        folderMode = st.st_mode & 07777;
        return 0;
    }
    QString uploaded;
    qint64 uploadedBytes = -1;
    unsigned folderMode = 0;
};

TEST(RemoteConnectionFiles, ANewEmptyFileIsSentFromAFolderOfItsOwnNeverOnePlantedBeforeIt)
{
    // Another user who can foresee the scratch folder's name plants it, with the new file's
    // name as a link to a file of ours: the link must not be followed, the folder not taken.
    QTemporaryDir systemTemp;
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // Set before the connection is made, so that temporary folders, `data` among them, are created
    // under systemTemp.
    qputenv("TMPDIR", QFile::encodeName(systemTemp.path()));
    QTemporaryDir data;
    const QString victim = data.filePath(QStringLiteral("precious.txt"));
    writeFileBytes(victim, "keep");
    const RemoteConnection::Site site = fakeSite(data);
    std::atomic_bool closing{false};
    auto owned = std::make_unique<RecordingClient>();
    RecordingClient* client = owned.get();
    auto connection = std::make_unique<RemoteConnection>(site, std::move(owned), &closing);
    // The foreseen name ends in the connection's address in decimal, so the folder can be planted
    // only after the connection exists, and must be there before the file command is sent.
    const QString planted = systemTemp.filePath(QStringLiteral("norvane-new-%1").arg(reinterpret_cast<quintptr>(connection.get())));
    ASSERT_TRUE(QDir().mkpath(planted));
    ASSERT_TRUE(QFile::link(victim, planted + QStringLiteral("/new.html")));
    Recorder recorder(*connection);
    connection->requestConnect();
    ASSERT_TRUE(recorder.waitFinished(1));
    connection->requestFileCommand(RemoteConnection::FileOperation::MakeFile, QStringLiteral("new.html"));
    ASSERT_TRUE(recorder.waitFinished(2));
    // A null value means the variable was not set at all. Putting that back with qputenv would
    // leave it set but empty.
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
    EXPECT_TRUE(recorder.finished[1].second) << recorder.log.join('\n').toStdString();
    EXPECT_EQ(readFileBytes(victim), QByteArray("keep"));
    EXPECT_FALSE(client->uploaded.startsWith(planted)) << qPrintable(client->uploaded);
    EXPECT_EQ(QFileInfo(client->uploaded).fileName(), QStringLiteral("new.html"));
    EXPECT_EQ(client->uploadedBytes, 0);
    EXPECT_EQ(client->folderMode, 0700u);
    // The scratch folder went with the command.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(client->uploaded).path()));
}

// An upload that goes on until its cancel flag is set, as a slow server's would.
class HoldingClient : public DroppingClient
{
public:
    quint64 upload(const QString&, const QString&) override
    {
        // Tells the test that the worker is inside this upload; the loop then holds it there until
        // the cancel arrives.
        started = true;
        while (!cancelled())
            std::this_thread::yield();
        throw RemoteError(QStringLiteral("megszakítva"), RemoteError::Kind::Cancelled);
    }
    std::atomic_bool started{false};
};

TEST(RemoteConnectionFiles, ACancelStopsTheUploadUnderWayAndDropsOneWaitingItsTurn)
{
    QTemporaryDir data;
    const RemoteConnection::Site site = fakeSite(data);
    const QString copy = site.workingRoot + QStringLiteral("/u@example.org/site/a.html");
    writeFileBytes(copy, "a");
    std::atomic_bool closing{false};
    auto owned = std::make_unique<HoldingClient>();
    HoldingClient* client = owned.get();
    RemoteConnection connection(site, std::move(owned), &closing);
    Recorder recorder(connection);
    QList<QPair<quint64, bool>> done;
    QObject::connect(&connection, &RemoteConnection::requestDone, &recorder, [&done](quint64 n, bool ok) { done << qMakePair(n, ok); });
    ASSERT_TRUE(recorder.connectFirst(connection));
    connection.requestUpload({copy});
    // lastRequest gives the number of the newest request, so it is read before the next one is
    // sent.
    const quint64 running = connection.lastRequest();
    connection.requestUpload({copy});
    const quint64 waiting = connection.lastRequest();
    // Without this wait the cancel could reach the first upload while it was still queued, and no
    // running transfer would be stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client->started.load(); }, 10000));
    recorder.log.clear();
    // The waiting upload is cancelled first. Were the running one stopped before it, the worker
    // could go on to start the waiting one.
    connection.cancelRequest(waiting);
    connection.cancelRequest(running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() >= 3 && !connection.isBusy(); }, 10000));
    // The first entry belongs to the connect and is skipped. The queued upload ends first, as it
    // need not wait for the client to notice its flag.
    EXPECT_EQ(done.mid(1), (QList<QPair<quint64, bool>>{{waiting, false}, {running, false}}));
    // Both are said to be cancelled; neither is reported as sent or as an error.
    EXPECT_EQ(recorder.log.filter(nrv::texts().word(112)).size(), 2) << recorder.log.join('\n').toStdString();
    EXPECT_TRUE(recorder.log.filter(QStringLiteral("1|")).isEmpty()) << recorder.log.join('\n').toStdString();
    EXPECT_TRUE(recorder.log.filter(QStringLiteral("3|")).isEmpty()) << recorder.log.join('\n').toStdString();
}

} // namespace
