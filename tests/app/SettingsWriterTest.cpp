/*
 * Runs the settings code against real files in a temporary program folder and checks what ends up
 * on disk and what the next start reads from it. The SettingsLifecycle tests go through start,
 * change and close, often twice with a file edit in between. The WriterFixture tests fill a set of
 * records by hand, write one part with SettingsWriter and compare the raw keys or the records read
 * back. The registered settings and the settings path are reached through free functions, not
 * through the test's objects, so a test that redirects the path puts it back at its end. File
 * checks come after the save, the close or the end of the background writes they depend on.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "FakeSecretStore.h"
#include "TestSupport.h"
#include "core/settings/SettingsIni.h"
#include "app/settings/SettingsLifecycle.h"
#include "documents/history/DocumentHistory.h"
#include "app/settings/SettingsWriter.h"
#include "core/settings/StartupChecks.h"
#include "utils/IniFile.h"
#include "files/ConnectionProfiles.h"
#include "core/TextTables.h"
#include "textops/lineops/LineInsertTable.h"

namespace {

// The byte order mark is checked with EXPECT because an ASSERT can only be used in a function
// returning void. A file without the mark is therefore reported, but still decoded and returned.
QString utf16Text(const QString& path)
{
    const QByteArray b = readFileBytes(path);
    EXPECT_TRUE(b.startsWith("\xFF\xFE")) << path.toStdString();
    return IniFile::decode(b);
}

// A failed ASSERT leaves only this helper, so the calling test carries on with whatever file was
// there before. The target folder is created first, since QFile does not create missing folders.
void writeUtf16(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(IniFile::encodeUtf16(text));
}

// A grid with the whole table declared in a fresh program folder.
struct WriterFixture : ::testing::Test
{
    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The folder and the secret store thus exist before the life cycle that uses them and
    // outlive it.
    TempProgramFolder folder;
    FakeSecretStore secrets;
    SettingsLifecycle life{&secrets};
    SnapshotWriterSources sources;
    void SetUp() override
    {
        // The start has to come first: the records handed to the writer's sources are those it has
        // loaded.
        life.start();
        sources.records = life.records();
    }
    // Writes one part from the grid and the current sources and returns the error lines, an empty
    // list meaning success. As the tests use it, part 1 writes config.ini, 2 the history list, 3
    // the event log, and 0 both the settings and the history. A new writer is made for each call,
    // so changes to the sources between two saves are picked up.
    QStringList save(int part)
    {
        SettingsWriter w(life.grid(), sources);
        w.setSecretStore(&secrets);
        return w.writePart(part);
    }
    // Builds a new IniFile at each call, so call it after save() to see what that save wrote.
    IniFile config() const { return IniFile(folder.file(QStringLiteral("config.ini"))); }
};
} // namespace

TEST(SettingsLifecycle, AValueChangedByHandIsReadOnTheNextStart)
{
    TempProgramFolder folder;
    FakeSecretStore secrets;
    const QString path = folder.file(QStringLiteral("config.ini"));
    {
        // The inner block ends this life cycle before the file is edited, so the second one below
        // can learn of the change only from the disk.
        SettingsLifecycle life(&secrets);
        life.start();
        EXPECT_TRUE(life.firstRun());
        EXPECT_EQ(nrv::settings().integer(Setting::EditorTabSize), 7);
        EXPECT_TRUE(life.close().isEmpty());
    }
    const QString text = utf16Text(path);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Left]\r\n")) || text.startsWith(QStringLiteral("[")));
    for (const char* s : {"[Margin]\r\n", "[Program]\r\n", "[Editor]\r\n", "[Text change]\r\n", "TabSize=7\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s;
    // In Qt's permission flags 0x0070 are the group's bits and 0x0007 those of others, so a zero
    // result means that neither has any access.
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0); // owner only

    // Three kinds of edit: a valid value, one out of range and one too short. QString::replace
    // does nothing when the text is not found, so these lines also rely on the first close having
    // written exactly these defaults.
    QString edited = text;
    edited.replace(QStringLiteral("TabSize=7"), QStringLiteral("TabSize=3"));
    edited.replace(QStringLiteral("TipDelay=7"), QStringLiteral("TipDelay=-5"));
    edited.replace(QStringLiteral("AutoRefreshWindows=1111111111"), QStringLiteral("AutoRefreshWindows=101"));
    writeUtf16(path, edited);
    {
        SettingsLifecycle life(&secrets);
        life.start();
        EXPECT_FALSE(life.firstRun());
        EXPECT_EQ(nrv::settings().integer(Setting::EditorTabSize), 3);
        // The -5 is not taken over but becomes 3.
        EXPECT_EQ(nrv::settings().integer(Setting::ProgramTipDelay), 3);
        // The three digits given are kept and the missing seven are filled with 1: "101" becomes
        // "1011111111".
        EXPECT_EQ(nrv::settings().text(Setting::ProgramAutoRefreshWindows), QStringLiteral("1011111111"));
        life.close();
    }
    const IniFile back(path);
    // The close wrote the corrected number, so the -5 is gone from the file as well and not just
    // from memory.
    EXPECT_EQ(back.readString(QStringLiteral("Program"), QStringLiteral("TipDelay")), QStringLiteral("3"));
    EXPECT_EQ(nrv::settings().integer(Setting::EditorTabSize), -1); // unregistered after the life cycle ended
}

// The three steps build on each other, and each backup carries its own TabSize (4, 5, 6), so the
// value read afterwards tells which file won.
TEST(SettingsLifecycle, AStartTakesTheSettingsFileWrittenLast)
{
    TempProgramFolder folder;
    const QString ini = folder.file(QStringLiteral("config.ini"));
    const QString bck = folder.file(QStringLiteral("config.bck"));
    // Only the backup: it is renamed back.
    writeUtf16(bck, QStringLiteral("[Editor]\r\nTabSize=4\r\n"));
    SettingsLifecycle::restoreSettingsFile(folder.path());
    EXPECT_TRUE(QFileInfo::exists(ini));
    EXPECT_FALSE(QFileInfo::exists(bck));
    // Both, the backup newer (a close whose last rename failed): the backup wins.
    writeUtf16(bck, QStringLiteral("[Editor]\r\nTabSize=5\r\n"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Dating the file back by a minute makes the order clear even where two writes in a row would
    // get the same time stamp. The file is opened with ReadWrite because setFileTime needs an open
    // file and WriteOnly would empty it.
    f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    f.close();
    SettingsLifecycle::restoreSettingsFile(folder.path());
    EXPECT_EQ(IniFile(ini).readString(QStringLiteral("Editor"), QStringLiteral("TabSize")), QStringLiteral("5"));
    // Both, the settings file newer: it stays.
    writeUtf16(bck, QStringLiteral("[Editor]\r\nTabSize=6\r\n"));
    // The settings file still holds the 5 of the step before, so reading a 6 would mean that the
    // older backup had replaced it.
    QFile b(bck);
    ASSERT_TRUE(b.open(QIODevice::ReadWrite));
    b.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    b.close();
    SettingsLifecycle::restoreSettingsFile(folder.path());
    EXPECT_EQ(IniFile(ini).readString(QStringLiteral("Editor"), QStringLiteral("TabSize")), QStringLiteral("5"));
}

TEST_F(WriterFixture, RecordSectionsHoldExactlyTheCurrentRecords)
{
    // Records loaded by the start are dropped first, so that the counts below come from this test
    // alone.
    sources.records.textChanges.clear();
    for (int i = 0; i < 5; ++i)
        sources.records.textChanges.append({QStringLiteral("o%1").arg(i), "n", "0", "", "1", "|"});
    save(1);
    EXPECT_EQ(config().readRecords(QStringLiteral("Text change"), {"O"}).size(), 5);
    sources.records.textChanges.resize(3);
    save(1);
    const IniFile ini = config();
    // Three records of six fields give 18 keys. The first save wrote indexes 0 to 4, so any higher
    // count would mean that keys of the removed records 3 and 4 were left behind.
    EXPECT_EQ(ini.keys(QStringLiteral("Text change")).size(), 18);
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Text change"), QStringLiteral("O3")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Text change"), QStringLiteral("E4")));
}

TEST_F(WriterFixture, ListsAndLayoutLandInTheirSections)
{
    auto& r = sources.records;
    r.reopen = {"/a.html", "", "/b.html"};
    r.operationGroups = {{"g1", "", "1", "0", {}}, {"g2", "", "1", "0", {}}};
    // Thirteen actions take the index to 12, two digits, which is where key names and their order
    // can go wrong.
    r.operationGroups[1].actions = QStringList(13, QStringLiteral("op"));
    r.operationGroups[1].actions[12] = QStringLiteral("twelve");
    r.highlightWords = {{"w", "0", "FF0000", "000000", ""}, {"v", "1", "00FF00", "000000", "1"}};
    r.actionShortcuts = {"mi_save%Ctrl+S"};
    r.mainWindow = WindowBounds{10, 20, 800, 600, true};
    r.componentPalettePage = 5;
    r.pageEditWidth = 500;
    r.pageEditHeight = 200;
    sources.closingFlag = true;
    r.userCommands = {{"cmd", "prog"}};
    save(1);
    const IniFile ini = config();
    // The empty entry between the two names does not come back, and the order of the others is
    // kept.
    EXPECT_EQ(ini.readPrefixedList(QStringLiteral("Reopen"), QStringLiteral("F"), 0), (QStringList{"/a.html", "/b.html"}));
    EXPECT_EQ(ini.readString(QStringLiteral("Reopen"), QStringLiteral("count")), QStringLiteral("15")); // the row sharing the section
    EXPECT_EQ(ini.readString(QStringLiteral("Text operation Group"), QStringLiteral("Action1_12")), QStringLiteral("twelve"));
    // Without the underscore, action 12 of group 1 and action 2 of group 11 would share the key
    // "Action112".
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Text operation Group"), QStringLiteral("Action112")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Text highlights"), QStringLiteral("A0"))); // "A" only when active
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Text highlights"), QStringLiteral("S0")));
    EXPECT_EQ(ini.readString(QStringLiteral("Text highlights"), QStringLiteral("S1")), QStringLiteral("1"));
    // The record separates action and shortcut with "%", the file with "|".
    EXPECT_EQ(ini.readString(QStringLiteral("Action Shortcuts"), QStringLiteral("0")), QStringLiteral("mi_save|Ctrl+S"));
    EXPECT_EQ(ini.readString(QStringLiteral("Program"), QStringLiteral("MaximizedSize")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("Program"), QStringLiteral("Width")), QStringLiteral("800"));
    // The palette page and the page edit size are not stored as given: page 5 is written as 0,
    // width 500 as 330 and height 200 as 130.
    EXPECT_EQ(ini.readString(QStringLiteral("CompPaletta"), QStringLiteral("SavePage")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("PageEdit"), QStringLiteral("width")), QStringLiteral("330"));
    EXPECT_EQ(ini.readString(QStringLiteral("PageEdit"), QStringLiteral("height")), QStringLiteral("130"));
    // A command is stored with 17 fields even if the record has only two. That takes 16 bars: one
    // between "cmd" and "prog" and 15 for the empty fields after them.
    EXPECT_EQ(ini.readString(QStringLiteral("User Command"), QStringLiteral("C0")),
              QStringLiteral("cmd|prog") + QString(15, QLatin1Char('|')));

    // What was written is what the next start reads.
    const StoredRecords back = StartupChecks::readStoredRecords(ini, {});
    EXPECT_EQ(back.operationGroups[1].actions, r.operationGroups[1].actions);
    EXPECT_EQ(back.highlightWords.size(), 2);
}

TEST_F(WriterFixture, LineInsertsComeBackFromTheInsertRowSection)
{
    LineInsertTable table;
    table.store({"Első", "<#59>", "2", "1", "0", "0", "1", "Ctrl+Alt+1", "1"});
    table.store({"Törölt", "x", "0", "0", "0", "0", "0", "", "1"});
    // The "=" in the text checks that a value is not cut at a second equals sign when the line is
    // read back.
    table.store({"Harmadik", "a=b", "0", "0", "1", "1", "0", "", "0"});
    table.remove("Törölt"); // its emptied row is not written, and the rows after it close up
    sources.records.insertRows = table.records();
    save(1);
    const IniFile ini = config();
    EXPECT_EQ(ini.readString(QStringLiteral("Insert Row"), QStringLiteral("N1")), QStringLiteral("Harmadik"));
    EXPECT_EQ(ini.readString(QStringLiteral("Insert Row"), QStringLiteral("K0")), QStringLiteral("Ctrl+Alt+1"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Insert Row"), QStringLiteral("N2")));

    LineInsertTable back;
    back.load(StartupChecks::readStoredRecords(ini, {}).insertRows);
    EXPECT_EQ(back.names(), (QStringList{"Első", "Harmadik"}));
    EXPECT_EQ(back.row(0), table.row(0));
    // Removing a row leaves its place empty in memory, so "Harmadik" is still row 2 of the old
    // table. In the file it has moved up to index 1, and it is row 1 of the table loaded from
    // there.
    EXPECT_EQ(back.row(1), table.row(2));
}

// Column 6 marks a document as saved. Of the three rows only the first is written: the second
// lacks the mark, and the third has the mark but nothing else, not even a name in column 0.
TEST_F(WriterFixture, HistoryKeepsNoKeyAndOnlySavedDocuments)
{
    QStringList saved(17);
    for (int c = 0; c < 17; ++c)
        saved[c] = QStringLiteral("c%1").arg(c);
    saved[14] = QStringLiteral("my-secret-key");
    QStringList unsaved = saved;
    unsaved[6].clear();
    QStringList bars(17);
    bars[6] = QStringLiteral("1");
    sources.records.history = {saved, unsaved, bars};
    EXPECT_TRUE(save(2).isEmpty());
    const QString file = folder.file(QStringLiteral("Data/history.lst"));
    // Columns 2, 6 and 7 are left out of the line, which leaves 14 of the 17 fields. Column 14
    // holds the key, and a plain "1" is written in its place.
    EXPECT_EQ(utf16Text(file), QStringLiteral("c0|c1|c3|c4|c5|c8|c9|c10|c11|c12|c13|1|c15|c16\r\n"));

    const auto rows = DocumentHistory::loadHistory(file);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][13], QStringLiteral("c13"));
    // Loading puts the fields back at their old indexes, so the "1" written for the key is at 14
    // again. Column 6 is not in the file but is set to "1", as only saved documents are kept
    // there; column 2 stays empty.
    EXPECT_EQ(rows[0][14], QStringLiteral("1"));
    EXPECT_EQ(rows[0][6], QStringLiteral("1"));
    EXPECT_TRUE(rows[0][2].isEmpty());

    // Nothing to keep: the file is left as it was.
    sources.records.history = {unsaved};
    save(2);
    EXPECT_TRUE(utf16Text(file).startsWith(QStringLiteral("c0|")));
}

TEST_F(WriterFixture, TheEventLogFollowsTheLoggingSetting)
{
    const QString log = folder.file(QStringLiteral("Data/events.log"));
    sources.records.eventLog = {"[\"Egyéb\"]", "2026.01.01. 10:00:00 [err] - baj"};
    save(3);
    EXPECT_EQ(utf16Text(log), QStringLiteral("[\"Egyéb\"]\r\n2026.01.01. 10:00:00 [err] - baj\r\n"));

    // The writer takes the logging setting from the grid at each save, so the same empty log gives
    // two results: the file stays while logging is off and is deleted once it is on.
    life.grid().setText(Setting::ProgramLogging, QStringLiteral("0"));
    sources.records.eventLog.clear();
    save(3);
    EXPECT_TRUE(QFileInfo::exists(log)); // logging off: neither written nor deleted

    life.grid().setText(Setting::ProgramLogging, QStringLiteral("1"));
    save(3);
    EXPECT_FALSE(QFileInfo::exists(log)); // logging on and an empty log: deleted
}

TEST_F(WriterFixture, AFailedSettingsWriteIsReportedAndTheRestStillWritten)
{
    // The settings path lies below a plain file: it cannot be written.
    QFile blocker(folder.file(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString bad = folder.file(QStringLiteral("blocker/config.ini"));
    setSettingsPath(bad);
    // The row needs its name and the saved mark in column 6, otherwise the history would have
    // nothing to write and the last check would prove nothing.
    QStringList row(17);
    row[0] = QStringLiteral("/doc.html");
    row[6] = QStringLiteral("1");
    sources.records.history = {row};
    const QStringList errors = save(0);
    ASSERT_FALSE(errors.isEmpty());
    // The user's file and the system's reason.
    EXPECT_TRUE(
        errors[0].startsWith(QStringLiteral(" - ") + bad + QStringLiteral(" (") + nrv::texts().general(51) + QStringLiteral(") : ")));
    // The expected start ends with the colon, so only a longer text shows that a reason follows
    // it.
    EXPECT_GT(errors[0].size(),
              (QStringLiteral(" - ") + bad + QStringLiteral(" (") + nrv::texts().general(51) + QStringLiteral(") : ")).size());
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Data/history.lst"))));
    // The fixture's life cycle is still alive here, so the path has to point to a writable place
    // again before it is torn down.
    setSettingsPath(folder.file(QStringLiteral("config.ini")));
}

TEST_F(WriterFixture, AFailedWriteAtShutdownNamesTheSettingsFileNotItsInternalName)
{
    QFile blocker(folder.file(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // During a close the settings are first written under the name config.bck and renamed at the
    // end. The user knows only config.ini, so the message has to name that file.
    setSettingsPath(folder.file(QStringLiteral("blocker/config.bck")));
    const QStringList errors = save(1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(folder.file(QStringLiteral("blocker/config.ini"))));
    EXPECT_FALSE(errors[0].contains(QStringLiteral("config.bck")));
    setSettingsPath(folder.file(QStringLiteral("config.ini")));
}

TEST_F(WriterFixture, AFileNameWithALineBreakDoesNotSplitItsLine)
{
    // The name holds both characters with a meaning in the history list: the line break ends a row
    // and the bar ends a field.
    const QString odd = QStringLiteral("/tmp/two\nlines|and a bar.html");
    QStringList row(17);
    row[0] = odd;
    row[3] = QStringLiteral("7");
    row[6] = QStringLiteral("1");
    QStringList plain = row;
    plain[0] = QStringLiteral("/tmp/plain.html");
    sources.records.history = {row, plain};
    sources.records.reopen = {odd, QStringLiteral("/tmp/plain.html")};
    EXPECT_TRUE(save(0).isEmpty());

    const QString history = utf16Text(folder.file(QStringLiteral("Data/history.lst")));
    EXPECT_EQ(history.count(QStringLiteral("\r\n")), 2);
    EXPECT_TRUE(history.contains(QStringLiteral("\r\n/tmp/plain.html|"))); // plain names stay as they were
    // Reading back is the real proof. A raw line break would give a third row, and a raw bar would
    // push the "7" out of column 3.
    const auto rows = DocumentHistory::loadHistory(folder.file(QStringLiteral("Data/history.lst")));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], odd);
    EXPECT_EQ(rows[0][3], QStringLiteral("7"));

    // This text hides the fixture's config() for the rest of the test, which is why the file is
    // opened by its path below.
    const QString config = utf16Text(folder.file(QStringLiteral("config.ini")));
    EXPECT_FALSE(config.contains(QStringLiteral("two\n")));
    EXPECT_FALSE(config.contains(QStringLiteral("lines|")));
    StartupEnvironment env;
    const StoredRecords back = StartupChecks::readStoredRecords(IniFile(folder.file(QStringLiteral("config.ini"))), env);
    EXPECT_EQ(back.reopen, (QStringList{odd, QStringLiteral("/tmp/plain.html")}));
}

TEST(SettingsLifecycle, AMissingSecretStoreIsToldOnce)
{
    TempProgramFolder folder;
    FakeMessages messages;
    FakeSecretStore secrets;
    // The profile has a password in field 4, so the close needs the store and finds it missing.
    secrets.available = false;
    QStringList row(22);
    row[0] = QStringLiteral("site");
    row[4] = QStringLiteral("pw");
    row[9] = QStringLiteral("01");
    SettingsLifecycle life(&secrets);
    life.start();
    life.records().connectionProfiles = {row};
    EXPECT_TRUE(life.close().isEmpty());
    // The second close meets the same missing store, yet the message count stays at one. Neither
    // close returns an error, because the missing store is told as a message and not as a failed
    // write.
    EXPECT_TRUE(life.close().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].level, 2);
    EXPECT_EQ(QFile::permissions(folder.file(QStringLiteral("Data/connections.ini"))) & 0x0077, 0);
}

// A saved connection profile is written in the background from the rows of that moment; a
// write of the main thread asked for afterwards is never overtaken by it.
TEST(SettingsLifecycle, ABackgroundWriteTakesItsSnapshotAndAnOwnWriteComesAfterIt)
{
    TempProgramFolder folder;
    FakeSecretStore secrets;
    SettingsLifecycle life(&secrets);
    life.start();
    QStringList row(22);
    row[0] = QStringLiteral("site");
    row[1] = QStringLiteral("first.example");
    row[4] = QStringLiteral("pw");
    row[9] = QStringLiteral("01");
    life.records().connectionProfiles = {row};
    life.saveInBackground(1);
    // Changed on this thread at once: the queued write keeps the profile it was given.
    life.records().connectionProfiles[0][1] = QStringLiteral("changed.example");
    // Waits for the queued write, as the file could otherwise still be absent or old when it is
    // read.
    life.settleBackgroundWrites();
    const QString profiles = folder.file(QStringLiteral("Data/connections.ini"));
    EXPECT_EQ(IniFile(profiles).readString(QStringLiteral("Remote Connections"), QStringLiteral("Host0")), QStringLiteral("first.example"));
    // The password went to the store on this thread, not into the file.
    EXPECT_EQ(secrets.secrets.value(ConnectionProfiles::secretKey(QStringLiteral("site"), QStringLiteral("Pass"))), QStringLiteral("pw"));
    EXPECT_FALSE(IniFile(profiles).hasKey(QStringLiteral("Remote Connections"), QStringLiteral("Pass0")));

    // Several background writes, then one of this thread: the last word is this thread's.
    for (int i = 0; i < 5; ++i) {
        life.records().connectionProfiles[0][1] = QStringLiteral("queued%1.example").arg(i);
        life.saveInBackground(1);
    }
    life.records().connectionProfiles[0][1] = QStringLiteral("last.example");
    // Only the profile of this last save may remain in the file. Writes that were queued but not
    // yet begun are dropped, so of the five at most one is still counted.
    EXPECT_TRUE(life.save(1).isEmpty());
    EXPECT_LE(life.backgroundWrites(), 1); // the one under way, until its end step
    // The end step of a background write runs through this thread's event loop, so the count
    // cannot fall to zero unless events are processed. The limit of 200 rounds turns a write that
    // never ends into a failed check instead of a hanging test.
    for (int i = 0; i < 200 && life.backgroundWrites() > 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(life.backgroundWrites(), 0);
    // Read again only after the count is zero, since a late background write would have put one of
    // the "queued" hosts back.
    EXPECT_EQ(IniFile(profiles).readString(QStringLiteral("Remote Connections"), QStringLiteral("Host0")), QStringLiteral("last.example"));
}

// A garbage "config.ini" used to be read, kept and written back larger at every close without a
// word; a FIFO hung the start in the reader.
TEST(SettingsLifecycle, AnUnusableSettingsFileIsPutAsideWholeAndTold)
{
    // The size is chosen to match the limit of 64 * 1024 further down: a settings file that still
    // carried the garbage could not be smaller than that.
    const QByteArray garbage = garbageBytes(65536, 7);
    const struct
    {
        const char* what;
        QByteArray bytes; // empty: a FIFO
        const char* said;
    } cases[] = {
        {"garbage", garbage, "nem értelmezhető"},
        {"FIFO", QByteArray(), "nem közönséges fájl"},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        FakeMessages messages;
        FakeSecretStore secrets;
        const QString path = folder.file(QStringLiteral("config.ini"));
        if (c.bytes.isEmpty())
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << c.what;
        else
            writeFileBytes(path, c.bytes);
        {
            // The life cycle ends with this block, so the checks after it see the files as the
            // close left them.
            SettingsLifecycle life(&secrets);
            life.start();
            // A file was there, even though nothing in it could be used, so this does not count as
            // a first run.
            EXPECT_FALSE(life.firstRun()) << c.what;
            EXPECT_EQ(nrv::settings().integer(Setting::EditorTabSize), 7) << c.what; // the defaults
            EXPECT_TRUE(life.fileProblem().contains(QString::fromUtf8(c.said))) << c.what;
            EXPECT_TRUE(life.fileProblem().contains(path + QStringLiteral(".bad"))) << c.what;
            EXPECT_TRUE(messages.shown.isEmpty()) << c.what; // said once the window is up
            life.tellFileProblem();
            ASSERT_EQ(messages.shown.size(), 1) << c.what;
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("warn"));
            EXPECT_EQ(messages.shown[0].text, life.fileProblem());
            EXPECT_TRUE(life.close().isEmpty()) << c.what;
        }
        // The original is kept whole beside; the new settings file holds only settings.
        const QFileInfo aside(path + QStringLiteral(".bad"));
        // The FIFO is checked only by its kind. Opening it to read would block, as nothing writes
        // to the other end.
        if (c.bytes.isEmpty()) {
            EXPECT_TRUE(aside.exists() && !aside.isFile()) << c.what;
        } else {
            EXPECT_EQ(readFileBytes(aside.filePath()), c.bytes);
        }
        EXPECT_TRUE(IniFile::looksLikeIni(utf16Text(path))) << c.what;
        EXPECT_LT(QFileInfo(path).size(), 64 * 1024) << c.what;
        // A second garbage file does not replace the first one put aside.
        writeFileBytes(path, "not settings\n");
        {
            // The name config.ini.bad is taken by the file of the first round, so this one gets a
            // number: config.ini_1.bad.
            SettingsLifecycle life(&secrets);
            life.start();
            EXPECT_TRUE(life.fileProblem().contains(folder.file(QStringLiteral("config.ini_1.bad")))) << c.what;
        }
        EXPECT_TRUE(QFileInfo(aside.filePath()).exists()) << c.what;
    }
}

// A value of the wrong kind is no reason to set the file aside: that one value takes its default,
// the user is told which, and the close stores the correction.
TEST(SettingsLifecycle, AValueOfTheWrongKindIsToldAndCorrected)
{
    TempProgramFolder folder;
    FakeMessages messages;
    FakeSecretStore secrets;
    const QString path = folder.file(QStringLiteral("config.ini"));
    // Written as plain bytes without a byte order mark, unlike the program's own output, and still
    // read as settings. Only "sok" is wrong here, as Undo needs a number.
    writeFileBytes(path, "[Editor]\r\nUndo=sok\r\nTabSize=4\r\n");
    {
        SettingsLifecycle life(&secrets);
        life.start();
        EXPECT_EQ(nrv::settings().integer(Setting::EditorUndo), 5000);
        EXPECT_EQ(nrv::settings().integer(Setting::EditorTabSize), 4);
        EXPECT_TRUE(life.fileProblem().contains(QStringLiteral("[Editor] Undo=sok"))) << life.fileProblem().toStdString();
        // The message names the faulty entry alone; the valid TabSize next to it keeps its 4 and
        // is not mentioned.
        EXPECT_FALSE(life.fileProblem().contains(QStringLiteral("TabSize")));
        life.tellFileProblem();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].kind, QStringLiteral("warn"));
        EXPECT_TRUE(life.close().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bad")));
    // The default used in memory reaches the file with the close, so the next start finds a valid
    // number.
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("Editor"), QStringLiteral("Undo")), QStringLiteral("5000"));
}
