// Backups: the index and comment files, the naming of copies, the rules of what gets backed
// up, the table of running backups, the worker's copy and the timed and commanded runs over
// open documents.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "TestSupport.h"
#include "WorkspaceFixture.h"
#include "core/TextTables.h"
#include "documents/backup/BackupComments.h"
#include "documents/backup/BackupJob.h"
#include "documents/backup/BackupListing.h"
#include "documents/backup/BackupLog.h"
#include "documents/backup/BackupPlan.h"
#include "documents/backup/BackupService.h"
#include "documents/backup/BackupSlots.h"
#include "documents/backup/BackupStore.h"
#include "documents/backup/BackupTextFile.h"
#include "documents/save/SealedDocument.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

namespace {
// Sorted by name, so a test can compare the whole list. Hidden files are left out, because the
// filter does not ask for them.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Low byte first, then high byte: U+00E1 becomes E1 00. No byte order mark is written, so a caller
// that compares a whole file puts FF FE in front itself.
QByteArray utf16le(const QString& s)
{
    QByteArray out;
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// The order of the members matters: root is built from dir, and store from root. The root ends in
// a slash, so tests append folder names to it directly. The temporary folder and all that the
// store wrote there go away with the fixture.
struct StoreFixture
{
    QTemporaryDir dir;
    QString root = dir.filePath(QStringLiteral("Backup")) + QLatin1Char('/');
    BackupStore store{root};
};
} // namespace

// With false, folderFor only looks a file up and gives an empty string for an unknown one. With
// true it also enters the file in the index and makes the folder.
TEST(BackupStore, FirstBackupMakesFolderAndIndexLine)
{
    StoreFixture f;
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/w/index.html"), false), QString());
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/w/index.html"), true), f.root + QStringLiteral("index/"));
    EXPECT_TRUE(QFileInfo(f.root + QStringLiteral("index")).isDir());
    // UTF-16LE behind its mark, CR LF after every line.
    EXPECT_EQ(readFileBytes(f.store.indexPath()), QByteArray("\xFF\xFE", 2) + utf16le(QStringLiteral("/w/index.html|index\r\n")));
    // Same name elsewhere: a folder of its own, also when one name ends the other.
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/w/a.txt"), true), f.root + QStringLiteral("a/"));
    // The indexed path /w/a.txt is the tail of this one, so a lookup that compared only line ends
    // would hand out the wrong folder. The name a is taken, hence a_0 here and a_1 for the next
    // file.
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/x/w/a.txt"), true), f.root + QStringLiteral("a_0/"));
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/y/a.txt"), true), f.root + QStringLiteral("a_1/"));
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/w/a.txt"), false), f.root + QStringLiteral("a/"));
    EXPECT_EQ(f.store.folderPath(QStringLiteral("/x/w/a.txt")), f.root + QStringLiteral("a_0"));
    EXPECT_EQ(f.store.fileOfFolder(QStringLiteral("a_0/")), QStringLiteral("/x/w/a.txt"));
    EXPECT_EQ(f.store.fileOfFolder(QStringLiteral("A_0")), QString()); // names keep their case
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/W/a.txt"), false), QString());

    // A folder already on disk is passed over; a removed indexed folder is made again.
    QDir().mkpath(f.root + QStringLiteral("page"));
    // The index knows no page folder, but the disk has one. Taking it would mix foreign files with
    // the copies, so the number suffix is used here as well.
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/w/page.html"), true), f.root + QStringLiteral("page_0/"));
    QDir(f.root + QStringLiteral("a")).removeRecursively();
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/w/a.txt"), true), f.root + QStringLiteral("a/"));
    EXPECT_TRUE(QFileInfo(f.root + QStringLiteral("a")).isDir());

    // A second store sees only what was written to the index file. Five entries are index.html,
    // the three a.txt files and page.html: the lookups with false and the folder made again added
    // none.
    BackupStore again(f.root);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.entries().size(), 5);
    EXPECT_EQ(again.folderPath(QStringLiteral("/y/a.txt")), f.root + QStringLiteral("a_1"));
}

