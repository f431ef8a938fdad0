// The background file jobs' work against temporary folders, and the runner's hand-over of
// results to the main thread.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "LocalHttpServer.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/jobs/FileJobRunner.h"
#include "files/jobs/FileJobWork.h"

using namespace FileJobs;

namespace {

// Builds the input for the paste tests. Length and second argument both depend on the index (i = 0
// passes 100 and 1, i = 2 passes 114 and 3), so a mix-up between two files shows when contents are
// compared. The returned paths are in index order, which callers rely on when they match files[i]
// with bytes[i].
QStringList makeFiles(const QString& folder, int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << writeFileBytes(folder + QStringLiteral("/f%1.txt").arg(i), garbageBytes(100 + i * 7, i + 1));
    return files;
}

TEST(FileJobs, TextFilesKeepEveryCharacterAndAFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    // Accented letters, the euro sign, Chinese characters and a CRLF together: a single-byte
    // encoding or a newline translation on the way to disk would change the bytes.
    const QString text = QStringLiteral("őű € 漢字\r\n");
    const QString utf8 = dir.filePath(QStringLiteral("a.txt"));
    EXPECT_FALSE(writeTextFile(utf8, text).failed());
    // An exact match with toUtf8() also proves that no byte order mark is put in front of UTF-8
    // text.
    EXPECT_EQ(readFileBytes(utf8), text.toUtf8());
    const QString utf16 = dir.filePath(QStringLiteral("b.txt"));
    EXPECT_FALSE(writeTextFile(utf16, text, true).failed());
    const QByteArray bytes = readFileBytes(utf16);
    // FF FE marks little-endian UTF-16. This is an ASSERT because the next step skips two bytes
    // and would read outside a shorter array.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The mark is skipped and the remaining bytes are halved into 16-bit units: the text has 9
    // units, so the file has 20 bytes and (20 - 2) / 2 = 9. fromUtf16 without a mark reads in the
    // host's byte order, so this comparison expects a little-endian machine.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2), text);
    // A folder in the way: the write fails with a reason.
    QDir(dir.path()).mkdir(QStringLiteral("c.txt"));
    const Outcome failed = writeTextFile(dir.filePath(QStringLiteral("c.txt")), text);
    EXPECT_TRUE(failed.failed());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("c.txt"))).isDir());
}

TEST(FileJobs, RenameKeepsAnExistingTargetAndReportsWithoutWords)
{
    QTemporaryDir dir;
    const QString a = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), "a");
    writeFileBytes(dir.filePath(QStringLiteral("b.txt")), "b");

    // The source is a full path while the target is a bare name, looked up in the source's own
    // folder. That name is already taken here.
    const Outcome clash = renameFile(a, QStringLiteral("b.txt"));
    // The error is a single space: not empty, so it still marks a failure, but without a reason to
    // show. reportLine then ends in "Hiba" with no colon, unlike the "busy" case of the delete
    // test, which ends in "Hiba: busy".
    EXPECT_EQ(clash.error, QStringLiteral(" "));
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("b.txt"))), "b");
    EXPECT_EQ(reportLine(Mode::Rename, a, QStringLiteral("b.txt"), clash), QStringLiteral("[X] [Átnevezés] : %1 > b.txt - Hiba").arg(a));

    const Outcome ok = renameFile(a, QStringLiteral("c.txt"));
    EXPECT_FALSE(ok.failed());
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("c.txt"))), "a");
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(reportLine(Mode::Rename, a, QStringLiteral("c.txt"), ok), QStringLiteral("[Átnevezés] : %1 > c.txt").arg(a));

    // A new name holding a separator must fail, since the rename works with a name inside the same
    // folder.
    EXPECT_TRUE(renameFile(dir.filePath(QStringLiteral("c.txt")), QStringLiteral("x/y")).failed());
}

