// The SFTP client's codec against OpenSSH's sftp-server over pipes and against scripted fake
// servers: listings, transfers, folder and file commands, and what goes wrong on the wire.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "SftpTestPeers.h"
#include "TestFiles.h"
#include "files/remote/SftpClient.h"

#include <sys/stat.h>

using namespace sftp;

namespace {

// Reads the file as a stream and returns hex, so a mismatch between large files prints two short
// strings and not megabytes of content.
QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// Leaves out "." and "..", which a server lists but ls -A does not, and sorts because a server may
// send names in any order.
QStringList sortedNames(const std::vector<FileAttributes>& entries)
{
    QStringList names;
    for (const FileAttributes& entry : entries)
        if (entry.name != QLatin1String(".") && entry.name != QLatin1String(".."))
            names << entry.name;
    names.sort();
    return names;
}

// Returns the message of the RemoteError that the action throws. An action that succeeds gives
// "(no error)", which then shows up in the failed comparison. Exceptions of other types pass
// through and fail the test.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RemoteError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// A client connected to sftp-server started in a temporary folder.
class SftpServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(QString::fromLatin1(sftpServerProgram())))
            GTEST_SKIP() << "OpenSSH's sftp-server is not installed (scripts/deps installs openssh-sftp-server)";
        // The server reports its folder with symbolic links resolved, so the temporary path is
        // resolved too. Otherwise the comparisons with currentFolder() would fail wherever the
        // temporary folder lies behind a link.
        root = QDir(remote.path()).canonicalPath();
        // The -d option makes root the starting folder, which the first test relies on. No SSH is
        // involved: the client talks to the child process directly.
        client.connect(std::make_unique<ChildProcessChannel>(
            std::vector<QByteArray>{sftpServerProgram(), "-e", "-l", "QUIET", "-d", QFile::encodeName(root)}));
    }
    QString remotePath(const QString& name) const { return root + QLatin1Char('/') + name; }

    // Declared before the client, which keeps its address. Members are destroyed in reverse order,
    // so the client goes first, while the flag and the folders still exist.
    std::atomic_bool closing{false};
    QTemporaryDir remote;
    QTemporaryDir local;
    QString root;
    SftpClient client{&closing};
};

TEST_F(SftpServerTest, StartsInTheServersFolderWithItsExtensions)
{
    EXPECT_EQ(client.version(), 3u);
    EXPECT_EQ(client.currentFolder(), root);
    EXPECT_TRUE(client.hasExtension("posix-rename@openssh.com"));
    QDir(root).mkdir(QStringLiteral("sub"));
    // A relative name is resolved against the current folder, and the call returns the resulting
    // absolute path.
    EXPECT_EQ(client.changeDir(QStringLiteral("sub")), root + QStringLiteral("/sub"));
    EXPECT_EQ(client.changeDir(QStringLiteral("..")), root);
    writeFileBytes(remotePath(QStringLiteral("plain")), "x");
    // Only the first line is compared, because the server's own text may follow it on the next
    // one.
    EXPECT_EQ(errorOf([&] { client.changeDir(QStringLiteral("plain")); }).section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("A könyvtár nem nyitható meg: ") + remotePath(QStringLiteral("plain")));
    // A refused change leaves the client in the folder where it was.
    EXPECT_EQ(client.currentFolder(), root);
}