// The index puts a bar between file and folder, so a bar within a path is the hard case: the line
// must not be cut at the first one.
TEST(BackupStore, SeparatorInFileNamesAndOtherEncodings)
{
    StoreFixture f;
    const QString odd = QStringLiteral("/w/a|b.txt");
    EXPECT_EQ(f.store.folderFor(odd, true), f.root + QStringLiteral("a_b/"));
    // If the line for a|b.txt were cut at its first bar, it would read as an entry for /w/a, and
    // this lookup would find it.
    EXPECT_EQ(f.store.folderFor(QStringLiteral("/w/a"), false), QString());
    BackupStore again(f.root);
    again.load();
    EXPECT_EQ(again.indexedFile(odd), odd);

    // Written elsewhere: UTF-8 behind its mark, or the legacy page without one.
    writeFileBytes(f.store.indexPath(), "\xEF\xBB\xBF/w/\xC3\xA1rv\xC3\xADz.txt|arviz\r\n");
    again.load();
    EXPECT_EQ(again.folderPath(QStringLiteral("/w/árvíz.txt")), f.root + QStringLiteral("arviz"));
    // With no mark at the start, the single byte E1 has to be read as á. It is not valid UTF-8
    // before a dot, so decoding it that way would lose the name.
    writeFileBytes(f.store.indexPath(), "/w/\xE1.txt|a\n");
    again.load();
    EXPECT_EQ(again.folderPath(QStringLiteral("/w/á.txt")), f.root + QStringLiteral("a"));
}

TEST(BackupStore, CopyOfAFileAndLatestCopy)
{
    StoreFixture f;
    const QString folder = f.store.folderFor(QStringLiteral("/w/index.html"), true);
    // The folder leads back to the file through the index; the copy itself need not exist yet, as
    // 0.html is written further down.
    EXPECT_EQ(f.store.fileOfCopy(folder + QStringLiteral("0.html")), QStringLiteral("/w/index.html"));
    EXPECT_EQ(f.store.fileOfCopy(QStringLiteral("/elsewhere/index/0.html")), QString());
    EXPECT_TRUE(f.store.isInside(folder + QStringLiteral("0.html")));
    EXPECT_EQ(f.store.lastCopy(QStringLiteral("/w/index.html")), QString());
    writeFileBytes(folder + QStringLiteral("last.html"), "x");
    EXPECT_EQ(f.store.lastCopy(QStringLiteral("/w/index.html")), folder + QStringLiteral("last.html"));
    EXPECT_EQ(f.store.latestCopy(QStringLiteral("/w/index.html")), folder + QStringLiteral("last.html"));
    // A write cut short by a kill leaves its temporary file: never taken for a copy.
    writeFileBytes(folder + QStringLiteral("0.html"), "newer");
    // Both copies are written within moments of each other, so their times could be equal. Moving
    // this one ten seconds ahead makes it the newest beyond doubt.
    QFile newer(folder + QStringLiteral("0.html"));
    ASSERT_TRUE(newer.open(QIODevice::ReadWrite));
    newer.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
    newer.close();
    writeFileBytes(folder + QStringLiteral(".1.html.nrv-Ab12Cd"), "cut");
    EXPECT_EQ(f.store.latestCopy(QStringLiteral("/w/index.html")), folder + QStringLiteral("0.html"));
    // A file that was never indexed gives an empty path, not an error.
    EXPECT_EQ(f.store.latestCopy(QStringLiteral("/w/other.html")), QString());
}

TEST(BackupStore, LostDocumentsAreMissingLocalFilesWithACopy)
{
    StoreFixture f;
    const QString here = f.dir.filePath(QStringLiteral("here.html"));
    const QString gone = f.dir.filePath(QStringLiteral("gone.html"));
    const QString goneWithout = f.dir.filePath(QStringLiteral("nocopy.html"));
    writeFileBytes(here, "x");
    for (const QString& file : {here, gone})
        writeFileBytes(f.store.folderFor(file, true) + QStringLiteral("0.html"), "copy");
    f.store.folderFor(goneWithout, true); // a folder, but no copy in it
    // Only gone.html passes: here.html still exists, nocopy.html has an empty folder, the web
    // address is no local file, and the empty name is skipped. The second mention of gone.html
    // adds no second result.
    EXPECT_EQ(f.store.lostWithCopies({here, gone, goneWithout, QStringLiteral("http://a/gone.html"), gone, QString()}), QStringList{gone});
    // A worker looks on a snapshot of the index, which later entries do not change.
    const BackupStore snapshot(f.store);
    const QString later = f.dir.filePath(QStringLiteral("later.html"));
    writeFileBytes(f.store.folderFor(later, true) + QStringLiteral("0.html"), "copy");
    EXPECT_EQ(snapshot.lostWithCopies({gone, later}), QStringList{gone});
    EXPECT_EQ(f.store.lostWithCopies({gone, later}), QStringList({gone, later}));
}