TEST(FileJobs, DeleteReportsTemporaryFilesOnlyOnFailure)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.txt"));
    // A file that is already gone counts as deleted, not as an error.
    const Outcome nothing = deleteFile(missing, false);
    EXPECT_FALSE(nothing.failed());
    // The last argument marks a temporary file: its successful delete gives an empty line. The two
    // reportLine checks at the end of this test show the contrast: an ordinary success is
    // reported, and so is a temporary file's failure.
    EXPECT_TRUE(reportLine(Mode::DeleteFile, missing, QStringLiteral("tempdelete"), nothing, true).isEmpty());

    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString file = writeFileBytes(dir.filePath(QStringLiteral("sub/a.txt")), "a");
    // A file without write permission has to be deletable too; on Windows the read-only attribute
    // blocks a plain delete.
    QFile(file).setPermissions(QFileDevice::ReadOwner);
    // With true as second argument, the folder that the delete leaves empty is removed as well.
    EXPECT_FALSE(deleteFile(file, true).failed());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("sub"))));
    EXPECT_EQ(reportLine(Mode::DeleteFile, file, {}, Outcome{}), QStringLiteral("[Törlés] : ") + file);
    EXPECT_EQ(reportLine(Mode::DeleteFile, file, {}, Outcome{QStringLiteral("busy"), {}, {}}, true),
              QStringLiteral("[X] [Törlés] : %1 - Hiba: busy").arg(file));
}

TEST(FileJobs, PasteCopiesAndCutsEveryFile)
{
    QTemporaryDir src, copyTarget, cutTarget;
    const QStringList files = makeFiles(src.path(), 50);
    // The contents are read up front because the cut further down removes the sources, leaving
    // nothing to compare with.
    QList<QByteArray> bytes;
    for (const QString& f : files)
        bytes << readFileBytes(f);

    const Outcome copied = pasteFiles(files, copyTarget.path(), false);
    EXPECT_FALSE(copied.failed()) << copied.error.toStdString();
    // One heading line plus one line for each of the 50 files. The ASSERT also guards first()
    // against an empty list.
    ASSERT_EQ(copied.resultLines.size(), 51);
    EXPECT_EQ(copied.resultLines.first(), QStringLiteral("Másolás > ") + copyTarget.path());
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(readFileBytes(copyTarget.filePath(QFileInfo(files[i]).fileName())), bytes[i]) << i;

    // The same sources serve again, which works because the copy before left them in place.
    const Outcome cut = pasteFiles(files, cutTarget.path(), true);
    EXPECT_FALSE(cut.failed());
    EXPECT_EQ(cut.resultLines.first(), QStringLiteral("Áthelyezés > ") + cutTarget.path());
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_FALSE(QFileInfo::exists(files[i]));
        EXPECT_EQ(readFileBytes(cutTarget.filePath(QFileInfo(files[i]).fileName())), bytes[i]);
    }
}

TEST(FileJobs, PasteIntoTheSourceFolderLosesNothing)
{
    QTemporaryDir dir;
    const QStringList files = makeFiles(dir.path(), 3);
    QList<QByteArray> bytes;
    for (const QString& f : files)
        bytes << readFileBytes(f);
    // The cut is the risky round: copying a file onto itself and then removing the source would
    // lose the only copy.
    for (const bool cut : {false, true}) {
        // The trailing slash spells the folder differently from the way the source paths were
        // built, so the outcome must not hang on the two strings being equal.
        const Outcome out = pasteFiles(files, dir.path() + QLatin1Char('/'), cut);
        EXPECT_TRUE(out.failed());
        for (int i = 0; i < files.size(); ++i)
            EXPECT_EQ(readFileBytes(files[i]), bytes[i]) << "cut " << cut;
        EXPECT_TRUE(out.resultLines.at(1).startsWith(QStringLiteral("[X] ")));
        EXPECT_TRUE(out.resultLines.at(1).endsWith(QStringLiteral(" : Hiba: CopyFile")));
    }
}

// A cut is a copy followed by removing the source, so a copy that fails must stop before the
// removal. The missing target folder forces that failure.
TEST(FileJobs, FailedCutCopyLeavesTheSource)
{
    QTemporaryDir dir;
    const QString file = writeFileBytes(dir.filePath(QStringLiteral("a.txt")), "a");
    const QString missingFolder = dir.filePath(QStringLiteral("no/such"));
    const Outcome out = pasteFiles({file}, missingFolder, true);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(out.resultLines.at(1), QStringLiteral("[X] %1 > %2/a.txt : Hiba: CopyFile").arg(file, missingFolder));
    // The error text gathers the failed lines, each closed by a newline; with one file it is that
    // single line plus the newline.
    EXPECT_EQ(out.error, out.resultLines.at(1) + QLatin1Char('\n'));
}