TEST_F(SftpServerTest, ListingOfAThousandFilesEqualsLs)
{
    const QString folder = remotePath(QStringLiteral("many"));
    QDir().mkpath(folder);
    for (int i = 0; i < 1000; ++i)
        writeFileBytes(folder + QStringLiteral("/f%1.txt").arg(i), QByteArray::number(i));
    QDir(folder).mkdir(QStringLiteral("a folder"));
    writeFileBytes(folder + QStringLiteral("/.hidden"), "h");
    ::symlink("f1.txt", QFile::encodeName(folder + QStringLiteral("/link")).constData());

    // A folder this long does not come in one reply, so the client has to keep asking until the
    // server reports the end.
    const std::vector<FileAttributes> entries = client.listDir(folder);
    QProcess ls;
    // Written to a pipe, ls prints one name per line, and -A includes .hidden but not "." and
    // "..".
    ls.start(QStringLiteral("ls"), {QStringLiteral("-A"), folder});
    ls.waitForFinished();
    QStringList expected = QString::fromUtf8(ls.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted again because ls orders by locale, while sortedNames() uses QStringList's order. Both
    // sides must use the same one.
    expected.sort();
    EXPECT_EQ(sortedNames(entries), expected);
    // 1000 numbered files, the folder, .hidden and the link make 1003.
    ASSERT_EQ(expected.size(), 1003);

    for (const FileAttributes& entry : entries) {
        // The link must be reported as a link and not as f1.txt, the regular file it points to.
        if (entry.name == QLatin1String("a folder"))
            EXPECT_EQ(entry.type, Folder);
        else if (entry.name == QLatin1String("link"))
            EXPECT_EQ(entry.type, SymbolicLink);
        else if (entry.name == QLatin1String("f42.txt")) {
            EXPECT_EQ(entry.type, RegularFile);
            // Each file holds its own number as text, so f42.txt contains "42", two bytes.
            EXPECT_EQ(entry.size, 2u);
            EXPECT_EQ(entry.modificationTime, QFileInfo(folder + QStringLiteral("/f42.txt")).lastModified().toSecsSinceEpoch());
        }
    }
}

TEST_F(SftpServerTest, TenMebibytesRoundTripWithEqualHashAndTimes)
{
    const QString source = local.filePath(QStringLiteral("big.bin"));
    // The extra 123 bytes make the size 10485883, no round number of blocks, so a short last block
    // is tested too.
    writeFileBytes(source, garbageBytes(10 * 1024 * 1024 + 123, 7));
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1500000000);
    {
        // setFileTime() needs an open file, and the block closes it before the upload starts.
        QFile file(source);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(old, QFileDevice::FileModificationTime);
    }
    std::uint64_t lastDone = 0;
    SftpClient::UploadOptions up;
    up.keepTimes = true;
    // The count may stand still but never go back, and the total has to be the full size from the
    // first call on. Returning true lets the transfer go on.
    up.progress = [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_GE(done, lastDone);
        EXPECT_EQ(total, 10u * 1024 * 1024 + 123);
        lastDone = done;
        return true;
    };
    EXPECT_EQ(client.putFile(source, root, up), 10u * 1024 * 1024 + 123);
    // The last report must reach the total, so a progress display ends at 100 percent.
    EXPECT_EQ(lastDone, 10u * 1024 * 1024 + 123);
    EXPECT_EQ(sha256Of(remotePath(QStringLiteral("big.bin"))), sha256Of(source));
    // With keepTimes the remote file takes the source's time of 1500000000 and not the moment of
    // the upload.
    EXPECT_EQ(QFileInfo(remotePath(QStringLiteral("big.bin"))).lastModified(), old);
    EXPECT_EQ(client.fileSize(remotePath(QStringLiteral("big.bin"))), 10u * 1024 * 1024 + 123);

    // Downloaded under another name, so the source stays as it was for the comparison.
    const QString back = local.filePath(QStringLiteral("back.bin"));
    SftpClient::DownloadOptions down;
    down.keepTimes = true;
    EXPECT_EQ(client.getFile(root, QStringLiteral("big.bin"), back, down), 10u * 1024 * 1024 + 123);
    EXPECT_EQ(sha256Of(back), sha256Of(source));
    EXPECT_EQ(QFileInfo(back).lastModified(), old);
    // Nothing but the file itself is left in the remote folder.
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.bin")});
}