// choose only names a target from what the folder holds at that moment; the test writes the files
// itself between the calls to move the choice on.
TEST(BackupPlan, CopyNamesAndExceptions)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QString file = QStringLiteral("/w/index.html");
    using K = BackupPlan::Kind;
    EXPECT_EQ(BackupPlan::choose(folder, file, K::Normal).path, folder + QStringLiteral("index.html"));
    writeFileBytes(folder + QStringLiteral("index.html"), "a");
    EXPECT_EQ(BackupPlan::choose(folder, file, K::Normal).path, folder + QStringLiteral("0.html"));
    writeFileBytes(folder + QStringLiteral("0.html"), "b");
    writeFileBytes(folder + QStringLiteral("2.html"), "c");
    // Taken so far are index.html, 0.html and 2.html, so the gap at 1 is filled before 3 is used.
    const BackupPlan::Target t = BackupPlan::choose(folder, file, K::Normal);
    EXPECT_EQ(t.path, folder + QStringLiteral("1.html")); // the smallest free number
    EXPECT_EQ(t.number, 1);
    EXPECT_EQ(BackupPlan::choose(folder, file, K::LastCopy).path, folder + QStringLiteral("last.html"));
    // The copy for comparison never takes the first copy's name.
    EXPECT_EQ(BackupPlan::choose(folder, file, K::ForCompare).path, folder + QStringLiteral("compare.html"));
    // A file without a suffix gives a copy without one, and no trailing dot.
    EXPECT_EQ(BackupPlan::choose(folder, QStringLiteral("/w/Makefile"), K::LastCopy).path, folder + QStringLiteral("last"));

    // Every suffix has a blank on both sides, the first and the last too, so whole suffixes can be
    // told apart: doc and docx are separate entries.
    const QString exceptions = QStringLiteral(" exe com gif png bmp jpg jpeg tiff odt ods xls doc docx ");
    const struct
    {
        const char* file;
        bool excepted;
    } cases[] = {
        {"/w/x.png", true}, {"/w/x.PNG", false}, {"/w/x.png.txt", false}, {"/w/png", false}, {"/w/x.html", false}, {"/w/a.docx", true},
    };
    // The text after the last dot counts, in its own case: x.png.txt is judged by txt, PNG is not
    // png, and a file merely called png has no suffix at all.
    for (const auto& c : cases)
        EXPECT_EQ(BackupPlan::isExcepted(QString::fromLatin1(c.file), exceptions), c.excepted) << c.file;
}

TEST(BackupPlan, WhatARunMakes)
{
    const BackupPlan::Settings on{true, true, QStringLiteral(" png ")};
    const BackupPlan::Settings off{false, false, QStringLiteral(" png ")};
    using S = BackupPlan::DocumentState;
    // The first flag tells whether the document has a saved file; the last is the document's own
    // switch for timed backups, which works even while the general setting is off.
    const S edited{true, true, true, false}, untouched{true, false, false, false}, unsaved{false, true, true, false};
    const QString html = QStringLiteral("/w/a.html"), png = QStringLiteral("/w/x.png");
    // Timed: a document edited since its last backup, timed backups on for it, not excepted.
    EXPECT_TRUE(BackupPlan::wantsNormal(edited, true, on, html));
    EXPECT_FALSE(BackupPlan::wantsNormal(untouched, true, on, html));
    EXPECT_FALSE(BackupPlan::wantsNormal(edited, true, on, png));
    EXPECT_FALSE(BackupPlan::wantsNormal(edited, true, off, html));
    EXPECT_TRUE(BackupPlan::wantsNormal(S{true, true, true, true}, true, off, html)); // its own switch
    // On request: every saved document, excepted or not.
    EXPECT_TRUE(BackupPlan::wantsNormal(untouched, false, off, png));
    EXPECT_FALSE(BackupPlan::wantsNormal(unsaved, false, on, html));
    // Last copies.
    EXPECT_TRUE(BackupPlan::wantsLastCopy(edited, true, on, html));
    EXPECT_FALSE(BackupPlan::wantsLastCopy(edited, true, on, png));
    EXPECT_FALSE(BackupPlan::wantsLastCopy(edited, true, off, html));
    EXPECT_FALSE(BackupPlan::wantsLastCopy(untouched, true, on, html));
}