TEST(FileJobs, PasteStopsWhenAsked)
{
    QTemporaryDir src, dst;
    const QStringList files = makeFiles(src.path(), 5);
    int steps = 0;
    // The check answers false twice and true on its third call. Asked once before each file, that
    // lets two files through and stops before the third, giving the heading plus two lines and two
    // files in the target.
    const Outcome out = pasteFiles(files, dst.path(), false, [&] { return ++steps > 2; });
    EXPECT_EQ(out.resultLines.size(), 3);
    EXPECT_EQ(QDir(dst.path()).entryList(QDir::Files).size(), 2);
}

TEST(FileJobs, MoveReplacesTheTargetOnlyOnSuccess)
{
    QTemporaryDir dir;
    const QString target = writeFileBytes(dir.filePath(QStringLiteral("t.png")), "old");
    // With no source to move, the old target must survive, so it may not be removed before the new
    // file is known to be available.
    EXPECT_TRUE(moveFile(dir.filePath(QStringLiteral("missing.png")), target).failed());
    EXPECT_EQ(readFileBytes(target), "old");

    const QString source = writeFileBytes(dir.filePath(QStringLiteral("s.png")), "new");
    EXPECT_FALSE(moveFile(source, target).failed());
    EXPECT_EQ(readFileBytes(target), "new");
    EXPECT_FALSE(QFileInfo::exists(source));
}

TEST(FileJobs, ShellCommandNeedsFiveLinesAndANumber)
{
    int started = 0;
    ShellCommand seen;
    // Stands in for the real starter: it counts the calls and keeps the command, so the test can
    // inspect the parsed fields without launching a program.
    const ShellStarter start = [&](const ShellCommand& c, QString*) {
        ++started;
        seen = c;
        return true;
    };
    // Four lines are too few for a command: nothing is started, and this is not reported as a
    // failure either.
    EXPECT_FALSE(runShellCommand({QStringLiteral("open"), QStringLiteral("a"), {}, {}}, start).failed());
    EXPECT_EQ(started, 0);

    // Five lines, but the last is not a number. The starter is not reached, and the message comes
    // back in secondList rather than in resultLines.
    const Outcome bad = runShellCommand({QStringLiteral("open"), QStringLiteral("a"), {}, {}, QStringLiteral("x")}, start);
    EXPECT_EQ(started, 0);
    ASSERT_EQ(bad.secondList.size(), 1);
    EXPECT_TRUE(bad.secondList.first().startsWith(QStringLiteral("Futtatás-Hiba:\n")));

    EXPECT_FALSE(runShellCommand({QStringLiteral("open"), QStringLiteral("/bin/prog"), QStringLiteral("-a \"b c\""), QStringLiteral("/tmp"),
                                  QStringLiteral("1")},
                                 start)
                     .failed());
    // The argument line is split the way a shell would do it: the quotes keep "b c" together as
    // one argument and are dropped themselves.
    EXPECT_EQ(seen.arguments, (QStringList{QStringLiteral("-a"), QStringLiteral("b c")}));

    // A starter reports its reason through the pointer, and the test expects that text at the end
    // of the message for the user.
    const ShellStarter refuse = [](const ShellCommand&, QString* error) {
        *error = QStringLiteral("nincs ilyen program");
        return false;
    };
    EXPECT_TRUE(runShellCommand({{}, QStringLiteral("x"), {}, {}, QStringLiteral("1")}, refuse)
                    .secondList.first()
                    .endsWith(QStringLiteral("nincs ilyen program")));
}

TEST(FileJobs, CleanupDropsMissingEntriesAndEmptyBackupFolders)
{
    QTemporaryDir dir;
    const QString kept = writeFileBytes(dir.filePath(QStringLiteral("kept.html")), "x");
    const QString gone = dir.filePath(QStringLiteral("gone.html"));
    QDir(dir.path()).mkpath(QStringLiteral("backup/empty"));
    writeFileBytes(dir.filePath(QStringLiteral("backup/full/a.bak")), "x");

    CleanupInput in;
    // One switch per character. This value has the loaded list, the reopen list and the backup
    // folders handled; "0000" below must leave the loaded list unchanged.
    in.which = QStringLiteral("0111");
    in.loadedFiles = {kept, gone};
    // The missing file stands on both sides of the kept one, so dropping just the first match
    // would leave one behind.
    in.reopenFiles = {gone, kept, gone};
    in.backupRoot = dir.filePath(QStringLiteral("backup"));
    const CleanupResult r = cleanProgramFiles(in);
    EXPECT_EQ(r.loadedFiles, QStringList{kept});
    EXPECT_EQ(r.reopenFiles, QStringList{kept});
    EXPECT_TRUE(r.loadedFilesChanged && r.reopenFilesChanged);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("backup/empty"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("backup/full/a.bak"))));
    EXPECT_TRUE(r.outcome.resultLines.contains(dir.filePath(QStringLiteral("backup/empty"))));

    in.which = QStringLiteral("0000");
    EXPECT_FALSE(cleanProgramFiles(in).loadedFilesChanged);
}