TEST_F(SftpServerTest, ResumedTransfersContinueWhereTheyStopped)
{
    const QByteArray content = garbageBytes(100000, 3);
    writeFileBytes(remotePath(QStringLiteral("r.bin")), content);
    const QString part = local.filePath(QStringLiteral("r.bin"));
    // The local file already holds the first 40000 of the 100000 bytes, as if an earlier download
    // had stopped there.
    writeFileBytes(part, content.left(40000));
    SftpClient::DownloadOptions down;
    // Append goes with overwrite switched off, and the offset equals the length of the part, so
    // the new bytes join without a gap or an overlap.
    down.overwrite = false;
    down.append = true;
    down.startOffset = 40000;
    // The result counts only the bytes moved by this call: 100000 - 40000 = 60000.
    EXPECT_EQ(client.getFile(root, QStringLiteral("r.bin"), part, down), 60000u);
    EXPECT_EQ(readFileBytes(part), content);

    // Now the remote side is the short one, with 30000 bytes, so the upload has 70000 left to
    // send.
    writeFileBytes(remotePath(QStringLiteral("r.bin")), content.left(30000));
    SftpClient::UploadOptions up;
    up.resume = true;
    up.startOffset = 30000;
    EXPECT_EQ(client.putFile(part, root, up), 70000u);
    EXPECT_EQ(readFileBytes(remotePath(QStringLiteral("r.bin"))), content);
}

TEST_F(SftpServerTest, FolderAndFileCommandsShowOnDisk)
{
    client.makeDir(remotePath(QStringLiteral("new")));
    EXPECT_TRUE(QFileInfo(remotePath(QStringLiteral("new"))).isDir());
    writeFileBytes(remotePath(QStringLiteral("new/a.txt")), "a");
    EXPECT_TRUE(client.fileExists(remotePath(QStringLiteral("new/a.txt"))));
    EXPECT_FALSE(client.fileExists(remotePath(QStringLiteral("new/none.txt"))));
    // The last argument, true, makes the rename refuse an existing target. Here b.txt does not
    // exist, so it goes through.
    client.renameFile(remotePath(QStringLiteral("new/a.txt")), remotePath(QStringLiteral("new/b.txt")), true);
    EXPECT_EQ(QDir(remotePath(QStringLiteral("new"))).entryList(QDir::Files), QStringList{QStringLiteral("b.txt")});
    // The folder still holds b.txt, so the server refuses to remove it. Once the file is deleted,
    // the same call succeeds.
    EXPECT_TRUE(errorOf([&] {
                    client.removeDir(remotePath(QStringLiteral("new")));
                }).startsWith(QStringLiteral("A könyvtár nem törölhető: ") + remotePath(QStringLiteral("new"))));
    client.deleteFile(remotePath(QStringLiteral("new/b.txt")));
    client.removeDir(remotePath(QStringLiteral("new")));
    EXPECT_FALSE(QFileInfo::exists(remotePath(QStringLiteral("new"))));

    writeFileBytes(remotePath(QStringLiteral("t")), "t");
    // The access and modification times differ on purpose, so a client that swapped the two would
    // be caught.
    client.setFileTimes(remotePath(QStringLiteral("t")), {1400000000, 1300000000, 0});
    const SftpClient::FileTimes times = client.getFileTimes(remotePath(QStringLiteral("t")));
    EXPECT_EQ(times.access, 1400000000);
    EXPECT_EQ(times.modification, 1300000000);
    // Removed behind the client's back, so the next query has to fail at the server.
    QFile::remove(remotePath(QStringLiteral("t")));
    EXPECT_TRUE(errorOf([&] {
                    client.getFileTimes(remotePath(QStringLiteral("t")));
                }).startsWith(QStringLiteral("A fájl jellemzői nem kérdezhetők le: ") + remotePath(QStringLiteral("t"))));
}

TEST_F(SftpServerTest, RenameReplacesOnlyWhenAsked)
{
    writeFileBytes(remotePath(QStringLiteral("a")), "new");
    writeFileBytes(remotePath(QStringLiteral("b")), "old");
    // With true an existing target is an error, and the checks below show that its content is
    // untouched.
    const QString refused = errorOf([&] { client.renameFile(remotePath(QStringLiteral("a")), remotePath(QStringLiteral("b")), true); });
    // The message has two parts: what was attempted, with both paths, and at the end the reason,
    // naming the existing target.
    EXPECT_TRUE(refused.startsWith(
        QStringLiteral("A fájl nem nevezhető át: %1 -> %2").arg(remotePath(QStringLiteral("a")), remotePath(QStringLiteral("b")))));
    EXPECT_TRUE(refused.endsWith(QStringLiteral("A cél már létezik: ") + remotePath(QStringLiteral("b"))));
    EXPECT_EQ(readFileBytes(remotePath(QStringLiteral("b"))), "old");
    // With false the same rename replaces b, and a is gone afterwards.
    client.renameFile(remotePath(QStringLiteral("a")), remotePath(QStringLiteral("b")), false);
    EXPECT_EQ(readFileBytes(remotePath(QStringLiteral("b"))), "new");
    EXPECT_FALSE(QFileInfo::exists(remotePath(QStringLiteral("a"))));
}

