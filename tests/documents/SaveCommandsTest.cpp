#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/FilterLookup.h"
#include "documents/save/OutsideChanges.h"
#include "documents/save/SaveCommands.h"
#include "core/TextTables.h"

namespace {
// Answers the questions in turn and records them.
class ScriptedMessages : public FakeMessages
{
public:
    QList<int> answers;
    QStringList asked;
    int messageBox(const QString& text, const QString& kind) override
    {
        FakeMessages::messageBox(text, kind);
        if (!kind.startsWith(QLatin1String("confirm")))
            return 0;
        asked << text;
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }
};

QString start(const QString& text) { return text.section(QLatin1String("%s"), 0, 0); }

const QString kFilter = QStringLiteral("HTML|*.html; *.htm|Szöveg|*.txt|Minden|*.*");
} // namespace

TEST(SaveCommands, SavedDocumentIsWrittenAndMarkedSaved)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    FakeHost host;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeAll(file, "old\n");
    FakeDocument& doc = host.add(file, QStringLiteral("new\nline\n"), 1);
    doc.m_layout = LineEnds::scan(QStringLiteral("old\n"));
    doc.m_stamp = FileStamp::of(file);
    doc.m_modified = true;
    doc.m_caption = QStringLiteral("a.txt *");

    ASSERT_TRUE(SaveCommands(host).mi_saveExecute());
    EXPECT_EQ(readAll(file), QByteArray("new\nline\n"));
    EXPECT_FALSE(doc.m_modified);
    EXPECT_EQ(doc.m_caption, QStringLiteral("a.txt"));
    EXPECT_EQ(doc.m_stamp, FileStamp::of(file));
    EXPECT_TRUE(host.events.contains(QStringLiteral("lock:") + file));
    EXPECT_TRUE(messages.asked.isEmpty());
}

TEST(SaveCommands, ChangedOutsideAsksFirstAndYesMergesInsteadOfSaving)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    FakeHost host;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeAll(file, "one");
    FakeDocument& doc = host.add(file, QStringLiteral("mine"), 1);
    doc.m_stamp = FileStamp::of(file);
    // Same size, same second: only the nanoseconds tell.
    writeAll(file, "two");
    struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    times[1].tv_sec = doc.m_stamp.mtimeNs / 1000000000LL;
    times[1].tv_nsec = long(doc.m_stamp.mtimeNs % 1000000000LL) + 1;
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    ASSERT_EQ(OutsideChanges::stateOf(doc), OutsideChanges::Changed);

    messages.answers = {1};
    EXPECT_FALSE(SaveCommands(host).mi_saveExecute());
    EXPECT_EQ(readAll(file), QByteArray("two"));
    EXPECT_TRUE(host.events.contains(QStringLiteral("compare:") + file));
    ASSERT_EQ(messages.asked.size(), 1);
    EXPECT_TRUE(messages.asked.first().startsWith(start(LangMes(66))));
    ASSERT_FALSE(host.bars.isEmpty());
    EXPECT_EQ(host.bars.first(), QStringLiteral("0:4:") + LangMes(9));

    messages.answers = {0};
    EXPECT_TRUE(SaveCommands(host).mi_saveExecute());
    EXPECT_EQ(readAll(file), QByteArray("mine"));
    EXPECT_EQ(OutsideChanges::stateOf(doc), OutsideChanges::Unchanged);
}

