// The commands on one file and what follows a moved file: the tab, the lock file, the reopen
// list; a failed move keeps the old target; deleting puts the file in the trash.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FileManagerHostTest.h"
#include "TestFiles.h"
#include "Unprivileged.h"
#include "TestSupport.h"
#include "core/ProcessFlags.h"
#include "core/commands/CommandIds.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/window/DocumentFileMoves.h"
#include "files/commands/FileCommands.h"

namespace {
// Runs the file commands on real files under the fixture's root folder, then checks the disk, the
// open document, its lock file and the messages shown. The tests write a file, open it through the
// host and prepare the chosen name or the answer to a question before the call, because the
// command takes it while running. A second path starts from a rename already made on the disk and
// only tells DocumentFileMoves about it. The lock settings have to be in place before a document
// is opened.
struct FileCommandsTest : FileManagerHostTest
{
    // SetUp hands it to the documents once; a test then writes the target path into its name
    // before copyOrMove(), which takes it as the user's choice.
    ChosenName dialogs;

    void SetUp() override
    {
        settings.values[Setting::ProgramLockFileCreateMode] = QStringLiteral("1");
        // The file's name goes between the two parts around the bar, so index.html is locked by
        // ".~lock.index.html#"; lockOf() builds the same name by hand and must change together
        // with this value.
        settings.values[Setting::ProgramLockFile] = QStringLiteral(".~lock.|#");
        settings.values[Setting::ProgramLockFileContent] = QStringLiteral("$ComputerName$/$UserName$,$ComputerName$/$UserName$,,$Date$,");
        host.documents().setDialogs(dialogs);
    }
    Document* open(const QString& file)
    {
        // Success is judged by the registry and not by the opener, so a file that did not open
        // comes back as null; the tests assert on that before using the document.
        host.documents().opener().openFile(file);
        return host.documents().documents().find(file);
    }
    FileCommands& commands() { return files->fileCommands(); }
    static QString lockOf(const QString& file)
    {
        return QFileInfo(file).absolutePath() + QStringLiteral("/.~lock.") + QFileInfo(file).fileName() + QLatin1Char('#');
    }
};
} // namespace

TEST_F(FileCommandsTest, MoveOntoAnExistingFileTakesTheTabLockAndReopenListAlong)
{
    const QString source = writeFileBytes(root + QStringLiteral("/index.html"), "<p>doc</p>");
    // The target exists beforehand with other bytes, so the move has to replace it and not merely
    // create it.
    const QString target = writeFileBytes(root + QStringLiteral("/old.html"), "old");
    Document* doc = open(source);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(QFileInfo::exists(lockOf(source)));
    // None of these actions may still be marked as coming later; the name is printed to tell which
    // one failed.
    for (ActionId live :
         {cmd::mi_filecopy, cmd::mi_filemove, cmd::mi_filerename, cmd::mi_filecopyclipboard, cmd::mi_filedelete, cmd::mi_newfile,
          cmd::mi_newdir, cmd::mi_clipboardfile, cmd::mi_openbinary, cmd::mi_fileendecrypt, cmd::mi_linkcontrol, cmd::milinkcontrol2})
        EXPECT_FALSE(ActionRegistry::isComingLater(action(live))) << live.name;

    dialogs.name = target;
    // True moves and false copies: after this call the source is gone, while the call with false
    // below would leave it.
    ASSERT_TRUE(commands().copyOrMove(true));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(readFileBytes(target), QByteArray("<p>doc</p>"));
    EXPECT_EQ(doc->path(), target);
    EXPECT_EQ(doc->caption(), QStringLiteral("old.html"));
    EXPECT_FALSE(QFileInfo::exists(lockOf(source)));
    EXPECT_TRUE(QFileInfo::exists(lockOf(target)));
    // value(0) gives an empty string on an empty list, so a missing entry fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(host.documents().reopen().list().entries().value(0), target);
    EXPECT_FALSE(host.documents().reopen().list().contains(source));

    // A copy onto itself fails and touches nothing.
    dialogs.name = target;
    // The document already lives at the target after the move, so choosing that name again makes
    // source and result the same file.
    EXPECT_FALSE(commands().copyOrMove(false));
    EXPECT_EQ(readFileBytes(target), QByteArray("<p>doc</p>"));
}