TEST(BackupComments, EntriesNumbersAndAppending)
{
    // A header line is |number|text, and lines without a header continue the entry above. The
    // stray line has no entry to belong to and is dropped, which leaves four entries.
    const QStringList lines = {QStringLiteral("stray line"), QStringLiteral("|0|first"),  QStringLiteral("|3|three a"),
                               QStringLiteral("three b"),    QStringLiteral("|-1|named"), QStringLiteral("|3|again")};
    const auto entries = BackupComments::parse(lines);
    ASSERT_EQ(entries.size(), 4);
    // Number 3 occurs twice and the first entry wins, so "again" does not appear. The flag chooses
    // between one line joined by blanks and separate lines ending in CR LF.
    EXPECT_EQ(BackupComments::textOf(entries, 3, false), QStringLiteral("three a three b "));
    EXPECT_EQ(BackupComments::textOf(entries, 3, true), QStringLiteral("three a\r\nthree b\r\n"));
    // An entry with -1 does exist here. All copies without a number share that value, so a lookup
    // by it could not tell whose comment it is.
    EXPECT_EQ(BackupComments::textOf(entries, -1, false), QString()); // -1 matches nothing
    EXPECT_EQ(BackupComments::textOf(entries, 7, false), QString());

    // The whole name before the suffix must be digits. A sign or a letter gives -1, so +1.html and
    // 1a.html are not mistaken for copy 1.
    const struct
    {
        const char* name;
        int number;
    } numbers[] = {
        {"0.html", 0}, {"12.txt", 12}, {"index.html", -1}, {"last.html", -1}, {"3", 3}, {"1a.html", -1}, {"+1.html", -1},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(BackupStore::copyNumber(QString::fromLatin1(n.name)), n.number) << n.name;

    QTemporaryDir dir;
    // The second line starts with a bar and would be read back as a header. It is stored with a
    // blank before it, which is why the joined text below has two blanks after "one": one from the
    // join, one from the guard.
    ASSERT_TRUE(BackupComments::append(dir.path(), 1, QStringLiteral("one\n|not an entry")));
    ASSERT_TRUE(BackupComments::append(dir.path(), -1, QStringLiteral("named")));
    EXPECT_EQ(BackupComments::textOf(dir.path(), 1, false), QStringLiteral("one  |not an entry "));
    // Unlike the lookup by number, the full list includes the comment stored under -1.
    EXPECT_EQ(BackupComments::allTexts(dir.path()),
              (QStringList{QStringLiteral("one\r\n |not an entry\r\n"), QStringLiteral("named\r\n")}));
    EXPECT_TRUE(readFileBytes(dir.filePath(QStringLiteral("comments.txt"))).startsWith("\xFF\xFE"));
}

TEST(BackupLogAndSlots, LogLinesAndTheSlotRule)
{
    // Hours, minutes and seconds are padded to two digits. The level word comes from the text
    // tables, so the test holds whatever wording they contain.
    EXPECT_EQ(BackupLog::line(QStringLiteral("/w/a.txt: x"), BackupLog::Error, QTime(9, 5, 7)),
              QStringLiteral("09:05:07 - [") + nrv::texts().word(4) + QStringLiteral("] /w/a.txt: x"));

    BackupSlots table;
    // The second argument marks a last copy. One file may hold one slot of each sort, but not two
    // of the same, and the answer is then Running rather than a slot number.
    EXPECT_EQ(table.take(QStringLiteral("/a"), false), 0);
    EXPECT_EQ(table.take(QStringLiteral("/a"), false), BackupSlots::Running);
    EXPECT_EQ(table.take(QStringLiteral("/a"), true), 1); // a last copy runs beside it
    // Slots 0 and 1 belong to /a, so the loop fills the rest and the next file finds the table
    // full.
    for (int i = 2; i < BackupSlots::kCount; ++i)
        ASSERT_EQ(table.take(QStringLiteral("/f") + QString::number(i), false), i);
    EXPECT_EQ(table.take(QStringLiteral("/one-more"), false), BackupSlots::Full);
    table.release(1);
    // The released slot is handed out again, since the search takes the lowest free one.
    EXPECT_EQ(table.take(QStringLiteral("/one-more"), false), 1);
}

TEST(BackupJob, IdenticalTestFollowsTheNewestCopy)
{
    StoreFixture f;
    FakeSettings settings;
    std::atomic_bool stop{false};
    BackupRequest r;
    r.file = QStringLiteral("/w/a.txt");
    // Only the bytes change from call to call; file and store stay the same, so each result
    // depends on the copies made before it.
    const auto make = [&](const QByteArray& bytes) {
        r.plain = bytes;
        return BackupJob::make(f.store, r, stop);
    };
    EXPECT_TRUE(make("one").written);
    BackupResult second = make("one");
    EXPECT_TRUE(second.identical); // copy 0 is tested against the first copy
    EXPECT_TRUE(make("two").written);
    // So far a.txt holds "one", 0.txt holds "two" and 1.txt holds "three"; the repeated "one" made
    // no file.
    EXPECT_TRUE(make("three").written);
    const QString folder = f.root + QStringLiteral("a/");
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("0.txt"), QStringLiteral("1.txt"), QStringLiteral("a.txt")}));
    // A gap: the next copy takes number 0 again, and is tested against the newest copy (1).
    QFile::remove(folder + QStringLiteral("0.txt"));
    // The target would be 0.txt, but the comparison is with 1.txt, which holds "three". Comparing
    // with the first copy, "one", would have written a needless duplicate.
    EXPECT_TRUE(make("three").identical);
    const BackupResult gap = make("four");
    EXPECT_EQ(gap.target, folder + QStringLiteral("0.txt"));
    EXPECT_EQ(readFileBytes(gap.target), QByteArray("four"));
}