TEST(SaveCommands, DeletedFileShowsTheBarAndSavingCreatesItAgain)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    FakeHost host;
    const QString file = dir.filePath(QStringLiteral("gone.txt"));
    writeAll(file, "x");
    FakeDocument& doc = host.add(file, QStringLiteral("kept"), 1);
    doc.m_stamp = FileStamp::of(file);
    QFile::remove(file);

    OutsideChanges::AppActivate(host, false);
    ASSERT_EQ(host.bars.size(), 1);
    EXPECT_EQ(host.bars.first(), QStringLiteral("0:1:") + LangEgy(229));
    EXPECT_EQ(doc.m_tag, 1);   // the activation check leaves the document alone

    EXPECT_TRUE(SaveCommands(host).mi_saveExecute());
    EXPECT_EQ(readAll(file), QByteArray("kept"));
    EXPECT_EQ(doc.m_tag, 1);
    EXPECT_FALSE(doc.m_modified);
    EXPECT_TRUE(host.offeredName.isNull());   // no save-as dialog

    // A new document is never checked; a dialog of the program stops the check.
    host.bars.clear();
    FakeDocument& fresh = host.add(QString(), QStringLiteral("x"), 0);
    EXPECT_EQ(OutsideChanges::stateOf(fresh), OutsideChanges::NotChecked);
    QFile::remove(file);
    OutsideChanges::AppActivate(host, true);
    EXPECT_TRUE(host.bars.isEmpty());
}

TEST(SaveCommands, ReadOnlyFileIsWrittenOnYesAndStaysReadOnly)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    FakeHost host;
    const QString file = dir.filePath(QStringLiteral("ro.txt"));
    writeAll(file, "old");
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0440), 0);
    FakeDocument& doc = host.add(file, QStringLiteral("new"), 1);
    doc.m_stamp = FileStamp::of(file);
    doc.m_readOnly = true;   // read-only inside the program as well

    messages.answers = {0};
    EXPECT_FALSE(SaveCommands(host).mi_saveExecute());
    EXPECT_EQ(readAll(file), QByteArray("old"));
    EXPECT_TRUE(messages.asked.first().startsWith(start(LangMes(43))));
    EXPECT_FALSE(doc.m_readOnly);

    messages.answers = {1};
    EXPECT_TRUE(SaveCommands(host).mi_saveExecute());
    EXPECT_EQ(readAll(file), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0440u);
}

TEST(SaveCommands, SaveAsNamesAndQuestions)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    FakeHost host;
    host.filter = kFilter;
    FakeDocument& doc = host.add(QString(), QStringLiteral("<p>"), 0);
    doc.m_suggested = QStringLiteral("index.html");
    doc.m_modified = true;

    // A never-saved document goes to save-as; cancelling leaves it as it was.
    EXPECT_FALSE(SaveCommands(host).mi_saveExecute());
    EXPECT_EQ(host.offeredName, QStringLiteral("index.html"));
    EXPECT_TRUE(doc.m_file.isEmpty());
    EXPECT_TRUE(doc.m_modified);

    // A name without extension takes the chosen entry's first one; two dots stay whole.
    struct Case { QString typed; int entry; QString written; };
    const Case cases[] = {
        {QStringLiteral("report"), 1, QStringLiteral("report.html")},
        {QStringLiteral("report.old.html"), 2, QStringLiteral("report.old.html")},
        {QStringLiteral("notes"), 3, QStringLiteral("notes")},
    };
    for (const Case& c : cases) {
        host.dialogAnswer = dir.filePath(c.typed);
        host.dialogFilterIndex = c.entry;
        ASSERT_TRUE(SaveCommands(host).MentMaskent()) << c.typed.toStdString();
        EXPECT_EQ(doc.m_file, dir.filePath(c.written));
        EXPECT_EQ(readAll(dir.filePath(c.written)), QByteArray("<p>"));
        EXPECT_EQ(doc.m_tag, 1);
        EXPECT_FALSE(doc.m_modified);
    }
    EXPECT_EQ(host.offeredFilter, 1);   // the entry of the name it had, report.old.html
}