TEST_F(FileCommandsTest, FailedMoveKeepsTheOldTargetAndTheDocument)
{
    // Root may write into a folder without the write permission, and the move would then succeed;
    // the test goes on only where runHere() returns true.
    if (!unprivileged::runHere())
        return;
    const QString source = writeFileBytes(root + QStringLiteral("/a.txt"), "mine");
    QDir(root).mkdir(QStringLiteral("locked"));
    const QString target = writeFileBytes(root + QStringLiteral("/locked/a.txt"), "theirs");
    // Replacing a file needs write permission on its folder, so the move must fail here. The
    // execute permission stays, as the target could not be reached without it. The target is
    // written first, while the folder still accepts files.
    QFile::setPermissions(root + QStringLiteral("/locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Document* doc = open(source);
    ASSERT_NE(doc, nullptr);
    dialogs.name = target;
    // The result is kept and checked only after the permissions are back, so that a failed
    // expectation cannot leave a locked folder behind.
    const bool moved = commands().copyOrMove(true);
    QFile::setPermissions(root + QStringLiteral("/locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(moved);
    EXPECT_EQ(readFileBytes(target), QByteArray("theirs"));
    EXPECT_EQ(readFileBytes(source), QByteArray("mine"));
    EXPECT_EQ(doc->path(), source);
    ASSERT_FALSE(messages.shown.isEmpty());
}

TEST_F(FileCommandsTest, RenamedFileAndFolderCarryTheirDocumentsAlong)
{
    QDir(root).mkdir(QStringLiteral("site"));
    const QString page = writeFileBytes(root + QStringLiteral("/site/page.html"), "p");
    Document* doc = open(page);
    ASSERT_NE(doc, nullptr);
    const QString renamed = root + QStringLiteral("/site/home.html");
    ASSERT_TRUE(QFile::rename(page, renamed));
    // The file has already been renamed on the disk; this call only brings the document's path,
    // caption and lock file after it.
    EXPECT_TRUE(DocumentFileMoves::moved(host.documents(), page, renamed));
    EXPECT_EQ(doc->caption(), QStringLiteral("home.html"));
    EXPECT_TRUE(QFileInfo::exists(lockOf(renamed)));
    EXPECT_FALSE(QFileInfo::exists(lockOf(page)));

    ASSERT_TRUE(QDir(root).rename(QStringLiteral("site"), QStringLiteral("www")));
    // Given a folder, the same call moves the documents inside it: /site/home.html becomes
    // /www/home.html under the root.
    EXPECT_TRUE(DocumentFileMoves::moved(host.documents(), root + QStringLiteral("/site"), root + QStringLiteral("/www")));
    EXPECT_EQ(doc->path(), root + QStringLiteral("/www/home.html"));
    // "/sitemap.xml" begins with the text "/site" but is not inside that folder, so the match has
    // to end at a path separator; an unaffected path gives an empty string.
    EXPECT_EQ(
        DocumentFileMoves::movedPath(root + QStringLiteral("/sitemap.xml"), root + QStringLiteral("/site"), root + QStringLiteral("/www")),
        QString());
}

TEST_F(FileCommandsTest, DeleteAsksTrashOrForGoodAndClosesTheDocument)
{
    const QString file = writeFileBytes(root + QStringLiteral("/gone.txt"), "x");
    ASSERT_NE(open(file), nullptr);
    QStringList trashed;
    // Stands in for the desktop's trash: it notes the path and really removes the file, so the
    // command finds it gone and the user's trash stays untouched.
    commands().setTrash([&trashed](const QString& f) {
        trashed << f;
        return QFile::remove(f);
    });
    messages.answer = Answer::Cancel; // m[19] Cancel: nothing happens
    EXPECT_FALSE(commands().remove());
    EXPECT_TRUE(QFileInfo::exists(file));

    messages.answer = Answer::Yes;
    ASSERT_TRUE(commands().remove());
    EXPECT_EQ(trashed, QStringList{file});
    EXPECT_EQ(host.documents().documents().find(file), nullptr);
    EXPECT_FALSE(QFileInfo::exists(lockOf(file)));
    ASSERT_FALSE(messages.shown.isEmpty());
    bool reported = false;
    // The questions are recorded among the messages too, so the report is searched for by its kind
    // and its ending rather than by position.
    for (const auto& e : messages.shown)
        reported = reported || (e.kind == QStringLiteral("report") && e.text.endsWith(QStringLiteral("Lomtár")));
    EXPECT_TRUE(reported);
}

// A termination (SIGTERM, the desktop's logout) while the deletion is asked about: the closer
// presses No, and No of "stop the deletion?" deletes, as No of "to the trash?" deletes for good.
// Each takes its answer that deletes nothing.
TEST_F(FileCommandsTest, ATerminationWhileTheDeletionIsAskedDeletesNothing)
{
    struct TerminatedWhileOpen : FakeMessages
    {
        Answer ask(const QString& text, Question question) override
        {
            // The flag is raised before the answer returns, as if the closer had pressed the
            // button; the base call is made only to record the question, and its own answer is
            // dropped.
            nrv::terminationRequested = true;
            FakeMessages::ask(text, question);
            return Answer::No;
        }
    };
    const QString file = writeFileBytes(root + QStringLiteral("/kept.txt"), "x");
    ASSERT_NE(open(file), nullptr);
    QStringList trashed;
    commands().setTrash([&trashed](const QString& f) {
        trashed << f;
        return QFile::remove(f);
    });
    for (const char* alert : {"1", "0"}) { // "stop the deletion?" first, or only "to the trash?"
        SCOPED_TRACE(alert);
        settings.values[Setting::ProgramAlert] = QString::fromLatin1(alert);
        // A new object for each round starts with no recorded messages, so the count below belongs
        // to this round alone.
        TerminatedWhileOpen terminated;
        EXPECT_FALSE(commands().remove());
        // The flag is global: left set, it would make the next round and the later tests run as if
        // the program were terminating.
        nrv::terminationRequested = false;
        // With the alert on, an ordinary No to the first question would lead on to the second; a
        // single message shows that the command stopped there.
        EXPECT_EQ(terminated.shown.size(), 1);
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_TRUE(trashed.isEmpty());
        EXPECT_NE(host.documents().documents().find(file), nullptr);
    }
}