TEST(FileJobs, MissingDocumentsGetTheirNewestBackupUnlessOneIsThere)
{
    QTemporaryDir dir;
    const QString backup = writeFileBytes(dir.filePath(QStringLiteral("b/page.html.1")), "copy");
    const QString taken = writeFileBytes(dir.filePath(QStringLiteral("c/page2.html.1")), "copy2");
    writeFileBytes(dir.filePath(QStringLiteral("c/page2.html")), "there");
    // Each entry holds the document's path, its newest backup and a folder. The copy goes into
    // that folder under the document's own name: page.html from b/page.html.1 becomes b/page.html.
    // The second entry is skipped because c/page2.html exists, the third because it has no backup.
    // The result lists what was restored.
    const QStringList restored = restoreMissingDocuments({
        {dir.filePath(QStringLiteral("page.html")), backup, dir.filePath(QStringLiteral("b"))},
        {dir.filePath(QStringLiteral("page2.html")), taken, dir.filePath(QStringLiteral("c"))},
        {dir.filePath(QStringLiteral("page3.html")), {}, dir.filePath(QStringLiteral("c"))},
    });
    EXPECT_EQ(restored, QStringList{dir.filePath(QStringLiteral("b/page.html"))});
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("b/page.html"))), "copy");
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("c/page2.html"))), "there");
}

TEST(FileJobs, LinkedFilesGetFreeNamesAndOnlyWebAddressesAreFetched)
{
    QTemporaryDir dir;
    LocalHttpServer server;
    // This address and the next end in the same file name once the query is dropped, so the second
    // download has to take pic_1.png.
    server.put(QStringLiteral("/a/pic.png?x=1"), "PNG1");
    server.put(QStringLiteral("/b/pic.png"), "PNG22");
    // %2F decodes to a slash, which turns the last part into "../../evil.txt". Taking the name
    // before decoding would let the path leave the folder.
    server.put(QStringLiteral("/..%2F..%2Fevil.txt"), "evil");
    const QString folder = dir.filePath(QStringLiteral("links"));
    const QString local = writeFileBytes(dir.filePath(QStringLiteral("secret.txt")), "secret");
    const QStringList addresses{server.url(QStringLiteral("/a/pic.png?x=1")), server.url(QStringLiteral("/b/pic.png")),
                                server.url(QStringLiteral("/..%2F..%2Fevil.txt")), server.url(QStringLiteral("/gone.png")), local};
    const Outcome out = downloadLinkedFiles(addresses, folder, QStringLiteral("|"), 5000);
    ASSERT_EQ(out.resultLines.size(), 5);
    const QString f = folder + QLatin1Char('/');
    EXPECT_TRUE(out.resultLines[0].startsWith(QLatin1Char('|') + addresses[0] + QLatin1Char('|') + f + QStringLiteral("pic.png|")));
    EXPECT_TRUE(out.resultLines[1].startsWith(QLatin1Char('|') + addresses[1] + QLatin1Char('|') + f + QStringLiteral("pic_1.png|")));
    EXPECT_EQ(readFileBytes(f + QStringLiteral("pic.png")), QByteArray("PNG1"));
    EXPECT_EQ(readFileBytes(f + QStringLiteral("pic_1.png")), QByteArray("PNG22"));
    // The decoded name cannot climb out of the folder.
    EXPECT_TRUE(QFileInfo::exists(f + QStringLiteral("evil.txt")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("evil.txt"))));
    // A missing page and a local path are failures; the local file is not copied.
    EXPECT_TRUE(out.resultLines[3].startsWith(QStringLiteral("|[X]")));
    EXPECT_FALSE(QFileInfo::exists(f + QStringLiteral("gone.png")));
    // A failed line keeps the same separators but leaves the path empty, so a reader can split
    // both kinds alike.
    EXPECT_EQ(out.resultLines[4], QStringLiteral("|[X]") + local + QStringLiteral("||"));
    // pic.png, pic_1.png and evil.txt: the two failures leave no file behind, not even an empty
    // one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