TEST(BackupJob, UnreadableFileSealedCopiesAndComments)
{
    StoreFixture f;
    FakeSettings settings;
    std::atomic_bool stop{false};
    // A file that cannot be read gives no copy, and says so.
    BackupRequest missing;
    missing.file = f.dir.filePath(QStringLiteral("gone.txt"));
    // The worker reads the file itself instead of taking the bytes from plain, so the missing file
    // shows up as an error in the result.
    missing.fromFile = true;
    const BackupResult failed = BackupJob::make(f.store, missing, stop);
    EXPECT_FALSE(failed.written);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.root + QStringLiteral("gone/gone.txt")));

    // A document with a key: every copy sealed, no clear text anywhere in the tree.
    BackupRequest secret;
    secret.file = QStringLiteral("/w/secret.txt");
    secret.key = QStringLiteral("k3y");
    secret.plain = "TOP-SECRET-PLAINTEXT";
    secret.comment = QStringLiteral("first");
    ASSERT_TRUE(BackupJob::make(f.store, secret, stop).written);
    // The copy on disk holds sealed bytes, so it has to be opened with the key before it can be
    // compared with the plain text.
    EXPECT_TRUE(BackupJob::make(f.store, secret, stop).identical); // opened with its key to compare
    secret.plain = "TOP-SECRET-PLAINTEXT 2";
    secret.comment = QStringLiteral("second\nline");
    ASSERT_TRUE(BackupJob::make(f.store, secret, stop).written);
    const QString folder = f.root + QStringLiteral("secret/");
    for (const QString& name : {QStringLiteral("secret.txt"), QStringLiteral("0.txt")}) {
        const QByteArray bytes = readFileBytes(folder + name);
        EXPECT_TRUE(SealedDocument::isSealed(bytes)) << qPrintable(name);
        // Checked on the raw bytes of both copies, the first one and the numbered one, since they
        // are named in different ways.
        EXPECT_FALSE(bytes.contains("TOP-SECRET")) << qPrintable(name);
    }
    // The second copy got number 0, and its comment is filed under that number. The first copy has
    // no number, so its comment went under -1, which the lookup below does not find.
    EXPECT_EQ(BackupComments::textOf(folder, 0, false), QStringLiteral("second line "));
    EXPECT_EQ(BackupComments::textOf(folder, -1, false), QString());

    // Told to end: nothing written.
    stop = true;
    // New content, so the result cannot be explained by an identical copy: the stop flag alone
    // ends the job.
    secret.plain = "later";
    EXPECT_TRUE(BackupJob::make(f.store, secret, stop).closing);
    // The three files are secret.txt, 0.txt and comments.txt, the same as before the stopped job.
    EXPECT_EQ(filesIn(folder).size(), 3);
}