TEST(SaveCommands, SaveAsNeverOverwritesAFileTheUserKeepsOrThatIsOpen)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    FakeHost host;
    const QString mine = dir.filePath(QStringLiteral("mine.txt"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    const QString open = dir.filePath(QStringLiteral("open.txt"));
    writeAll(mine, "mine");
    writeAll(other, "other");
    writeAll(open, "open");
    FakeDocument& doc = host.add(mine, QStringLiteral("changed"), 1);
    doc.m_stamp = FileStamp::of(mine);
    host.add(open, QStringLiteral("open"), 1);

    host.dialogAnswer = other;
    messages.answers = {1};   // keep the existing file
    EXPECT_FALSE(SaveCommands(host).MentMaskent());
    EXPECT_EQ(readAll(other), QByteArray("other"));
    EXPECT_TRUE(messages.asked.last().startsWith(start(LangMes(1))));

    host.dialogAnswer = open;
    messages.answers = {0};
    EXPECT_FALSE(SaveCommands(host).MentMaskent());
    EXPECT_EQ(readAll(open), QByteArray("open"));
    EXPECT_TRUE(messages.asked.last().startsWith(start(LangMes(30))));
    EXPECT_EQ(host.active, 0);
    messages.answers = {1};   // Yes: the document is saved under its own name
    EXPECT_TRUE(SaveCommands(host).MentMaskent());
    EXPECT_EQ(readAll(open), QByteArray("open"));
    EXPECT_EQ(readAll(mine), QByteArray("changed"));
    EXPECT_EQ(doc.m_file, mine);
}

TEST(SaveCommands, FailedSaveAsKeepsTheOldNameAndSaysSo)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    FakeHost host;
    const QString mine = dir.filePath(QStringLiteral("mine.txt"));
    writeAll(mine, "mine");
    FakeDocument& doc = host.add(mine, QStringLiteral("changed"), 1);
    doc.m_stamp = FileStamp::of(mine);
    doc.m_modified = true;
    doc.m_caption = QStringLiteral("mine.txt *");
    host.dialogAnswer = dir.filePath(QStringLiteral("no/such/folder/x.txt"));
    EXPECT_FALSE(SaveCommands(host).MentMaskent());
    EXPECT_EQ(doc.m_file, mine);
    EXPECT_EQ(doc.m_caption, QStringLiteral("mine.txt *"));
    EXPECT_TRUE(doc.m_modified);
    bool reported = false;
    for (const auto& m : messages.shown)
        reported = reported || m.text.startsWith(start(LangMes(46)));
    EXPECT_TRUE(reported);
}

TEST(ClosingLogic, YesClosesOnlyWhenTheSaveHappened)
{
    FakeSettings settings;
    ScriptedMessages messages;
    QTemporaryDir dir;
    FakeHost host;
    FakeDocument& fresh = host.add(QString(), QStringLiteral("unsaved"), 0);
    fresh.m_modified = true;
    fresh.m_caption = QStringLiteral("new.html *");
    ClosingLogic closing(host);

    // Yes, then the save-as dialog is cancelled: the tab stays.
    messages.answers = {6};
    EXPECT_FALSE(closing.AblakBezar(-1, true));
    ASSERT_EQ(host.tabCount(), 1);
    EXPECT_TRUE(messages.asked.first().startsWith(start(LangMes(38))));
    EXPECT_TRUE(messages.asked.first().contains(QStringLiteral("\nnew.html\n")));

    // Cancel keeps it; No closes it without saving.
    messages.answers = {2};
    EXPECT_FALSE(closing.AblakBezar(-1, true));
    messages.answers = {7};
    EXPECT_TRUE(closing.AblakBezar(-1, true));
    EXPECT_EQ(host.tabCount(), 0);

    // Yes with a name: saved, then closed.
    const QString file = dir.filePath(QStringLiteral("s.txt"));
    host.add(QString(), QStringLiteral("text"), 0).m_modified = true;
    host.dialogAnswer = file;
    messages.answers = {6};
    EXPECT_TRUE(closing.AblakBezar(-1, true));
    EXPECT_EQ(readAll(file), QByteArray("text"));
    EXPECT_EQ(host.tabCount(), 0);
}

