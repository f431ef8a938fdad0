// A fatal signal leaves only a marker behind, and the next start finds it once; the crash
// report assistant of that start gathers and saves the report.
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestFiles.h"
#include "TestSupport.h"
#include "app/startup/CrashAssistant.h"
#include "app/startup/CrashHook.h"
#include "core/TextTables.h"
#include "utils/IniFile.h"

// The signal is raised in a forked child, so the test process survives to look at what the child
// left on disk.
TEST(CrashHook, FatalSignalRecordsACrashForTheNextStart)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("crash.marker"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A core size limit of zero keeps the deliberate crash from leaving a core dump behind.
        const struct rlimit noCore
        {
            0, 0
        };
        ::setrlimit(RLIMIT_CORE, &noCore);
        // Installed after the fork, so the handlers exist in the child alone and the test runner
        // keeps its own.
        CrashHook::install(marker);
        std::raise(SIGSEGV);
        ::_exit(0); // not reached
    }
    int status = 0;
    // Waiting for the child reaps it and guarantees that it has finished with the marker before
    // the marker is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The process still dies by its signal: the hook records, it does not swallow.
    EXPECT_TRUE(WIFSIGNALED(status));
    // The original signal must still be the cause of death; an exit code or another signal would
    // hide the crash from whoever started the program.
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    QString kind;
    EXPECT_TRUE(CrashHook::takeMarker(marker, &kind));
    EXPECT_EQ(kind, QStringLiteral("crash"));
    // The first call consumed the marker, so a second start would not report the same crash again.
    // The kind argument may be left out.
    EXPECT_FALSE(CrashHook::takeMarker(marker));
}

// Walks the assistant twice over the same contact file: first with the pages filled in, then with
// two of them skipped. Calling next(false) accepts the current page and next(true) skips it;
// accepting the last page ends the dialog.
TEST(CrashAssistant, PagesGatherTheReportSkippedPagesGiveNothingAndTheContactIsRemembered)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("crash.marker.png"));
    // The unusual 8 by 6 size lets the saved copy be recognised later by its dimensions.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    // The Data folder is not created here, so storing the contact has to work without it.
    const QString contact = dir.filePath(QStringLiteral("Data/crashreport.ini"));
    FakeMessages messages;
    {
        CrashAssistant assistant(QStringLiteral("terminate"), picture, contact);
        EXPECT_EQ(assistant.windowTitle(), nrv::texts().general(99));
        const auto buttons = assistant.findChildren<QPushButton*>();
        QStringList captions;
        for (const QPushButton* b : buttons)
            captions << b->text();
        EXPECT_EQ(captions, QStringList({nrv::texts().word(86), nrv::texts().word(2), nrv::texts().word(72)}));
        auto edits = assistant.findChildren<QLineEdit*>();
        // The edits are told apart by position, name first and e-mail second, so their number is
        // asserted before indexing.
        ASSERT_EQ(edits.size(), 2);
        edits[0]->setText(QStringLiteral("Anna"));
        edits[1]->setText(QStringLiteral("anna@example.org"));
        assistant.findChild<QCheckBox*>(QStringLiteral("MemCheck"))->setChecked(true);
        assistant.next(false);
        EXPECT_EQ(assistant.windowTitle(), nrv::texts().general(93));
        assistant.findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("Ment\u00e9s"));
        assistant.next(false);
        EXPECT_EQ(assistant.windowTitle(), nrv::texts().general(91));
        EXPECT_TRUE(assistant.findChild<QCheckBox*>(QStringLiteral("AttachCheck"))->isChecked());
        assistant.next(false);
        EXPECT_EQ(assistant.result(), QDialog::Accepted);
        // A copy, so the time and version can be set to fixed values without touching the
        // assistant's own report.
        CrashReport report = assistant.report();
        EXPECT_EQ(report.name, QStringLiteral("Anna"));
        EXPECT_EQ(report.steps, QStringLiteral("Ment\u00e9s"));
        EXPECT_EQ(report.picture, picture);
        report.when = QDateTime(QDate(2026, 12, 16), QTime(8, 1, 2));
        report.version = QStringLiteral("1.0");
        const QString saved = report.saveInto(dir.filePath(QStringLiteral("Reports")));
        // The file name comes from the report's time: 16 December 2026, 08:01:02 becomes
        // 20261216-080102, with zeros filling single digits.
        EXPECT_EQ(saved, dir.filePath(QStringLiteral("Reports/crash-20261216-080102.txt")));
        const QString text = QString::fromUtf8(readFileBytes(saved));
        // The report uses CR LF line ends, also after its last line.
        EXPECT_TRUE(text.contains(QStringLiteral("Kind: terminate\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("E-mail: anna@example.org\r\n")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("Steps:\r\nMent\u00e9s\r\n")));
        // The picture is saved beside the text under the same base name.
        EXPECT_EQ(QImage(dir.filePath(QStringLiteral("Reports/crash-20261216-080102.png"))).size(), QSize(8, 6));
        EXPECT_EQ(IniFile(contact).readString(QStringLiteral("Contact"), QStringLiteral("Name")), QStringLiteral("Anna"));
    }
    // The next time the contact comes back; skipped pages give nothing, and without a picture
    // none can be attached.
    CrashAssistant assistant(QStringLiteral("crash"), dir.filePath(QStringLiteral("none.png")), contact);
    // The first assistant has gone out of scope by now, so the name can only have come from the
    // contact file.
    EXPECT_EQ(assistant.findChildren<QLineEdit*>()[0]->text(), QStringLiteral("Anna"));
    EXPECT_FALSE(assistant.findChild<QCheckBox*>(QStringLiteral("AttachCheck"))->isEnabled());
    assistant.next(true);
    assistant.next(true);
    // The last page is accepted, not skipped, so the empty picture checked below comes from the
    // missing file.
    assistant.next(false);
    // The name field was filled from the stored contact, yet skipping its page keeps the name out
    // of the report.
    EXPECT_TRUE(assistant.report().name.isEmpty());
    EXPECT_TRUE(assistant.report().steps.isEmpty());
    EXPECT_TRUE(assistant.report().picture.isEmpty());
    // Skipping the contact page keeps the stored contact.
    EXPECT_EQ(IniFile(contact).readString(QStringLiteral("Contact"), QStringLiteral("Name")), QStringLiteral("Anna"));
}