TEST(BackupListing, RowsNewestFirstWithComments)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    int i = 0;
    // The files get sizes of 1234, 2468, 3702 and 4936 bytes and times one minute apart, so the
    // last one written is the newest and must come first in the list.
    for (const char* name : {"index.html", "0.html", "1.html", "last.html"}) {
        QFile out(folder + QString::fromLatin1(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(1234 * (i + 1), 'x'));
        // The bytes must be on disk before the time is set. A buffered write at closing would
        // replace it with the current time.
        out.flush();
        out.setFileTime(base.addSecs(60 * i++), QFileDevice::FileModificationTime);
    }
    writeFileBytes(folder + QStringLiteral(".1.html.nrv-Ab12Cd"), "cut"); // left by a killed write
    BackupComments::append(folder, 0, QStringLiteral("zero"));
    BackupComments::append(folder, 1, QStringLiteral("one\ntwo"));
    const QList<BackupListing::Row> rows = BackupListing::rows(folder, QStringLiteral("yyyy.mm.dd. hh:nn:ss"));
    // The folder also holds comments.txt and the partial copy; neither is a backup, so neither
    // gets a row.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].name, QStringLiteral("last.html"));
    EXPECT_EQ(rows[1].name, QStringLiteral("1.html"));
    EXPECT_EQ(rows[1].comment, QStringLiteral("one two "));
    EXPECT_EQ(rows[2].comment, QStringLiteral("zero "));
    EXPECT_EQ(rows[3].name, QStringLiteral("index.html"));
    EXPECT_EQ(rows[3].comment, QString());
    // The size is grouped by thousands with a dot, as 1234 bytes show.
    EXPECT_EQ(rows[3].size, QStringLiteral("1.234"));
    EXPECT_EQ(rows[0].size, QStringLiteral("4.936"));
}

namespace {
// The base builds the tabs and the workspace first, which the service needs in its own
// construction. Settings are filled in before start, so the timers begin with these intervals: 1
// minute for backups, 5 for last copies.
struct ServiceFixture : WorkspaceFixture
{
    BackupService service{tabs, ws.history()};
    QString root;

    ServiceFixture()
    {
        settings.values[Setting::BackupDir] = dir.filePath(QStringLiteral("Backup"));
        settings.values[Setting::BackupAutobackup] = QStringLiteral("1");
        settings.values[Setting::BackupCreateLast] = QStringLiteral("1");
        settings.values[Setting::BackupInterval] = QStringLiteral("1");
        settings.values[Setting::BackupCreateLastInterval] = QStringLiteral("5");
        settings.values[Setting::BackupExceptions] = QStringLiteral(" exe com gif png bmp jpg jpeg tiff odt ods xls doc docx ");
        service.start();
        root = service.store().root();
    }
    // Runs and waits for the workers (the outcome comes back through the event loop).
    void run(const BackupService::Run& r)
    {
        // The spy has to listen before the run starts, or a quick worker's signal could be missed.
        // A run that starts no worker is not waited for, as the wait would only end at its
        // ten-second limit.
        QSignalSpy idle(&service, &BackupService::idle);
        service.createBackups(r);
        if (service.running() > 0) {
            ASSERT_TRUE(idle.wait(10000));
        }
    }
    // Changes the buffer and sets the modified flag by hand, so the next timed run sees an edit.
    void type(const QString& text)
    {
        DocEditor* e = tabs.editor(-1);
        e->buffer().append(text);
        active()->setModified(true);
    }
    QString logText() { return service.log().text(); }
};
} // namespace