TEST(ClosingLogic, CloseAllStopsAtTheTabTheUserKeeps)
{
    FakeSettings settings;
    ScriptedMessages messages;
    FakeHost host;
    host.add(QStringLiteral("/x/one"), QStringLiteral("1"), 1);
    host.add(QStringLiteral("/x/two"), QStringLiteral("2"), 1).m_modified = true;
    host.add(QStringLiteral("/x/three"), QStringLiteral("3"), 1);
    messages.answers = {2};
    ClosingLogic(host).mi_closeallExecute(false);
    ASSERT_EQ(host.tabCount(), 2);
    EXPECT_EQ(host.docs[0]->m_file, QStringLiteral("/x/two"));

    // All but the active one; with one tab nothing happens.
    host.active = 1;
    messages.answers = {7};
    ClosingLogic(host).mi_closeallExecute(true);
    ASSERT_EQ(host.tabCount(), 1);
    EXPECT_EQ(host.docs[0]->m_file, QStringLiteral("/x/three"));
    ClosingLogic(host).mi_closeallExecute(true);
    EXPECT_EQ(host.tabCount(), 1);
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
    EXPECT_EQ(ClosingLogic::bookmarksText(view), QString());
    view.bookmarkLine[2] = 10;
    view.bookmarkColumn[2] = 4;
    view.bookmarkLine[5] = 20;
    view.bookmarkColumn[5] = 1;
    const auto cols = ClosingLogic::viewColumns(view, false, true);
    EXPECT_EQ(cols.value(8), QStringLiteral(" ; ;4,10; ; ;1,20; ; ; ; ;"));
    EXPECT_EQ(cols.value(13), QStringLiteral("-5"));
    EXPECT_EQ(cols.value(4), QStringLiteral("7"));
    EXPECT_EQ(cols.value(3), QStringLiteral("3"));
    EXPECT_EQ(cols.value(5), QStringLiteral("2"));
    EXPECT_EQ(cols.value(10), QStringLiteral("1"));
    EXPECT_EQ(ClosingLogic::viewColumns(view, true, true).value(13), QStringLiteral("0"));
    EXPECT_EQ(ClosingLogic::startModeKind(0), 't');
    EXPECT_EQ(ClosingLogic::startModeKind(1), 'h');
    EXPECT_EQ(ClosingLogic::startModeKind(2), 'p');
    EXPECT_EQ(ClosingLogic::startModeKind(7), 't');
}

TEST(FilterLookup, EntriesAndExtensions)
{
    struct Case { int entry; const char* ext; const char* result; };
    const Case cases[] = {
        {0, "htm", "1"}, {0, "html", "1"}, {0, ".txt", "2"}, {0, "ht", "0"}, {0, "php", "0"},
        {1, "", ".html"}, {2, "", ".txt"}, {3, "", ""}, {9, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterLookup(kFilter, c.entry, QString::fromLatin1(c.ext)), QString::fromLatin1(c.result)) << c.entry << c.ext;
    EXPECT_EQ(FilterLookup(QStringLiteral("Régi|*.html|Új|*.htm"), 0, QStringLiteral("htm")), QStringLiteral("2"));
}

TEST(OutsideChanges, ActivationLooksAtTheFileOnAWorkerAndShowsTheBarOnItsTab)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    struct ThreadedHost : FakeHost {
        QObject owner;
        QObject* hostObject() override { return &owner; }
    } host;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeAll(file, "one");
    FakeDocument& doc = host.add(file, QStringLiteral("one"), 1);
    doc.m_stamp = FileStamp::of(file);
    writeAll(file, "longer");   // the size tells even within the same time step

    OutsideChanges::AppActivate(host, false);
    QElapsedTimer deadline;
    deadline.start();
    while (host.bars.isEmpty() && deadline.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(host.bars.size(), 1);
    EXPECT_EQ(host.bars.first(), QStringLiteral("0:4:") + LangMes(9));
    EXPECT_EQ(doc.m_stamp.size, 3);   // the stamp stays until merged, reloaded or saved
}