TEST_F(SftpServerTest, UploadReplacesTheFileWholeAndKeepsItsPermissions)
{
    const QString target = remotePath(QStringLiteral("page.html"));
    writeFileBytes(target, "old content");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    const QString source = writeFileBytes(local.filePath(QStringLiteral("page.html")), garbageBytes(200000, 5));
    // The default options replace an existing file, here 11 bytes by 200000.
    client.putFile(source, root, {});
    EXPECT_EQ(readFileBytes(target), readFileBytes(source));
    struct stat info
    {};
    ::stat(QFile::encodeName(target).constData(), &info);
    // The mask drops the file type bits from st_mode. The mode 0640 was set before the upload, so
    // the new content must have taken over the old file's permissions.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    SftpClient::UploadOptions noCreate;
    // Without create the upload may only write to a file that exists. The missing target makes
    // opening fail, and no empty file is left behind.
    noCreate.create = false;
    const QString lone = writeFileBytes(local.filePath(QStringLiteral("lone.txt")), "x");
    EXPECT_TRUE(errorOf([&] { client.putFile(lone, root, noCreate); }).startsWith(QStringLiteral("A fájl nem nyitható meg: ")));
    EXPECT_FALSE(QFileInfo::exists(remotePath(QStringLiteral("lone.txt"))));
}

TEST_F(SftpServerTest, TransfersCutOffByClosingLeaveBothSidesAsTheyWere)
{
    const QString target = remotePath(QStringLiteral("doc.txt"));
    writeFileBytes(target, "remote original");
    const QString source = writeFileBytes(local.filePath(QStringLiteral("doc.txt")), garbageBytes(1000000, 9));
    SftpClient::UploadOptions up;
    // Raises the closing flag from inside the transfer, after more than 100000 of the 1000000
    // bytes. The callback still returns true, so it is the flag that stops the upload and not the
    // callback's answer.
    up.progress = [&](std::uint64_t done, std::uint64_t) {
        if (done > 100000)
            closing = true;
        return true;
    };
    try {
        client.putFile(source, root, up);
        // ADD_FAILURE only records the failure and throws nothing, so the handler below cannot
        // swallow it.
        ADD_FAILURE() << "the upload reported success";
    } catch (const RemoteError& error) {
        EXPECT_EQ(error.kind(), RemoteError::Kind::CutOff);
        EXPECT_TRUE(error.message().contains(source));
    }
    // The old content survives the cut, and the listing after it shows that no partly sent file
    // stays in the folder.
    EXPECT_EQ(readFileBytes(target), "remote original");
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.txt")});

    // The flag must be lowered before the next request, or the download would be cut off before it
    // starts.
    closing = false;
    writeFileBytes(target, garbageBytes(1000000, 10));
    // The download writes over an existing working copy, so the check can tell whether a cut
    // transfer damages it.
    const QString working = writeFileBytes(local.filePath(QStringLiteral("copy.txt")), "local original");
    SftpClient::DownloadOptions down;
    down.progress = [&](std::uint64_t done, std::uint64_t) {
        if (done > 100000)
            closing = true;
        return true;
    };
    EXPECT_TRUE(errorOf([&] { client.getFile(root, QStringLiteral("doc.txt"), working, down); }).contains(QStringLiteral("megszakadt")));
    EXPECT_EQ(readFileBytes(working), "local original");

    // The connection still serves the next request.
    closing = false;
    EXPECT_EQ(client.fileSize(target), 1000000u);
    // The second way to stop: a callback that returns false. The message then names the remote
    // file.
    down.progress = [](std::uint64_t, std::uint64_t) { return false; };
    EXPECT_EQ(errorOf([&] { client.getFile(root, QStringLiteral("doc.txt"), working, down); }),
              QStringLiteral("A fájlátvitel megszakadt: ") + target);
    EXPECT_EQ(readFileBytes(working), "local original");
}