// 30 days of minutes overflowed the milliseconds of an int: both timers failed and no backup ran.
TEST(BackupService, LongIntervalStopsTheTimers)
{
    ServiceFixture f;
    // 43200 minutes are 2,592,000,000 ms, more than the 2,147,483,647 an int can hold; the second
    // value is the largest int and overflows at any multiplication. Both must end at the upper
    // limit.
    for (const char* minutes : {"43200", "2147483647"}) {
        SCOPED_TRACE(minutes);
        f.settings.values[Setting::BackupInterval] = QString::fromLatin1(minutes);
        f.settings.values[Setting::BackupCreateLastInterval] = QString::fromLatin1(minutes);
        // The service has started already, so the new settings take effect only when the timers
        // are set again.
        f.service.setTimers();
        for (const QTimer* timer : {&f.service.backupTimer(), &f.service.lastCopyTimer()}) {
            EXPECT_TRUE(timer->isActive());
            EXPECT_EQ(timer->interval(), BackupService::kMaxIntervalMinutes * 60000);
        }
    }
}

TEST(BackupService, TimedRunsMakeOneCopyPerChange)
{
    ServiceFixture f;
    EXPECT_EQ(f.service.backupTimer().interval(), 60000);
    EXPECT_TRUE(f.service.backupTimer().isActive());
    EXPECT_EQ(f.service.lastCopyTimer().interval(), 5 * 60000);
    const QString file = f.file(QStringLiteral("page.html"), "start\n");
    ASSERT_TRUE(f.show(file));
    // Not modified: a timed run makes nothing.
    f.run({-1, QString(), true, BackupPlan::Kind::Normal});
    // Not even the folder is made, so opening a file without editing it leaves no trace in the
    // backups.
    EXPECT_FALSE(QFileInfo::exists(f.root + QStringLiteral("page")));

    QStringList expected;
    QSignalSpy said(&f.service, &BackupService::information); // timed copies are made quietly
    // Three edits and six runs have to give three copies. The text after each edit is kept, so
    // expected[0] belongs to page.html, expected[1] to 0.html and expected[2] to 1.html.
    for (int minute = 1; minute <= 3; ++minute) {
        f.type(QStringLiteral("minute %1\n").arg(minute));
        expected << f.active()->text();
        f.run({-1, QString(), true, BackupPlan::Kind::Normal});
        // No edit since: the next tick makes nothing.
        f.run({-1, QString(), true, BackupPlan::Kind::Normal});
    }
    const QString folder = f.root + QStringLiteral("page/");
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("0.html"), QStringLiteral("1.html"), QStringLiteral("page.html")}));
    EXPECT_EQ(QString::fromUtf8(readFileBytes(folder + QStringLiteral("page.html"))), expected[0]);
    EXPECT_EQ(QString::fromUtf8(readFileBytes(folder + QStringLiteral("0.html"))), expected[1]);
    EXPECT_EQ(QString::fromUtf8(readFileBytes(folder + QStringLiteral("1.html"))), expected[2]);
    // Each copy carries its own time, so the newest is the last one made.
    EXPECT_EQ(f.service.store().latestCopy(file), folder + QStringLiteral("1.html"));
    EXPECT_TRUE(f.logText().contains(QStringLiteral("] ") + file + QStringLiteral(": ") + folder + QStringLiteral("1.html")));
    EXPECT_TRUE(said.isEmpty());

    // A timed last copy needs an edit too, so something is typed first. It goes to last.html and
    // takes no number.
    f.type(QStringLiteral("more\n"));
    f.run({-1, QString(), true, BackupPlan::Kind::LastCopy});
    EXPECT_EQ(QString::fromUtf8(readFileBytes(folder + QStringLiteral("last.html"))), f.active()->text());
}

