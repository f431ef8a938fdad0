/*
 * Checks saving, save-as, closing and the detection of changes that other programs make to open
 * files, with real files in temporary folders. TestDocuments plays the window: it holds the
 * documents, answers the save-as dialog, and records bars, events and offered names, while the
 * message classes answer the questions. A document's stamp holds the file's state as the program
 * last knew it; a save compares it with the disk before writing and renews it afterwards. A test
 * must therefore set the stamp after writing the file, and the answers before running the command.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/FilterLookup.h"
#include "documents/save/OutsideChangeWatcher.h"
#include "documents/save/OutsideChanges.h"
#include "documents/save/SaveCommands.h"
#include "core/ProcessFlags.h"
#include "core/TextTables.h"
#include "utils/DialogFilters.h"
#include "utils/FileAccess.h"

namespace {
// Answers the questions in turn and records them.
class ScriptedMessages : public FakeMessages
{
public:
    // Used up from the front, one for each question.
    QList<Answer> answers;
    QStringList asked;
    Answer ask(const QString& text, Question question) override
    {
        // The base sees the question too, but its answer is dropped in favour of the scripted one.
        FakeMessages::ask(text, question);
        asked << text;
        // A question with no answer left gets Cancel, so one that a test did not expect stops the
        // command instead of letting it write.
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
};

QString start(const QString& text)
{
    // Message texts have "%s" where a name is filled in. The part before the first one is the same
    // in every question made from the text: "File %s is open" gives "File ". A text without "%s"
    // comes back whole.
    return text.section(QLatin1String("%s"), 0, 0);
}

// Waits for the bars a check on a worker thread shows.
void waitForBars(const TestDocuments& docs, int count = 1)
{
    // The worker's result arrives through the event loop, so the loop must run here. After 10
    // seconds the wait gives up without failing, which is why callers check the number of bars
    // themselves.
    QElapsedTimer deadline;
    deadline.start();
    while (docs.bars.size() < count && deadline.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Pairs of a name and its patterns, split by "|" and counted from 1: HTML is entry 1, Szöveg 2 and
// Minden 3.
const QString kFilter = QStringLiteral("HTML|*.html; *.htm|Szöveg|*.txt|Minden|*.*");
} // namespace

TEST(SaveCommands, SavedDocumentIsWrittenAndMarkedSaved)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeAll(file, "old\n");
    Document& doc = docs.add(file, QStringLiteral("new\nline\n"), true);
    // The layout tells the save which line ends the file had, here plain LF.
    doc.setLineLayout(LineEnds::scan(QStringLiteral("old\n")));
    // With a stamp equal to the file on disk the save sees no outside change, so it must ask
    // nothing.
    doc.setStamp(FileStamp::of(file));
    doc.setModified(true);
    doc.setCaption(QStringLiteral("a.txt *"));

    ASSERT_TRUE(SaveCommands(docs.registry, docs).save());
    EXPECT_EQ(readAll(file), QByteArray("new\nline\n"));
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.caption(), QStringLiteral("a.txt"));
    // The save has to renew the stamp, or the next one would take the program's own write for
    // somebody else's.
    EXPECT_EQ(doc.stamp(), FileStamp::of(file));
    EXPECT_TRUE(docs.events.contains(QStringLiteral("saved:") + file));
    EXPECT_TRUE(messages.asked.isEmpty());
}

TEST(SaveCommands, ChangedOutsideAsksFirstAndYesMergesInsteadOfSaving)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeAll(file, "one");
    Document& doc = docs.add(file, QStringLiteral("mine"), true);
    doc.setStamp(FileStamp::of(file));
    // Same size, same second: only the nanoseconds tell.
    writeAll(file, "two");
    // The access time is left alone. The modification time is the stamp split into seconds and
    // nanoseconds, plus one nanosecond: 5000000007 becomes 5 s and 8 ns.
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    times[1].tv_sec = doc.stamp().mtimeNs / 1000000000LL;
    times[1].tv_nsec = long(doc.stamp().mtimeNs % 1000000000LL) + 1;
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    ASSERT_EQ(OutsideChanges::stateOf(doc), OutsideChanges::Changed);

    // Yes chooses the merge, so nothing is written and the save reports false; the compare event
    // shows that the merge was started.
    messages.answers = {Answer::Yes};
    EXPECT_FALSE(SaveCommands(docs.registry, docs).save());
    EXPECT_EQ(readAll(file), QByteArray("two"));
    EXPECT_TRUE(docs.events.contains(QStringLiteral("compare:") + file));
    ASSERT_EQ(messages.asked.size(), 1);
    EXPECT_TRUE(messages.asked.first().startsWith(start(nrv::texts().message(66))));
    ASSERT_FALSE(docs.bars.isEmpty());
    EXPECT_EQ(docs.bars.first(), QStringLiteral("0:4:") + nrv::texts().message(9));

    // No keeps the user's text: it replaces the other program's version, and the renewed stamp
    // makes the document count as unchanged.
    messages.answers = {Answer::No};
    EXPECT_TRUE(SaveCommands(docs.registry, docs).save());
    EXPECT_EQ(readAll(file), QByteArray("mine"));
    EXPECT_EQ(OutsideChanges::stateOf(doc), OutsideChanges::Unchanged);
}

TEST(SaveCommands, DeletedFileShowsTheBarAndSavingCreatesItAgain)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    const QString file = dir.filePath(QStringLiteral("gone.txt"));
    writeAll(file, "x");
    Document& doc = docs.add(file, QStringLiteral("kept"), true);
    doc.setStamp(FileStamp::of(file));
    QFile::remove(file);

    // The second argument tells whether a dialog of the program is open; false lets the check run.
    OutsideChanges::applicationActivated(docs.registry, false);
    waitForBars(docs);
    ASSERT_EQ(docs.bars.size(), 1);
    EXPECT_EQ(docs.bars.first(), QStringLiteral("0:1:") + nrv::texts().general(229));
    EXPECT_TRUE(doc.hasFile()); // the activation check leaves the document alone

    // No answers are scripted, so a question would end in Cancel. The save must create the file
    // again without asking.
    EXPECT_TRUE(SaveCommands(docs.registry, docs).save());
    EXPECT_EQ(readAll(file), QByteArray("kept"));
    EXPECT_TRUE(doc.hasFile());
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(docs.offeredName.isNull()); // no save-as dialog

    // A new document is never checked; a dialog of the program stops the check.
    docs.bars.clear();
    Document& fresh = docs.add(QString(), QStringLiteral("x"), false);
    // There is no path to look at, so the state is neither changed nor unchanged.
    EXPECT_EQ(OutsideChanges::stateOf(fresh), OutsideChanges::NotChecked);
    // The file is gone again, so a check would have a reason to show a bar; only the open dialog
    // holds it back.
    QFile::remove(file);
    OutsideChanges::applicationActivated(docs.registry, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(docs.bars.isEmpty());
}

TEST(SaveCommands, ReadOnlyFileIsWrittenOnYesAndStaysReadOnly)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    const QString file = dir.filePath(QStringLiteral("ro.txt"));
    writeAll(file, "old");
    // Read permission for owner and group, write permission for nobody.
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0440), 0);
    Document& doc = docs.add(file, QStringLiteral("new"), true);
    doc.setStamp(FileStamp::of(file));
    doc.setReadOnly(true); // read-only inside the program as well

    messages.answers = {Answer::No};
    EXPECT_FALSE(SaveCommands(docs.registry, docs).save());
    EXPECT_EQ(readAll(file), QByteArray("old"));
    EXPECT_TRUE(messages.asked.first().startsWith(start(nrv::texts().message(43))));
    // The attempt to save lifts the program's own read-only state even when the question about the
    // file is answered No.
    EXPECT_FALSE(doc.isReadOnly());

    messages.answers = {Answer::Yes};
    EXPECT_TRUE(SaveCommands(docs.registry, docs).save());
    EXPECT_EQ(readAll(file), QByteArray("new"));
    struct stat st
    {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask removes the file type and leaves the permission bits, which must be the 0440 from
    // before the save.
    EXPECT_EQ(st.st_mode & 07777, 0440u);
}

TEST(SaveCommands, SaveAsNamesAndQuestions)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    Document& doc = docs.add(QString(), QStringLiteral("<p>"), false);
    doc.setSuggestedSaveName(QStringLiteral("index.html"));
    doc.setModified(true);

    // A never-saved document goes to save-as; cancelling leaves it as it was.
    EXPECT_FALSE(SaveCommands(docs.registry, docs, kFilter).save());
    EXPECT_EQ(docs.offeredName, QStringLiteral("index.html"));
    EXPECT_TRUE(doc.path().isEmpty());
    EXPECT_TRUE(doc.isModified());

    // A name without extension takes the chosen entry's first one; two dots stay whole.
    struct Case
    {
        QString typed;
        int entry;
        QString written;
    };
    // Entry 1 lists "*.html; *.htm", so "report" gets .html. The second name has an extension
    // already and ignores the .txt of entry 2. Entry 3 is "*.*", which has no extension to give,
    // so "notes" stays bare.
    const Case cases[] = {
        {QStringLiteral("report"), 1, QStringLiteral("report.html")},
        {QStringLiteral("report.old.html"), 2, QStringLiteral("report.old.html")},
        {QStringLiteral("notes"), 3, QStringLiteral("notes")},
    };
    // The same document goes through all the cases, so each save-as starts from the name that the
    // one before gave it.
    for (const Case& c : cases) {
        docs.saveAnswer = dir.filePath(c.typed);
        docs.saveFilterIndex = c.entry;
        ASSERT_TRUE(SaveCommands(docs.registry, docs, kFilter).saveAs()) << c.typed.toStdString();
        EXPECT_EQ(doc.path(), dir.filePath(c.written));
        EXPECT_EQ(readAll(dir.filePath(c.written)), QByteArray("<p>"));
        EXPECT_TRUE(doc.hasFile());
        EXPECT_FALSE(doc.isModified());
    }
    EXPECT_EQ(docs.offeredFilter, 1); // the entry of the name it had, report.old.html
}

TEST(SaveCommands, SaveAsNeverOverwritesAFileTheUserKeepsOrThatIsOpen)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    const QString mine = dir.filePath(QStringLiteral("mine.txt"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    const QString open = dir.filePath(QStringLiteral("open.txt"));
    writeAll(mine, "mine");
    writeAll(other, "other");
    writeAll(open, "open");
    Document& doc = docs.add(mine, QStringLiteral("changed"), true);
    doc.setStamp(FileStamp::of(mine));
    docs.add(open, QStringLiteral("open"), true);

    docs.saveAnswer = other;
    // The question is whether to keep the existing file, so here Yes is the answer that stops the
    // save-as.
    messages.answers = {Answer::Yes}; // keep the existing file
    EXPECT_FALSE(SaveCommands(docs.registry, docs).saveAs());
    EXPECT_EQ(readAll(other), QByteArray("other"));
    EXPECT_TRUE(messages.asked.last().startsWith(start(nrv::texts().message(1))));

    // The target now belongs to another open document; No gives up the save-as, and the active
    // document stays the same.
    docs.saveAnswer = open;
    messages.answers = {Answer::No};
    EXPECT_FALSE(SaveCommands(docs.registry, docs).saveAs());
    EXPECT_EQ(readAll(open), QByteArray("open"));
    EXPECT_TRUE(messages.asked.last().startsWith(start(nrv::texts().message(30))));
    EXPECT_EQ(docs.registry.active(), &doc);
    messages.answers = {Answer::Yes}; // Yes: the document is saved under its own name
    // This returns true although the chosen name was not used: the text went to mine.txt, and
    // open.txt is untouched.
    EXPECT_TRUE(SaveCommands(docs.registry, docs).saveAs());
    EXPECT_EQ(readAll(open), QByteArray("open"));
    EXPECT_EQ(readAll(mine), QByteArray("changed"));
    EXPECT_EQ(doc.path(), mine);
}

TEST(SaveCommands, FailedSaveAsKeepsTheOldNameAndSaysSo)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    const QString mine = dir.filePath(QStringLiteral("mine.txt"));
    writeAll(mine, "mine");
    Document& doc = docs.add(mine, QStringLiteral("changed"), true);
    doc.setStamp(FileStamp::of(mine));
    doc.setModified(true);
    doc.setCaption(QStringLiteral("mine.txt *"));
    // The folder does not exist, so writing fails after the name has already been chosen.
    docs.saveAnswer = dir.filePath(QStringLiteral("no/such/folder/x.txt"));
    EXPECT_FALSE(SaveCommands(docs.registry, docs).saveAs());
    EXPECT_EQ(doc.path(), mine);
    EXPECT_EQ(doc.caption(), QStringLiteral("mine.txt *"));
    EXPECT_TRUE(doc.isModified());
    // The document takes the new name before the write and gets the old one back when it fails, so
    // listeners hear of both steps.
    EXPECT_EQ(docs.events.filter(QStringLiteral("renamed:")).size(), 2); // there and back
    // Said with its reason, a missing folder, not guessed to be a missing permission.
    bool reported = false;
    for (const auto& m : messages.shown) {
        // The system's own text for ENOENT must appear in one of the messages; which one does not
        // matter.
        reported = reported || m.text.contains(FileAccess::systemErrorText(ENOENT));
        EXPECT_FALSE(m.text.startsWith(start(nrv::texts().message(46))));
    }
    EXPECT_TRUE(reported);
}

// A termination (SIGTERM, the desktop's logout) while a save or the close asks: the closer
// presses the box's No, and No is the answer that writes for some questions ("merge the other
// program's change first?", "keep the existing file?"). Every question takes its answer that
// writes nothing, whatever was pressed; one asked after the termination is not shown at all.
TEST(SaveCommands, ATerminationAnswersEveryQuestionOfASaveOrCloseWithoutWriting)
{
    class TerminatingMessages : public FakeMessages
    {
    public:
        bool whileOpen = true;
        QStringList asked;
        Answer ask(const QString& text, Question question) override
        {
            FakeMessages::ask(text, question);
            asked << text;
            // The flag belongs to the whole process; setting it here lets the termination arrive
            // between the question and its answer.
            nrv::terminationRequested = true; // the signal comes while the box is open
            // A box with only OK and Cancel has no No button, so there the closer presses Cancel.
            return question == Question::OkCancel ? Answer::Cancel : Answer::No;
        }
    };
    struct Case
    {
        const char* name;
        int question; // the m[] text asked, -1 for one of the file messages
        // Runs one command on the prepared documents and returns whether it claims to have
        // written; every case must return false.
        std::function<bool(TestDocuments&, Document&, const QString& dir)> run;
    };
    const auto save = [](TestDocuments& docs, Document&, const QString&) { return SaveCommands(docs.registry, docs).save(); };
    const Case cases[] = {
        {"changed outside", 66,
         [](TestDocuments& docs, Document& doc, const QString&) {
             // The stamp was taken before this write, so the save finds another size and asks
             // about the merge.
             writeAll(doc.path(), "theirs, changed outside");
             return SaveCommands(docs.registry, docs).save();
         }},
        {"save as over an existing file", 1,
         [](TestDocuments& docs, Document&, const QString& dir) {
             // other.txt is already on disk, which brings up the question about keeping it.
             docs.saveAnswer = dir + QStringLiteral("/other.txt");
             return SaveCommands(docs.registry, docs).saveAs();
         }},
        {"save as onto an open file", 30,
         [](TestDocuments& docs, Document& doc, const QString& dir) {
             docs.add(dir + QStringLiteral("/open.txt"), QStringLiteral("open, edited"), true).setModified(true);
             // Save-as works on the active document, so the edited one is made active after the
             // second was added.
             docs.registry.activate(&doc);
             docs.saveAnswer = dir + QStringLiteral("/open.txt");
             return SaveCommands(docs.registry, docs).saveAs();
         }},
        {"write-protected file", 43,
         [save](TestDocuments& docs, Document& doc, const QString& dir) {
             // Takes away the owner's write permission, so the save has to ask before it replaces
             // the file.
             chmod(QFile::encodeName(doc.path()).constData(), 0440);
             return save(docs, doc, dir);
         }},
        {"scrambled file without its key", -1,
         [save](TestDocuments& docs, Document& doc, const QString& dir) {
             // The document is marked as scrambled but has no key, so the save cannot write it in
             // that form without asking.
             doc.setFileScrambled(true);
             return save(docs, doc, dir);
         }},
        {"file scrambled the old way", -1,
         [save](TestDocuments& docs, Document& doc, const QString& dir) {
             doc.setFileScrambledTheOldWay(true);
             return save(docs, doc, dir);
         }},
        {"close with changes", 38,
         [](TestDocuments& docs, Document&, const QString&) {
             // The close goes on: its documents stay unsaved, their files as they were.
             return !ClosingLogic(docs.registry, docs).askToSave(true);
         }},
    };
    for (const Case& c : cases) {
        // Each case runs twice: once with the termination arriving while the question is open, and
        // once with it already there before the command starts.
        for (const bool whileOpen : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (whileOpen ? ", while the question is open" : ", before it"));
            FakeSettings settings;
            TerminatingMessages messages;
            QTemporaryDir dir;
            TestDocuments docs;
            for (const char* name : {"mine.txt", "other.txt", "open.txt"})
                writeAll(dir.filePath(QString::fromLatin1(name)), QByteArray(name) + " on disk");
            Document& doc = docs.add(dir.filePath(QStringLiteral("mine.txt")), QStringLiteral("mine, edited"), true);
            // Taken once the file is in place, so that only the case that rewrites mine.txt sees
            // an outside change.
            doc.setStamp(FileStamp::of(doc.path()));
            doc.setModified(true);
            // Set only after the preparation, so that it affects nothing but the command under
            // test.
            nrv::terminationRequested = !whileOpen;
            const bool wrote = c.run(docs, doc, dir.path());
            const bool wasTerminated = nrv::terminationRequested;
            // Cleared before the first check that could leave the test, as a flag left set would
            // silence the questions of later tests.
            nrv::terminationRequested = false;
            EXPECT_TRUE(wasTerminated);
            EXPECT_FALSE(wrote);
            if (whileOpen) {
                ASSERT_FALSE(messages.asked.isEmpty());
                // The file messages are not in the numbered texts, so for them it is enough that
                // something was asked.
                if (c.question >= 0) {
                    EXPECT_TRUE(messages.asked.first().startsWith(start(nrv::texts().message(c.question))));
                }
            } else {
                EXPECT_EQ(messages.asked, QStringList()); // nothing is asked once the termination came
            }
            const QByteArray mine = readAll(dir.filePath(QStringLiteral("mine.txt")));
            // Either text shows that the edit was not written; the second comes from the case that
            // plays the other program.
            EXPECT_TRUE(mine == "mine.txt on disk" || mine == "theirs, changed outside") << mine.constData();
            EXPECT_EQ(readAll(dir.filePath(QStringLiteral("other.txt"))), QByteArray("other.txt on disk"));
            EXPECT_EQ(readAll(dir.filePath(QStringLiteral("open.txt"))), QByteArray("open.txt on disk"));
            // Still the three files from the start: no temporary file or backup is left behind,
            // hidden ones included.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
            EXPECT_FALSE(docs.events.join(QLatin1Char(' ')).contains(QLatin1String("compare:"))); // nor a merge begun
        }
    }
}

TEST(ClosingLogic, YesClosesOnlyWhenTheSaveHappened)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    Document& fresh = docs.add(QString(), QStringLiteral("unsaved"), false);
    fresh.setModified(true);
    fresh.setCaption(QStringLiteral("new.html *"));
    ClosingLogic closing(docs.registry, docs);

    // Yes, then the save-as dialog is cancelled: the document stays.
    messages.answers = {Answer::Yes};
    EXPECT_FALSE(closing.close(nullptr, true));
    ASSERT_EQ(docs.registry.count(), 1);
    EXPECT_TRUE(messages.asked.first().startsWith(start(nrv::texts().message(38))));
    // The question names the document on a line of its own, by its caption without the " *" of a
    // modified one.
    EXPECT_TRUE(messages.asked.first().contains(QStringLiteral("\nnew.html\n")));

    // Cancel keeps it; No closes it without saving.
    messages.answers = {Answer::Cancel};
    EXPECT_FALSE(closing.close(nullptr, true));
    messages.answers = {Answer::No};
    EXPECT_TRUE(closing.close(nullptr, true));
    EXPECT_EQ(docs.registry.count(), 0);

    // Yes with a name: saved, then closed.
    const QString file = dir.filePath(QStringLiteral("s.txt"));
    docs.add(QString(), QStringLiteral("text"), false).setModified(true);
    docs.saveAnswer = file;
    messages.answers = {Answer::Yes};
    // One Yes covers the whole way: the document has no file, so the save goes through the save-as
    // dialog and then the tab closes.
    EXPECT_TRUE(closing.close(nullptr, true));
    EXPECT_EQ(readAll(file), QByteArray("text"));
    EXPECT_EQ(docs.registry.count(), 0);
}

TEST(ClosingLogic, CloseAllStopsAtTheTabTheUserKeeps)
{
    FakeSettings settings;
    ScriptedMessages messages;
    TestDocuments docs;
    docs.add(QStringLiteral("/x/one"), QStringLiteral("1"), true);
    docs.add(QStringLiteral("/x/two"), QStringLiteral("2"), true).setModified(true);
    docs.add(QStringLiteral("/x/three"), QStringLiteral("3"), true);
    messages.answers = {Answer::Cancel};
    // The first tab is unmodified and closes without a question. The second asks, and Cancel ends
    // the run there, so the third is never reached and two remain.
    ClosingLogic(docs.registry, docs).closeAll(false);
    ASSERT_EQ(docs.registry.count(), 2);
    EXPECT_EQ(docs.at(0)->path(), QStringLiteral("/x/two"));

    // All but the active one; with one document nothing happens.
    docs.registry.activate(docs.at(1));
    // The active document, /x/three, stays. The other one is still modified, so closing it asks,
    // and No drops its changes.
    messages.answers = {Answer::No};
    ClosingLogic(docs.registry, docs).closeAll(true);
    ASSERT_EQ(docs.registry.count(), 1);
    EXPECT_EQ(docs.at(0)->path(), QStringLiteral("/x/three"));
    ClosingLogic(docs.registry, docs).closeAll(true);
    EXPECT_EQ(docs.registry.count(), 1);
}

TEST(ClosingLogic, ViewStateColumns)
{
    ClosingLogic::View view;
    view.caretLine = 7;
    view.caretColumn = 3;
    view.topLine = 2;
    view.leftChar = 1;
    view.selectionLength = 5;
    view.caretAtSelectionStart = true;
    // Without bookmarks the text is empty, not a row of ten empty places.
    EXPECT_EQ(ClosingLogic::bookmarksText(view), QString());
    view.bookmarkLine[2] = 10;
    view.bookmarkColumn[2] = 4;
    view.bookmarkLine[5] = 20;
    view.bookmarkColumn[5] = 1;
    const auto cols = ClosingLogic::viewColumns(view, false, true);
    EXPECT_EQ(cols.value(8), QStringLiteral(" ; ;4,10; ; ;1,20; ; ; ; ;"));
    // The sign tells where the caret stood: five selected characters give -5 because the caret is
    // at the start of the selection.
    EXPECT_EQ(cols.value(13), QStringLiteral("-5"));
    EXPECT_EQ(cols.value(4), QStringLiteral("7"));
    EXPECT_EQ(cols.value(3), QStringLiteral("3"));
    EXPECT_EQ(cols.value(5), QStringLiteral("2"));
    EXPECT_EQ(cols.value(10), QStringLiteral("1"));
    // With the second argument true the selection is not kept and its column becomes 0.
    EXPECT_EQ(ClosingLogic::viewColumns(view, true, true).value(13), QStringLiteral("0"));
    EXPECT_EQ(ClosingLogic::startModeKind(0), 't');
    EXPECT_EQ(ClosingLogic::startModeKind(1), 'h');
    EXPECT_EQ(ClosingLogic::startModeKind(2), 'p');
    // A start mode outside the known ones falls back to 't', the same as mode 0.
    EXPECT_EQ(ClosingLogic::startModeKind(7), 't');
}

TEST(filterEntryLookup, EntriesAndExtensions)
{
    struct Case
    {
        int entry;
        const char* ext;
        const char* result;
    };
    // The lookup works both ways. Entry 0 searches by extension, with or without its dot, and
    // gives the entry's number or "0"; "php" does not fall back to "*.*", and "ht" is no match for
    // "htm". Another entry gives its first extension, and nothing for "*.*" or a number beyond the
    // list.
    const Case cases[] = {
        {0, "htm", "1"},  {0, "html", "1"}, {0, ".txt", "2"}, {0, "ht", "0"}, {0, "php", "0"},
        {1, "", ".html"}, {2, "", ".txt"},  {3, "", ""},      {9, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filterEntryLookup(kFilter, c.entry, QString::fromLatin1(c.ext)), QString::fromLatin1(c.result)) << c.entry << c.ext;
    // The whole extension must match: "htm" passes over "*.html" in entry 1 and finds entry 2.
    EXPECT_EQ(filterEntryLookup(QStringLiteral("Régi|*.html|Új|*.htm"), 0, QStringLiteral("htm")), QStringLiteral("2"));
}

// The open dialog asked for the language list with an empty name and got a highlighter file name
// instead: it offered "every file" alone. Open and save share the whole list.
TEST(SaveCommands, DialogFilterListsEveryFileThenEveryLanguage)
{
    const QStringList filters = qtNameFilters(SaveCommands::saveFilter());
    // An exact count, so a change in the number of entries has to be followed here.
    ASSERT_EQ(filters.size(), 130);
    EXPECT_TRUE(filters.first().endsWith(QStringLiteral(" (*)"))) << filters.first().toStdString();
    EXPECT_TRUE(filters.contains(QStringLiteral("Ini (*.ini)")));
    // A bar left in a filter would mean that the list was split in the wrong place.
    for (const QString& f : filters)
        EXPECT_FALSE(f.contains(QLatin1Char('|'))) << f.toStdString();
}

TEST(OutsideChanges, ActivationLooksAtTheFileOnAWorkerAndShowsTheBarOnItsTab)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeAll(file, "one");
    Document& doc = docs.add(file, QStringLiteral("one"), true);
    doc.setStamp(FileStamp::of(file));
    writeAll(file, "longer"); // the size tells even within the same time step

    OutsideChanges::applicationActivated(docs.registry, false);
    waitForBars(docs);
    ASSERT_EQ(docs.bars.size(), 1);
    EXPECT_EQ(docs.bars.first(), QStringLiteral("0:4:") + nrv::texts().message(9));
    // The size is still that of "one": showing the bar must not renew the stamp, or the next save
    // would overwrite the other program's text without asking.
    EXPECT_EQ(doc.stamp().size, 3); // the stamp stays until merged, reloaded or saved
}

TEST(OutsideChanges, OlderCopyCountsAndTheWatchFollowsTheDocuments)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    OutsideChangeWatcher watcher(docs.registry);
    // Nothing to watch yet: no system watch is made (an empty start holds none).
    docs.add(QString(), QStringLiteral("x"), false);
    EXPECT_EQ(watcher.findChild<QFileSystemWatcher*>(), nullptr);
    const QString file = dir.filePath(QStringLiteral("page.html"));
    writeAll(file, "new");
    Document& doc = docs.add(file, QStringLiteral("new"), true);
    doc.setStamp(FileStamp::of(file));
    // Adding the document was enough; nobody told the watcher about the file.
    EXPECT_EQ(watcher.watchedFiles(), QStringList{file});

    // Another program puts back an older copy: an earlier time is a change too.
    writeAll(file, "old");
    // One million seconds after the epoch, far earlier than the stamp. The size is 3 bytes in both
    // versions, so only the time tells them apart, and a test for "newer" alone would miss it.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    EXPECT_EQ(OutsideChanges::stateOf(doc), OutsideChanges::Changed);

    // A new name moves the watch; a document without a file is not watched.
    const QString moved = dir.filePath(QStringLiteral("moved.html"));
    // The file is moved on disk before the document gets the new path, because QFileSystemWatcher
    // can only watch a file that exists.
    ASSERT_TRUE(QFile::rename(file, moved));
    doc.setPath(moved);
    EXPECT_EQ(watcher.watchedFiles(), QStringList{moved});
    docs.add(QString(), QStringLiteral("x"), false);
    EXPECT_EQ(watcher.watchedFiles(), QStringList{moved});
    docs.registry.close(&doc);
    EXPECT_TRUE(watcher.watchedFiles().isEmpty());
}

// The program's own save replaces the file, and the watch reports that back after the save:
// no outside change to check. Another program's write after it is one.
TEST(OutsideChanges, OwnSaveIsNoOutsideChange)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    TestDocuments docs;
    OutsideChangeWatcher watcher(docs.registry);
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeAll(file, "one");
    Document& doc = docs.add(file, QStringLiteral("one"), true);
    doc.setStamp(FileStamp::of(file));
    // The system watch is only made once there is a file to watch, so it must be looked up after
    // the document was added.
    QSignalSpy changed(watcher.findChild<QFileSystemWatcher*>(), &QFileSystemWatcher::fileChanged);
    doc.editor()->setText(QStringLiteral("two"));
    ASSERT_TRUE(SaveCommands(docs.registry, docs).save());
    // The report of the save comes through the event loop after save() has returned. Without
    // waiting for it, the check below would pass before there was anything to ignore.
    ASSERT_TRUE(changed.wait(5000));
    QTest::qWait(100); // any later event of the same save
    EXPECT_FALSE(watcher.checkScheduled());

    writeAll(file, "another program");
    // At most 100 rounds of 50 ms, about 5 seconds. The loop looks at the scheduled check instead
    // of the signal, since a signal alone does not prove that the write was taken as an outside
    // change.
    for (int i = 0; i < 100 && !watcher.checkScheduled(); ++i)
        changed.wait(50);
    EXPECT_TRUE(watcher.checkScheduled());
}