TEST(FileJobs, FetchedUrlIsTextOrAFileAndAFailureIsNeverSuccess)
{
    QTemporaryDir dir;
    LocalHttpServer server;
    server.put(QStringLiteral("/page.html"), "<p>\xc3\xa1</p>");
    const QString page = server.url(QStringLiteral("/page.html"));
    // An empty target asks for the page as text; with a path the bytes go to that file instead.
    Outcome text = fetchUrl(page, QString(), false, 5000);
    EXPECT_FALSE(text.failed());
    EXPECT_EQ(text.text, QStringLiteral("<p>á</p>"));
    // The true flag puts the address on a line of its own before the text.
    EXPECT_EQ(fetchUrl(page, QString(), true, 5000).text, page + QStringLiteral("\n<p>á</p>"));

    // The target exists beforehand, so a failed fetch that truncates or replaces it would show.
    const QString target = writeFileBytes(dir.filePath(QStringLiteral("keep.html")), "old");
    for (const QString& bad : {server.url(QStringLiteral("/missing")), server.url(QStringLiteral("/cut/page.html")),
                               dir.filePath(QStringLiteral("keep.html")), QStringLiteral("ftp://127.0.0.1/x")}) {
        const Outcome out = fetchUrl(bad, target, false, 5000);
        EXPECT_TRUE(out.failed()) << bad.toStdString();
        EXPECT_EQ(readFileBytes(target), QByteArray("old")) << bad.toStdString();
        EXPECT_TRUE(downloadLogLine(bad, target, out).startsWith(QStringLiteral("[X] "))) << bad.toStdString();
        EXPECT_TRUE(downloadLogLine(bad, target, out).endsWith(QStringLiteral(" > ") + nrv::texts().word(4)));
    }
    const Outcome saved = fetchUrl(page, target, false, 5000);
    ASSERT_FALSE(saved.failed());
    EXPECT_EQ(readFileBytes(target), QByteArray("<p>\xc3\xa1</p>"));
    // Size counts bytes, not characters: 3 for "<p>", 2 for the accented letter in UTF-8 and 4 for
    // "</p>".
    EXPECT_EQ(saved.size, 9);
    const QString line = downloadLogLine(page, target, saved);
    EXPECT_TRUE(line.contains(page));
    EXPECT_TRUE(line.contains(QStringLiteral(" > ") + target + QStringLiteral(" (")));
    EXPECT_TRUE(line.endsWith(QLatin1Char(')')));
}