TEST(BackupService, CommandedBackupsExceptionsAndUnsavedDocuments)
{
    ServiceFixture f;
    const QString png = f.file(QStringLiteral("x.png"), "not really a picture\n");
    ASSERT_TRUE(f.show(png));
    f.type(QStringLiteral("edit\n"));
    f.run({-1, QString(), true, BackupPlan::Kind::Normal});
    f.run({-1, QString(), true, BackupPlan::Kind::LastCopy});
    EXPECT_FALSE(QFileInfo::exists(f.root + QStringLiteral("x"))); // excepted from timed copies
    // A commanded copy says where it went; timed copies stay quiet.
    QSignalSpy said(&f.service, &BackupService::information);
    f.run({0, QString(), false, BackupPlan::Kind::Normal});
    EXPECT_EQ(filesIn(f.root + QStringLiteral("x")), QStringList{QStringLiteral("x.png")});
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().at(0).toString().endsWith(QDir::toNativeSeparators(f.root + QStringLiteral("x/x.png"))));

    // On request twice without an edit: the second finds nothing new.
    f.type(QStringLiteral("second\n"));
    f.run({0, QString(), false, BackupPlan::Kind::Normal});
    EXPECT_EQ(filesIn(f.root + QStringLiteral("x")), (QStringList{QStringLiteral("0.png"), QStringLiteral("x.png")}));
    // The next run may add one line to the log, the one saying that nothing is new, and no file.
    // Counting the lines shows that the outcome is logged once.
    const int before = int(f.service.log().lines().size());
    f.run({0, QString(), false, BackupPlan::Kind::Normal});
    EXPECT_EQ(filesIn(f.root + QStringLiteral("x")).size(), 2);
    EXPECT_EQ(f.service.log().lines().size(), before + 1);
    EXPECT_TRUE(f.service.log().lines().last().endsWith(nrv::texts().general(177)));

    // For comparison: its own name, the first copy untouched.
    const QByteArray first = readFileBytes(f.root + QStringLiteral("x/x.png"));
    f.type(QStringLiteral("changed\n"));
    f.run({0, QString(), false, BackupPlan::Kind::ForCompare});
    EXPECT_EQ(readFileBytes(f.root + QStringLiteral("x/x.png")), first);
    EXPECT_EQ(QString::fromUtf8(readFileBytes(f.root + QStringLiteral("x/compare.png"))), f.active()->text());

    // A new document in an every-tab run: logged, not copied.
    f.ws.opener().openNew(QLatin1Char('t'));
    f.run({-1, QString(), false, BackupPlan::Kind::Normal});
    EXPECT_TRUE(f.service.log().lines().filter(nrv::texts().message(164)).size() == 1);
}

// A backup killed mid-write leaves its hidden partial copy ("." + name + ".nrv-" and six
// characters) in the file's backup folder: the start removes it, unless it changed within the
// last minute (a backup another copy of the program is writing), and nothing else.
TEST(BackupService, StartRemovesPartialCopiesOfKilledBackups)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("1"));
    // Makes a file of the given age by moving its modification time back. The time is set after
    // the content is written, since writing would renew it.
    auto put = [&](const QString& name, int ageSeconds) {
        const QString path = root.filePath(name);
        writeFileBytes(path, QByteArray(1000, 'x'));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
        return path;
    };
    // An hour is well past the one-minute limit. The next file lies in the root itself, as a
    // killed write of the index would leave it, so the clean-up must look there and not only in
    // the folders below.
    const QString killed = put(QStringLiteral("1/.page.html_1.nrv-a1B2c3"), 3600);
    const QString killedIndex = put(QStringLiteral(".index.lst.nrv-Zz9Yy8"), 3600);
    const QString inWork = put(QStringLiteral("1/.page.html_2.nrv-q1w2e3"), 0);
    const QString backup = put(QStringLiteral("1/page.html_1"), 3600);
    // The ending after .nrv- has five characters instead of six, so the name does not fit the
    // pattern and the file stays despite its age.
    const QString lookalike = put(QStringLiteral("1/.notes.nrv-short"), 3600);
    // A copy another backup is writing holds its writer's lock.
    QFile writing(inWork);
    // The lock belongs to this open file and lasts until it is closed at the end of the test, so
    // it is held during the clean-up. LOCK_NB makes a failed attempt return at once instead of
    // hanging.
    ASSERT_TRUE(writing.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(writing.handle(), LOCK_EX | LOCK_NB), 0);

    // result() waits for the clean-up to finish, so the checks below see the final state. The two
    // files counted are the old partial copy in folder 1 and the one of the index.
    EXPECT_EQ(BackupService::removeLeftoverCopies(root.path() + QLatin1Char('/')).result(), 2);
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_FALSE(QFileInfo::exists(killedIndex));
    EXPECT_TRUE(QFileInfo::exists(inWork));
    EXPECT_TRUE(QFileInfo::exists(backup));
    EXPECT_TRUE(QFileInfo::exists(lookalike));
}