TEST_F(SftpServerTest, NamesTravelAsUtf8)
{
    // The accented name has to survive both directions: the disk shows what the upload sent, and
    // the listing shows what the client reads back.
    const QString name = QStringLiteral("árvíztűrő tükörfúrógép.txt");
    const QString source = writeFileBytes(local.filePath(name), "ő");
    client.putFile(source, root, {});
    EXPECT_EQ(readFileBytes(remotePath(name)), "ő");
    EXPECT_EQ(sortedNames(client.listDir(root)), QStringList{name});
}

TEST_F(SftpServerTest, MissingFilesGiveTheCallersMessageWithTheServersText)
{
    const QString missing = remotePath(QStringLiteral("none"));
    // The client's own line with the path comes first, then the server's status text on a line of
    // its own.
    EXPECT_EQ(errorOf([&] { client.deleteFile(missing); }),
              QStringLiteral("A fájl nem törölhető: ") + missing + QStringLiteral("\nNo such file"));
    EXPECT_EQ(errorOf([&] { client.getFile(root, QStringLiteral("none"), local.filePath(QStringLiteral("x")), {}); }),
              QStringLiteral("A fájl nem nyitható meg: ") + missing + QStringLiteral("\nNo such file"));
    // The remote file is opened before a local one is left behind, so a failed download creates
    // nothing.
    EXPECT_FALSE(QFileInfo::exists(local.filePath(QStringLiteral("x"))));
}

// ---- scripted servers ----

// Answers the connection steps; everything else goes to the test's own script.
ScriptedSftpPeer::Script connecting(std::uint32_t version, ScriptedSftpPeer::Script rest)
{
    // Captures the version and the script by value, because the returned function is used long
    // after this call has ended.
    return [version, rest](const ScriptedSftpPeer::Request& request) -> QByteArray {
        switch (request.type) {
        case Init:
            return fakeReply::version(version);
        case RealPath:
            return fakeReply::name(request.id, "/home/fake");
        case OpenDir:
            return fakeReply::handle(request.id, "D");
        case Close:
            return fakeReply::status(request.id, Ok);
        default:
            return rest(request);
        }
    };
}

TEST(SftpScriptedServer, VersionTwoIsUsedAndVersionFourRefused)
{
    std::vector<ScriptedSftpPeer::Request> log;
    SftpClient client(nullptr);
    // The script for other requests returns nothing, since connecting needs only the version
    // exchange and the path query.
    client.connect(std::make_unique<ScriptedSftpPeer>(connecting(2, [](auto&) { return QByteArray(); }), &log));
    EXPECT_EQ(client.version(), 2u);
    EXPECT_EQ(client.currentFolder(), QStringLiteral("/home/fake"));
    // Checked with ASSERT because the lines below index into the log.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].type, Init);
    EXPECT_EQ(log[0].id, 3u); // the version request carries the version, no id
    EXPECT_EQ(log[1].type, RealPath);
    EXPECT_EQ(log[1].id, 6u); // ids start at 5, and the version request took one

    // The message puts the client's highest version before the server's: 3<4.
    EXPECT_EQ(errorOf([&] { client.connect(std::make_unique<ScriptedSftpPeer>(connecting(4, [](auto&) { return QByteArray(); }))); }),
              QStringLiteral("Érvénytelen protokollváltozat: 3<4"));
    // The client was connected to the first server until now. The refused connect leaves it with
    // no connection at all, not with the old one.
    EXPECT_FALSE(client.isConnected());
}

TEST(SftpScriptedServer, StatusErrorsCarryTheServersStringsWhenThereAreAny)
{
    // The script captures this by reference, so the same connection can answer first without
    // strings and then with them.
    bool withStrings = false;
    SftpClient client(nullptr);
    client.connect(std::make_unique<ScriptedSftpPeer>(connecting(3, [&](const ScriptedSftpPeer::Request& request) {
        return fakeReply::status(request.id, Failure, "Permission denied", withStrings);
    })));
    // Without strings from the server the message is the client's line alone, with no empty lines
    // after it.
    EXPECT_EQ(errorOf([&] { client.deleteFile(QStringLiteral("/x")); }), QStringLiteral("A fájl nem törölhető: /x"));
    withStrings = true;
    // With strings, the server's text and its language tag each follow on a line of their own.
    EXPECT_EQ(errorOf([&] { client.makeDir(QStringLiteral("/d")); }),
              QStringLiteral("A könyvtár nem hozható létre: /d\nPermission denied\nen"));
}