TEST(FileJobs, OnlyTextualDownloadsCountAsText)
{
    struct Case
    {
        const char* type;
        // A QByteArray rather than a C string, because two of the heads contain zero bytes and
        // need an explicit length; without it they would be cut at the first zero.
        QByteArray head;
        bool text;
    };
    // The first rows show that a charset parameter does not disturb the match and that an "+xml"
    // type counts as text. The zip row's head is two printable letters, so there the type decides
    // and not the bytes.
    const Case cases[] = {
        {"text/html; charset=utf-8", "<p>", true},
        {"application/json", "{}", true},
        {"application/rss+xml", "<rss>", true},
        {"image/png", "\x89PNG", false},
        {"application/zip", "PK", false},
        // No type, or the generic one: the bytes decide.
        {"", "plain\ttext\r\n", true},
        {"application/octet-stream", QByteArray("PK\x03\x04\0\0", 6), false},
        {"", QByteArray("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTextContent(QString::fromLatin1(c.type), c.head), c.text) << c.type << " " << c.head.toHex().constData();
}

TEST(FileJobRunner, EndStepRunsOnTheMainThreadUnlessClosing)
{
    FileJobRunner runner;
    Qt::HANDLE workThread = nullptr;
    Qt::HANDLE endThread = nullptr;
    QString seen;
    // Both steps write to locals through references, so the test has to wait for the runner before
    // it reads them or returns.
    runner.run(
        QStringLiteral("job"),
        [&](const StopCheck&) {
            workThread = QThread::currentThreadId();
            return Outcome{QStringLiteral("failed"), {}, {}};
        },
        [&](const Outcome& o) {
            endThread = QThread::currentThreadId();
            seen = o.error;
        });
    ASSERT_TRUE(runner.waitForWorkers(5000));
    EXPECT_EQ(seen, QStringLiteral("failed"));
    // The end step runs on the thread that calls waitForWorkers, while that call is waiting.
    EXPECT_EQ(endThread, QThread::currentThreadId());
    EXPECT_NE(workThread, QThread::currentThreadId());

    bool ended = false;
    bool stopSeen = false;
    // This flag is global and outlives the test. The wait's result is therefore stored and checked
    // after the flag is reset; an ASSERT in between could return early and leave later tests in
    // the closing state.
    nrv::closingFlag = true;
    runner.run(
        {},
        [&](const StopCheck& stop) {
            // The job still runs while the program is closing, but its stop check answers true
            // from the start; what is dropped is the end step.
            stopSeen = stop();
            return Outcome{};
        },
        [&](const Outcome&) { ended = true; });
    const bool done = runner.waitForWorkers(5000);
    nrv::closingFlag = false;
    EXPECT_TRUE(done);
    EXPECT_TRUE(stopSeen);
    EXPECT_FALSE(ended);
}

// A slow first write of a lane must land before a quick second one, and a write still waiting
// is replaced by a later one of the same file.
TEST(FileJobRunner, LaneJobsLandInOrderAndALaterWriteReplacesOneNotBegun)
{
    FileJobRunner runner;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.txt"));
    QStringList ended;
    const auto write = [&](const QString& text, int delayMs) {
        // File and text are captured by value because a queued job runs after this helper has
        // returned.
        return [file, text, delayMs](const StopCheck&) {
            QThread::msleep(delayMs);
            writeFileBytes(file, text.toUtf8());
            return Outcome{};
        };
    };
    const auto note = [&](const QString& text) { return [&ended, text](const Outcome&) { ended << text; }; };

    // The 300 ms delay keeps this job under way while the next three are queued, so they meet a
    // busy lane.
    runner.runInLane(QStringLiteral("lane"), QStringLiteral("f"), write(QStringLiteral("slow first"), 300), note(QStringLiteral("first")));
    runner.runInLane(QStringLiteral("lane"), QStringLiteral("f"), write(QStringLiteral("replaced"), 0), note(QStringLiteral("replaced")));
    runner.runInLane(QStringLiteral("lane"), QStringLiteral("other"), write(QStringLiteral("other"), 0), note(QStringLiteral("other")));
    runner.runInLane(QStringLiteral("lane"), QStringLiteral("f"), write(QStringLiteral("second"), 0), note(QStringLiteral("second")));
    // The running job, "other" and "second". The "replaced" job shares the key "f" with "second"
    // and had not begun, so it is gone already.
    EXPECT_EQ(runner.laneLength(QStringLiteral("lane")), 3);
    ASSERT_TRUE(runner.waitForWorkers(5000));
    ASSERT_TRUE(runner.waitForWorkers(5000)); // the lane starts its next job from the end step
    // Each job is started from the end step of the one before, so a single wait may return between
    // two jobs. The loop keeps waiting until the lane is empty, for at most 100 rounds of 50 ms.
    for (int i = 0; i < 100 && runner.laneLength(QStringLiteral("lane")) > 0; ++i)
        runner.waitForWorkers(50);
    // "other" comes before "second": the later write goes to the end of the queue instead of
    // taking over the place of the one it replaces. The replaced job's end step does not run
    // either.
    EXPECT_EQ(ended, (QStringList{QStringLiteral("first"), QStringLiteral("other"), QStringLiteral("second")}));
    EXPECT_EQ(readFileBytes(file), QByteArray("second"));

    // Settling: the waiting jobs are dropped and the one under way has finished its work.
    ended.clear();
    runner.runInLane(QStringLiteral("lane"), QStringLiteral("f"), write(QStringLiteral("under way"), 300), note(QStringLiteral("a")));
    runner.runInLane(QStringLiteral("lane"), QStringLiteral("f"), write(QStringLiteral("dropped"), 0), note(QStringLiteral("b")));
    // After this returns, the caller may write the file itself without a job of the lane
    // overwriting it.
    ASSERT_TRUE(runner.settleLane(QStringLiteral("lane"), 5000));
    EXPECT_EQ(readFileBytes(file), QByteArray("under way"));
    writeFileBytes(file, QByteArray("own write"));
    // Gives a job that was wrongly kept the time to run and overwrite the file, which the next
    // check would catch.
    runner.waitForWorkers(2000);
    EXPECT_EQ(readFileBytes(file), QByteArray("own write"));
    // The job that was under way still gets its end step; the dropped one does not.
    EXPECT_EQ(ended, QStringList{QStringLiteral("a")});
    EXPECT_EQ(runner.laneLength(QStringLiteral("lane")), 0);
}

} // namespace