TEST(SftpScriptedServer, NameEntriesTakeTheirTypeFromPermissionsElseTheLongName)
{
    struct Case
    {
        std::uint32_t flags;
        std::uint32_t permissions;
        const char* longName;
        std::uint8_t type;
    };
    // The type bits in the permissions win when present: 040755 is a folder even though its long
    // name starts like a file's. In the last row 0644 has no type bits, so the first letter of the
    // long name decides. With neither there is no type to give.
    const Case cases[] = {
        {HasPermissions, 0100644, "", RegularFile},
        {HasPermissions, 040755, "-rw", Folder},
        {HasPermissions, 0120777, "", SymbolicLink},
        {HasPermissions, 0060644, "", OtherType},
        {0, 0, "-rw-r--r-- 1 u g", RegularFile},
        {0, 0, "drwx", Folder},
        {0, 0, "/ a folder", Folder},
        {0, 0, "lrwx", SymbolicLink},
        {0, 0, "crw", OtherType},
        {0, 0, "", UnknownType},
        {HasPermissions, 0644, "d", Folder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typeOf(c.flags, c.permissions, QString::fromLatin1(c.longName)), c.type) << c.longName << " " << c.permissions;
}

// A server holding one file, answering reads with at most `largestAnswer` bytes and ending the
// file early at `endsAt`.
struct FileServer
{
    QByteArray content;
    int largestAnswer = 1 << 30;
    // A negative value means that reads run to the end of the content.
    qsizetype endsAt = -1;

    ScriptedSftpPeer::Script script()
    {
        // Captures this, so a test may change the content or endsAt between requests, and the
        // object has to outlive the client using the script.
        return connecting(3, [this](const ScriptedSftpPeer::Request& request) -> QByteArray {
            PacketReader reader = request.reader();
            switch (request.type) {
            case Open:
                return fakeReply::handle(request.id, "F");
            case FileStat:
                // Reports the full size even when endsAt is smaller. That contradiction is what
                // the short download test needs.
                return fakeReply::sizeAttributes(request.id, std::uint64_t(content.size()));
            case Read: {
                // The handle comes first in a read request and has to be read past to reach the
                // offset and the length.
                reader.string();
                const auto offset = qsizetype(reader.u64());
                const auto length = qsizetype(reader.u32());
                const qsizetype end = endsAt >= 0 ? endsAt : content.size();
                if (offset >= end)
                    return fakeReply::status(request.id, EndOfFile);
                // The smallest of the three limits counts. With largestAnswer 1000 and endsAt
                // 50000, a read of 4096 bytes at offset 49500 gets 500 bytes, and one at 50000
                // gets the end-of-file status above.
                return fakeReply::data(request.id, content.mid(offset, std::min({length, qsizetype(largestAnswer), end - offset})));
            }
            default:
                return fakeReply::status(request.id, Failure);
            }
        });
    }
};

TEST(SftpScriptedServer, DownloadsAskAgainAfterShortAnswersAndFailWhenTheFileEndsShort)
{
    QTemporaryDir local;
    const QString target = local.filePath(QStringLiteral("f"));
    // At most 1000 bytes per answer, so the 100000 bytes take at least 100 reads, and the client
    // has to ask again for what each short answer left out.
    FileServer server{garbageBytes(100000, 4), 1000};
    SftpClient client(nullptr);
    client.connect(std::make_unique<ScriptedSftpPeer>(server.script()));
    EXPECT_EQ(client.getFile(QStringLiteral("/d"), QStringLiteral("f"), target, {}), 100000u);
    EXPECT_EQ(readFileBytes(target), server.content);

    writeFileBytes(target, "working copy");
    // The server still announces 100000 bytes but ends the file at half. The client must compare
    // the two and not take the end of file for success.
    server.endsAt = 50000;
    EXPECT_EQ(errorOf([&] { client.getFile(QStringLiteral("/d"), QStringLiteral("f"), target, {}); }),
              QStringLiteral("A letöltés hiányos: /d/f (50000 / 100000 bájt érkezett)"));
    // An incomplete download leaves the earlier local content in place.
    EXPECT_EQ(readFileBytes(target), "working copy");
}

TEST(SftpScriptedServer, EmptyFilesSendNoReadAndOffsetsPastTheEndAreRefused)
{
    QTemporaryDir local;
    std::vector<ScriptedSftpPeer::Request> log;
    FileServer server;
    SftpClient client(nullptr);
    client.connect(std::make_unique<ScriptedSftpPeer>(server.script(), &log));
    // The folder is given with a trailing slash here and without one below, and both forms are
    // accepted. The announced size is 0, so nothing needs to be read.
    EXPECT_EQ(client.getFile(QStringLiteral("/d/"), QStringLiteral("empty"), local.filePath(QStringLiteral("e")), {}), 0u);
    // No bytes arrive, yet the local file has to be created.
    EXPECT_TRUE(QFileInfo(local.filePath(QStringLiteral("e"))).exists());
    for (const auto& request : log)
        EXPECT_NE(request.type, Read);

    server.content = "12345";
    SftpClient::DownloadOptions options;
    // One past the end of the five bytes in "12345", so there is no such position to start from.
    options.startOffset = 6;
    EXPECT_EQ(errorOf([&] { client.getFile(QStringLiteral("/d"), QStringLiteral("f"), local.filePath(QStringLiteral("g")), options); }),
              QStringLiteral("Érvénytelen fájlpozíció: /d/f (6)"));
    // A buffer of zero bytes could never move a transfer forward, so it is refused with an error.
    client.setBufferSize(0);
    EXPECT_EQ(errorOf([&] { client.getFile(QStringLiteral("/d"), QStringLiteral("f"), local.filePath(QStringLiteral("g")), {}); }),
              QStringLiteral("Érvénytelen pufferméret"));
}

TEST(SftpScriptedServer, RenameSendsNoFlagsWordAndReplacesOnlyThroughTheExtension)
{
    std::vector<ScriptedSftpPeer::Request> log;
    SftpClient client(nullptr);
    // Every request after the connection steps is answered with Ok, because only what the client
    // sends matters here.
    client.connect(std::make_unique<ScriptedSftpPeer>(
        connecting(3, [](const ScriptedSftpPeer::Request& request) { return fakeReply::status(request.id, Ok); }), &log));
    client.renameFile(QStringLiteral("/a"), QStringLiteral("/b"), false);
    ASSERT_EQ(log.back().type, Rename);
    // The request must hold the two paths and nothing more. A flags word, which later protocol
    // versions add, would leave bytes unread and make atEnd() false.
    PacketReader reader = log.back().reader();
    EXPECT_EQ(reader.string(), "/a");
    EXPECT_EQ(reader.string(), "/b");
    EXPECT_TRUE(reader.atEnd());
}

TEST(SftpScriptedServer, AnswersToOtherRequestsAreDroppedAndBrokenPacketsRefused)
{
    SftpClient client(nullptr);
    client.connect(std::make_unique<ScriptedSftpPeer>(connecting(3, [](const ScriptedSftpPeer::Request& request) -> QByteArray {
        // Two packets answer one request: a failure with the previous id, then the real
        // attributes. A client that did not compare ids would report the failure instead of 42.
        if (request.type == Stat)
            return fakeReply::status(request.id - 1, Failure) + fakeReply::sizeAttributes(request.id, 42);
        // A name reply that claims more bytes than it has.
        return sftp::PacketBuilder(Name, request.id).u32(1).u32(1000).finish();
    })));
    EXPECT_EQ(client.fileSize(QStringLiteral("/f")), 42u);
    // Opening the folder succeeds, so the broken packet arrives as the answer to the read. Its
    // entry claims a 1000-byte name with no bytes behind it, and the client must raise an error
    // and not read past the end.
    EXPECT_TRUE(errorOf([&] { client.listDir(QStringLiteral("/d")); }).startsWith(QStringLiteral("Hibás SFTP-csomag")));
}

} // namespace
