// The main window frame offscreen: information bar, event log, message boxes, windows on demand,
// tips, message bars, shortcut look-up and the operations panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

#include "FakeLauncher.h"
#include "TestSupport.h"
#include "app/MainWindowCapabilities.h"
#include "app/MainWindow.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangDefinitions.h"
#include "app/ShortcutQueries.h"
#include "app/settings/WindowSettingsSources.h"
#include "core/capabilities/CommandNames.h"
#include "core/commands/ActionRegistry.h"
#include "app/AnchorList.h"
#include "app/FileServices.h"
#include "preview/help/HelpPages.h"
#include "app/Confirmations.h"
#include "app/frame/MessageCentre.h"
#include "preview/help/ContextHelp.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "app/frame/PanelStatusBar.h"
#include "app/frame/TipBar.h"
#include "app/frame/TopMessageBar.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/compare/ComparisonCommands.h"
#include "documents/compare/ComparisonPage.h"
#include "core/ProgramFolders.h"
#include "core/ProgramName.h"
#include "core/TextTables.h"

namespace {
// Checks the main window's frame through its own services: messages, log, tips, bars, shortcuts,
// menus and help. The fixture fills the fake settings and then builds the window, so a test may
// change a setting afterwards to see it take effect on the next call. Modal boxes block their
// caller, so the tests that meet one start a timer first, which answers from inside the box's
// event loop. Effects that need time are awaited by running the event loop up to a deadline.
class MainWindowTest : public ::testing::Test
{
protected:
    // The logging and tip values must be in place before the window is built; tests that need
    // others overwrite them later.
    void SetUp() override
    {
        settings.values[Setting::ProgramLogging] = QStringLiteral("1");
        settings.values[Setting::ProgramLoggingAlert] = QStringLiteral("1");
        settings.values[Setting::ProgramLoggingGroup] = QStringLiteral("0");
        settings.values[Setting::ProgramTipDelay] = QStringLiteral("7");
        w = std::make_unique<MainWindow>(definitions);
    }
    // Ends the window while the folder, settings and definitions still stand. The member order
    // would do the same, as the window is declared last.
    void TearDown() override { w.reset(); }
    void openDocument(const QString& name)
    {
        // Only the current document's record is altered: nothing is read, so the name need not
        // exist on disk. A second call renames the same document instead of opening another tab.
        Document* d = w->documents()->tabs().documentAt(-1);
        d->setPath(name);
        d->setHasFile(true);
    }
    // Presses `button` of the next question box (NoButton: presses Esc) and returns the answer.
    Answer answer(Question question, QMessageBox::StandardButton button)
    {
        bool pressed = false;
        // ask() does not return until the box is closed, so the press has to come from a timer
        // running in the box's own event loop.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Until the box is up there is no active modal widget, and the timer simply tries
            // again 10 ms later.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                pressed = true;
                EXPECT_EQ(box->windowTitle(), nrv::programCaption()); // never the document
                // Stopped before the press, so that a later tick cannot answer some other box.
                poll.stop();
                // NoButton matches no button of the box, so the lookup gives null and the Esc
                // branch runs.
                if (QAbstractButton* b = box->button(button)) {
                    b->click();
                } else {
                    // Sent straight to the box, which makes the result independent of the keyboard
                    // focus.
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(box, &esc);
                }
            }
        });
        poll.start(10);
        const Answer a = w->messageCentre().ask(QStringLiteral("question"), question);
        // Catches an ask() that returned without showing a box, where the answer alone could look
        // right.
        EXPECT_TRUE(pressed);
        return a;
    }

    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions; // outlives the window
    // Held by pointer so that SetUp can fill the settings before the window is constructed.
    std::unique_ptr<MainWindow> w;
};
} // namespace

TEST_F(MainWindowTest, StatusBarPanels)
{
    PanelStatusBar* s = w->panelStatusBar();
    // Three panels start at width 0, closed until something is shown on them; panel 4 is opened
    // and closed again below.
    const int widths[] = {160, 65, 65, -1, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s->panelWidth(i), widths[i]) << i;
    w->messageCentre().showStatusShortInfo(QStringLiteral("short"), false);
    EXPECT_EQ(s->panelWidth(4), 300);
    // The menu item's check follows the short info: showing the text has checked it without a
    // click.
    EXPECT_TRUE(w->actionRegistry().isChecked(cmd::mi_displaysimple));
    w->messageCentre().showStatusShortInfo(QString(), false);
    EXPECT_EQ(s->panelWidth(4), 0);
}

TEST_F(MainWindowTest, WarningIsLoggedUnderDocumentAndWritten)
{
    openDocument(QStringLiteral("/w/A.html"));
    w->messageCentre().showInfo(QStringLiteral("x"), MessageLevel::Warning, {.refocus = true});
    const QStringList& lines = w->messageCentre().eventLog().lines();
    // One message makes two lines: the document's path in brackets as the group's head, then the
    // entry.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("[/w/A.html]"));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" [warn] - x")));
    // Panel 6 had width 0 at the start; the logged warning opens it.
    EXPECT_EQ(w->panelStatusBar()->panelWidth(6), 17);
    EXPECT_EQ(w->messageCentre().statusText(), QStringLiteral("x"));
    EXPECT_EQ(w->messageCentre().statusTexts().size(), 1);
    EXPECT_TRUE(w->messageCentre().statusTexts().at(0).startsWith(QStringLiteral("2|/w/A.html|")));

    // The close writes the log: UTF-16 with its byte-order mark.
    w->close();
    // Read right after close(), so the log has to be on disk by the time the call returns.
    QFile f(folder.file(QStringLiteral("Data/events.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    // Skips the two bytes of the mark and halves the rest, since fromUtf16 counts 16-bit units and
    // not bytes.
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                    .contains(QStringLiteral("[warn] - x")));
}

TEST_F(MainWindowTest, LoggingSettings)
{
    openDocument(QStringLiteral("/w/A.html"));
    // With grouping on, the same message sent twice under one document leaves the group's head and
    // one entry, two lines in all.
    settings.values[Setting::ProgramLoggingGroup] = QStringLiteral("1");
    w->messageCentre().showInfo(QStringLiteral("same"), MessageLevel::Error, {.refocus = true});
    w->messageCentre().showInfo(QStringLiteral("same"), MessageLevel::Error, {.refocus = true});
    EXPECT_EQ(w->messageCentre().eventLog().lines().size(), 2);

    // Logging "0" silences even level 3. With logging on, alert "0" lets level 3 through but not
    // 2, alert "2" stops both, and level 1 stays out even with alert "1".
    const struct
    {
        const char* logging;
        const char* alert;
        int level;
        bool logged;
    } cases[] = {
        {"1", "2", 3, false}, {"1", "2", 2, false}, {"1", "0", 2, false}, {"1", "0", 3, true}, {"0", "1", 3, false}, {"1", "1", 1, false},
    };
    for (const auto& c : cases) {
        // The log is emptied for each case because grouping is still on and the text is the same:
        // an entry left from an earlier case would make the log look filled.
        w->messageCentre().eventLog().clear();
        settings.values[Setting::ProgramLogging] = QString::fromLatin1(c.logging);
        settings.values[Setting::ProgramLoggingAlert] = QString::fromLatin1(c.alert);
        w->messageCentre().showInfo(QStringLiteral("m"), MessageLevel(c.level), {.refocus = true});
        EXPECT_EQ(!w->messageCentre().eventLog().isEmpty(), c.logged) << c.logging << "/" << c.alert << "/" << c.level;
    }
    // Not asked for the status bar: never logged.
    settings.values[Setting::ProgramLogging] = QStringLiteral("1");
    // Both settings are back at values under which an error is logged, so the empty log below can
    // come only from toStatus being false.
    settings.values[Setting::ProgramLoggingAlert] = QStringLiteral("1");
    w->messageCentre().eventLog().clear();
    w->messageCentre().showInfo(QStringLiteral("m"), MessageLevel::Error, {.toStatus = false});
    EXPECT_TRUE(w->messageCentre().eventLog().isEmpty());
}

TEST_F(MainWindowTest, LogReadAndClear)
{
    openDocument(QStringLiteral("/w/A.html"));
    QString text;
    // The first flag chooses the whole log over the current document's group, the second clears
    // what was read. Without a group the text comes back empty.
    w->messageCentre().readEventLogText(false, false, text);
    EXPECT_TRUE(text.isEmpty());
    w->messageCentre().showInfo(QStringLiteral("e1"), MessageLevel::Error, {.refocus = true});
    // The group is looked up by the document's present path, so renaming it leaves the first
    // message behind under A.
    openDocument(QStringLiteral("/w/B.html"));
    w->messageCentre().readEventLogText(false, false, text);
    EXPECT_TRUE(text.isEmpty()); // B has no group
    w->messageCentre().showInfo(QStringLiteral("e2"), MessageLevel::Error, {.refocus = true});
    w->messageCentre().readEventLogText(false, false, text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("[err] - e2")));
    EXPECT_FALSE(text.contains(QStringLiteral("e1")));
    // Reading with the clear flag removes B's group and must leave A's alone.
    w->messageCentre().readEventLogText(false, true, text);
    EXPECT_FALSE(w->messageCentre().eventLog().hasGroup(QStringLiteral("/w/B.html")));
    EXPECT_TRUE(w->messageCentre().eventLog().hasGroup(QStringLiteral("/w/A.html")));
    // Puts the log on disk now, so that the full clear below has a file to remove.
    ASSERT_TRUE(w->messageCentre().saveEventLog());
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Data/events.log"))));
    // Clearing the whole log takes the saved file along with the lines in memory.
    w->messageCentre().readEventLogText(true, true, text);
    EXPECT_TRUE(w->messageCentre().eventLog().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Data/events.log"))));
}

TEST_F(MainWindowTest, EmptyTextShowsDocumentName)
{
    openDocument(QStringLiteral("/w/page.html"));
    // An empty text is not a blank message: the status shows the current document's name in its
    // place.
    w->messageCentre().showInfo(QString(), MessageLevel::Plain, {.refocus = true});
    EXPECT_EQ(w->messageCentre().statusText(), QStringLiteral("/w/page.html"));
    // A working copy of a remote file is shown without the working-copy folder.
    settings.values[Setting::RemoteRemoteFilesTempDir] = folder.file(QStringLiteral("Remote"));
    openDocument(folder.file(QStringLiteral("Remote/host/index.html")));
    w->messageCentre().showInfo(QString(), MessageLevel::Plain, {.refocus = true});
    // The folder and the slash after it are cut off: ".../Remote/host/index.html" leaves
    // "host/index.html".
    EXPECT_EQ(w->messageCentre().statusText(), QStringLiteral("host/index.html"));
}

// A message of several lines (LF or CR LF) stands on the status bar's one line whole: the
// blinking box over it shows the panel's text, which a second line would leave cut off.
TEST_F(MainWindowTest, MessageLinesShowOnTheStatusBarsOneLine)
{
    // Two breaks in a row must give one space, not two: the blank line before "(ok)" disappears.
    w->messageCentre().showInfo(QStringLiteral("Az állomány nem található itt:\n/w/kep.png\n\n(ok)"), MessageLevel::Information);
    EXPECT_EQ(w->messageCentre().statusText(), QStringLiteral("Az állomány nem található itt: /w/kep.png (ok)"));
    // CR LF counts as one break and a lone CR as one too. A timed message is held by the timed
    // status, so its text is read there.
    w->messageCentre().showInfo(QStringLiteral("egy\r\nkettő\rhárom"), MessageLevel::Plain, {.timed = true});
    EXPECT_EQ(w->messageCentre().timedStatus().text(), QStringLiteral("egy kettő három"));
}

TEST_F(MainWindowTest, MessageBoxAnswers)
{
    // Handed to answer(), NoButton means that Esc is pressed.
    const QMessageBox::StandardButton esc = QMessageBox::NoButton;
    const struct
    {
        Question question;
        QMessageBox::StandardButton button;
        Answer expected;
    } cases[] = {
        {Question::YesNoCancel, QMessageBox::Cancel, Answer::Cancel},
        {Question::YesNoCancel, QMessageBox::No, Answer::No},
        {Question::YesNoCancel, QMessageBox::Yes, Answer::Yes},
        {Question::YesNo, QMessageBox::No, Answer::No},
        {Question::YesNo, QMessageBox::Yes, Answer::Yes},
        {Question::OkCancel, QMessageBox::Ok, Answer::Ok},
        {Question::OkCancel, QMessageBox::Cancel, Answer::Cancel},
        // Esc: Cancel where the box offers it, else No.
        {Question::YesNoCancel, esc, Answer::Cancel},
        {Question::OkCancel, esc, Answer::Cancel},
        {Question::YesNo, esc, Answer::No},
    };
    // Each case opens its own box and is answered before the next one; the numbers in the failure
    // text tell which pair went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(answer(c.question, c.button), c.expected) << int(c.question) << " " << int(c.button);
}

TEST_F(MainWindowTest, ConfirmObeysWarningsSetting)
{
    settings.values[Setting::ProgramAlert] = QStringLiteral("0");
    EXPECT_TRUE(w->confirmations().confirm(QStringLiteral("x"), false, 0, QString())); // no window at all
    bool asked = false;
    // Queued before the call, as confirm() blocks; it fires once the box runs its event loop.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The name comes first in the quote mark passed in, then a blank line, then the
            // question. Compared here because the box is gone once confirm() returns.
            asked = box->text() == QStringLiteral("\"a.txt\"\r\n\r\n") + nrv::texts().message(90);
            // Pressed whether or not the text matched, so a wrong text fails the test instead of
            // leaving the box open.
            box->button(QMessageBox::No)->click();
        }
    });
    // The warnings setting is still "0", yet this call must ask, and No must come back as false.
    EXPECT_FALSE(w->confirmations().confirm(QStringLiteral("a.txt"), true, 1, QStringLiteral("\"")));
    EXPECT_TRUE(asked);
}

TEST_F(MainWindowTest, ErrorReportGoesToTheBar)
{
    // The return value is the condition itself, so a caller can test and report in one step; false
    // leaves no trace in the log.
    EXPECT_FALSE(w->confirmations().reportErrorIf(false, false, QStringLiteral("d")));
    EXPECT_TRUE(w->messageCentre().eventLog().isEmpty());
    EXPECT_TRUE(w->confirmations().reportErrorIf(true, false, QStringLiteral("d")));
    // The detail is added in quotes and parentheses: "d" gives the error text followed by ("d").
    EXPECT_EQ(w->messageCentre().statusText(), nrv::texts().message(2) + QStringLiteral(" (\"d\")"));
    EXPECT_EQ(w->messageCentre().eventLog().lines().size(), 2); // a warning: logged
}

TEST_F(MainWindowTest, TimedMessageRestoresText)
{
    // Panel 3 is the one statusText() reads, so this is the text that must return when the timed
    // message ends.
    w->messageCentre().showOnPanel(3, QStringLiteral("before"));
    w->messageCentre().showInfo(QStringLiteral("0123456789"), MessageLevel::Plain, {.timed = true, .refocus = true});
    EXPECT_TRUE(w->messageCentre().timedStatus().isTimed());
    EXPECT_EQ(w->messageCentre().timedStatus().text(), QStringLiteral("0123456789"));
    // The message ends by a timer, which runs only while events are processed; the deadline keeps
    // a message that stays on from hanging the test.
    QDeadlineTimer deadline(5000);
    while (w->messageCentre().timedStatus().isTimed() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(w->messageCentre().timedStatus().isTimed());
    // Restored, not blanked: the earlier text was kept while the timed one stood over it.
    EXPECT_EQ(w->messageCentre().statusText(), QStringLiteral("before"));
}

TEST_F(MainWindowTest, LongReportsGoToTheDisplay)
{
    // The header is a template, and the report's file name replaces $filename$: a.txt gives
    // "<a.txt>".
    settings.values[Setting::DisplayHeader] = QStringLiteral("<$filename$>");
    w->messageCentre().showReport(QStringLiteral("one"), QStringLiteral("a.txt"), MessageLevel::Warning);
    w->messageCentre().showReport(QStringLiteral("l1\r\nl2"), QStringLiteral("b.txt"), MessageLevel::Error);
    // A one-line report follows its header on the same line, a longer one starts below it. A blank
    // line parts the two reports, CR LF becomes LF, and the marks are [!] for a warning and [X]
    // for an error.
    EXPECT_EQ(w->messageCentre().displayText(), QStringLiteral("<a.txt> [!] one\n\n<b.txt>\n[X] l1\nl2"));
    // An empty report must not leave even its header behind.
    w->messageCentre().showReport(QString(), QStringLiteral("c.txt"), MessageLevel::Plain);
    EXPECT_FALSE(w->messageCentre().displayText().contains(QStringLiteral("c.txt")));
}

TEST_F(MainWindowTest, TipsQueueAndSettings)
{
    settings.values[Setting::ProgramDisabledTips] = QStringLiteral("3,5");
    w->messageCentre().showTipNumber(5);
    EXPECT_TRUE(w->messageCentre().tips().shown().isEmpty());
    // Numbers in the list are matched whole: "15" holds the digit 5 but does not disable tip 5.
    settings.values[Setting::ProgramDisabledTips] = QStringLiteral("15");
    w->messageCentre().showTipNumber(5);
    w->messageCentre().showTipNumber(5);
    w->messageCentre().showTipNumber(6, {}, false, QStringLiteral("mi_x"));
    // Three calls, two tips: the repeated number 5 is taken once.
    EXPECT_EQ(w->messageCentre().tips().shown().size(), 2);
    // The tip on display stays in the queue until it has gone, so both still count.
    EXPECT_EQ(w->messageCentre().tips().queue().size(), 2);
    EXPECT_EQ(w->tipBar()->text(), nrv::texts().tip(5));
    // The time on display comes from the delay setting, 7 in SetUp, and from the tip's text.
    EXPECT_EQ(w->tipBar()->showInterval(), TipQueue::showMilliseconds(7, nrv::texts().tip(5)));
    // The second tip comes once the first has slid out; it carries a command.
    w->messageCentre().finishTip();
    QDeadlineTimer deadline(10000);
    // The first tip leaves the queue after its slide, which needs running events; the deadline
    // bounds the wait.
    while (w->messageCentre().tips().queue().size() > 1 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(w->messageCentre().tips().queue().size(), 1);
    EXPECT_EQ(w->tipBar()->commandName(), QStringLiteral("mi_x"));
    EXPECT_EQ(w->tipBar()->iconName(), QStringLiteral("system-run"));
    // A delay of 0 turns tips off: the tip is dropped before it is noted as shown.
    settings.values[Setting::ProgramTipDelay] = QStringLiteral("0");
    w->messageCentre().showTipNumber(7);
    EXPECT_FALSE(w->messageCentre().tips().shown().contains(nrv::texts().tip(7)));
}

TEST_F(MainWindowTest, DocumentMessageBars)
{
    // A never-saved document gets no bar.
    w->messageCentre().showTopMessage(-1, QStringLiteral("changed"), 2, 4);
    EXPECT_EQ(w->messageCentre().topMessage(-1), nullptr);
    // The flag alone decides: the same call that gave no bar now makes one, though the document
    // still has no path.
    w->documents()->tabs().documentAt(-1)->setHasFile(true);
    w->messageCentre().showTopMessage(-1, QStringLiteral("changed"), 2, 4);
    TopMessageBar* bar = w->messageCentre().topMessage(-1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), 23);
    // Five spaces stand before the text, and the key that closes the bar is named after it.
    EXPECT_EQ(bar->text(), QStringLiteral("     changed [ESC]"));
    w->messageCentre().showTopMessage(-1, QStringLiteral("deleted"), 3, 1);
    // A second message reuses the document's bar, so the pointer is the same and the level and
    // kind are replaced in place.
    EXPECT_EQ(w->messageCentre().topMessage(-1), bar);
    EXPECT_EQ(bar->level(), 3);
    EXPECT_EQ(bar->kind(), 1);
    // Called with 1, the kind the bar carries since the second message; the bar is hidden, not
    // deleted, so the pointer can still be read.
    w->messageCentre().hideTopMessage(1);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(w->messageCentre().statusBlinkTag(), 12);
}

TEST_F(MainWindowTest, ClickOnChangedFileBarComparesTheDocumentWithItsFile)
{
    // A real file is needed here, because the comparison reads its text from disk.
    const QString file = folder.file(QStringLiteral("a.html"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("on disk\n");
    // Closing flushes the text, so the comparison finds it in the file.
    f.close();
    openDocument(file);
    w->editorAt(-1)->buffer().setText(QStringLiteral("in the editor\n"));
    w->messageCentre().showTopMessage(-1, QStringLiteral("changed"), 2, 4);
    TopMessageBar* bar = w->messageCentre().topMessage(-1);
    ASSERT_NE(bar, nullptr);
    // The click is handled by the painted child and not by the bar itself, so the event has to be
    // sent there.
    QWidget* paint = bar->findChild<QWidget*>(QStringLiteral("TopMessagePaint"));
    ASSERT_NE(paint, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 5), paint->mapToGlobal(QPointF(50, 5)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Made after the window so that it takes over as the messages service and a message cannot
    // stop the test with a box.
    FakeMessages messages;
    // Set up before the click, so that the signal cannot come unobserved.
    QSignalSpy done(w->features().comparison, &ComparisonCommands::comparisonDone);
    QApplication::sendEvent(paint, &press);
    EXPECT_TRUE(bar->isHidden());
    // wait() counts a signal that arrives during the wait, so the comparison has to finish through
    // the event loop and not within the click.
    ASSERT_TRUE(done.wait(20000));
    // The file on the left, the document on the right.
    ComparisonPage* page = w->features().comparison->page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->state().side(ComparisonSide::Left).sourceName, file);
    EXPECT_EQ(page->state().side(ComparisonSide::Right).source, ComparisonSource::Document);
    // One line on either side with different text counts as one modified line, not as a removed
    // and an added one.
    EXPECT_EQ(page->state().counts().modified, 1);
    EXPECT_TRUE(w->actionRegistry().isChecked(cmd::mi_compare));
}

TEST_F(MainWindowTest, ShortcutLookUpOverCommands)
{
    // This key is held in a setting and not by an action; the look-up must still find it and
    // answer with the command's caption.
    settings.values[Setting::CaptureVideoHotKey] = QStringLiteral("Ctrl+Shift+1");
    EXPECT_EQ(w->shortcuts().queryShortcuts(QStringLiteral("Ctrl+Shift+1"), false, {}, {}),
              frame::cleanCaption(w->actionRegistry().text(cmd::mi_videocreate)));
    // A user command is a list of 17 fields; the look-up uses field 0 as its name and field 4 as
    // its key.
    QStringList notepad(17);
    notepad[0] = QStringLiteral("Notepad");
    notepad[4] = QStringLiteral("Ctrl+Alt+N");
    // store() answers with an error text, so empty means that the command was taken.
    ASSERT_TRUE(w->capabilities().userCommandTable().store(notepad, 1, QString()).isEmpty());
    // Asking for a key on behalf of mi_save while a user command holds it: the answer names the
    // holder, and mi_save keeps its own key, as the list below shows.
    EXPECT_TRUE(w->shortcuts()
                    .queryShortcuts(QStringLiteral("Ctrl+Alt+N"), false, QStringLiteral("mi_save"), QStringLiteral("Ctrl+Alt+N"))
                    .endsWith(QStringLiteral("] > Notepad")));
    // The list form gives one line per command with CR LF between them.
    const QStringList with = w->shortcuts().queryShortcuts({}, true, {}, {}).split(QStringLiteral("\r\n"));
    ASSERT_FALSE(with.isEmpty());
    for (const QString& line : with)
        EXPECT_EQ(line.count(QLatin1Char('%')), 3) << line.toStdString();
    EXPECT_TRUE(with.contains(QStringLiteral("mi_save%") + w->actionRegistry().text(cmd::mi_save) + QLatin1Char('%')
                              + w->actionRegistry().actionToPlace(cmd::mi_save)->toolTip() + QStringLiteral("%Ctrl+S")));
    // F6 is free, so the call does more than look: it gives the key to mi_save and answers "1".
    // The list above had to be taken before this.
    EXPECT_EQ(w->shortcuts().queryShortcuts(QStringLiteral("F6"), false, QStringLiteral("mi_save"), QStringLiteral("F6")),
              QStringLiteral("1"));
    EXPECT_EQ(w->actionRegistry().actionToPlace(cmd::mi_save)->shortcut().toString(), QStringLiteral("F6"));
}

TEST_F(MainWindowTest, KeysOfUserActionsAreTakenAndTheLiveKeysAreStored)
{
    // A line insert's action on the window holds its key like any command.
    auto* insert = new QAction(QStringLiteral("Sorszám"), w.get());
    insert->setObjectName(QStringLiteral("acttxt20"));
    insert->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+Y")));
    // The look-up must find keys of actions on the window that are not in the command registry.
    w->addAction(insert);
    EXPECT_EQ(w->shortcuts().queryShortcuts(QStringLiteral("Ctrl+Alt+Y"), false, {}, {}), QStringLiteral("Sorszám"));
    CommandNames& names = w->capabilities();
    // A refusal returns the caption of the command that holds the key, and the key asked for is
    // not set.
    EXPECT_EQ(names.assignKey(QStringLiteral("mi_save"), QStringLiteral("Ctrl+Alt+Y")), QStringLiteral("Sorszám"));
    EXPECT_EQ(w->actionRegistry().actionToPlace(cmd::mi_save)->shortcut().toString(), QStringLiteral("Ctrl+S"));
    // A built-in command's key is refused the same way.
    EXPECT_EQ(names.assignKey(QStringLiteral("mi_save"), w->actionRegistry().actionToPlace(cmd::mi_new)->shortcut().toString()),
              w->actionRegistry().text(cmd::mi_new));
    // "1" is the answer for success; the steps below depend on the new key, so the test stops here
    // if it was refused.
    ASSERT_EQ(names.assignKey(QStringLiteral("mi_save"), QStringLiteral("Ctrl+Alt+F12")), QStringLiteral("1"));
    EXPECT_EQ(w->actionRegistry().actionToPlace(cmd::mi_save)->shortcut().toString(), QStringLiteral("Ctrl+Alt+F12"));
    // The page's lines: name, caption, key and the main menu holding the command.
    const QString menu = w->actionRegistry().menu(cmd::menu::mi_file)->title();
    EXPECT_TRUE(names.keyList().contains(QStringLiteral("mi_save%") + w->actionRegistry().text(cmd::mi_save)
                                         + QStringLiteral("%Ctrl+Alt+F12%") + menu));
    // The settings writer gets the keys as they are now; start-up gives them back.
    StoredRecords records;
    // Collects from the live window into the records, so the key assigned a moment ago must be
    // there without any save step between.
    WindowSettingsSources({.window = *w,
                           .features = w->features(),
                           .messages = w->messageCentre(),
                           .shortcuts = w->shortcuts(),
                           .userCommands = w->capabilities().userCommandTable(),
                           .documents = w->documents(),
                           .frame = w->frameWiring()},
                          nullptr)
        .collect(records);
    EXPECT_TRUE(records.actionShortcuts.contains(QStringLiteral("mi_save%Ctrl+Alt+F12")));
    // Puts the usual key back first; otherwise the check after applyStored would pass even if it
    // did nothing.
    w->actionRegistry().actionToPlace(cmd::mi_save)->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // The stored form read at start-up parts name and key with "|", while the collected records
    // above use "%".
    w->shortcuts().applyStored({QStringLiteral("mi_save|Ctrl+Alt+F12")});
    EXPECT_EQ(w->actionRegistry().actionToPlace(cmd::mi_save)->shortcut().toString(), QStringLiteral("Ctrl+Alt+F12"));
}

TEST_F(MainWindowTest, CaptionsComeFromTheTables)
{
    // Numeric captions are words, "e<n>" hints are general texts.
    EXPECT_EQ(w->actionRegistry().text(cmd::mi_open), nrv::texts().word(7));
    EXPECT_EQ(w->actionRegistry().text(cmd::mi_spaceopen), nrv::texts().word(31));
    EXPECT_EQ(w->actionRegistry().text(cmd::mitoolbar1), nrv::texts().general(273) + QStringLiteral("..."));
    // An action without a hint shows its cleaned caption.
    EXPECT_EQ(w->actionRegistry().actionToPlace(cmd::mi_wordwrap)->toolTip(),
              frame::cleanCaption(w->actionRegistry().text(cmd::mi_wordwrap)));
    // A command whose feature comes later is disabled and says so; the break game has come.
    for (QAction* a : w->findChildren<QAction*>())
        if (ActionRegistry::isComingLater(a)) {
            // The object name in the failure text tells which of the window's many actions broke
            // the rule.
            EXPECT_FALSE(a->isEnabled()) << qPrintable(a->objectName());
            EXPECT_EQ(a->statusTip(), ActionRegistry::comingLaterText()) << qPrintable(a->objectName());
        }
    EXPECT_TRUE(w->actionRegistry().isEnabled(cmd::mi_tetris));
}

// The language menu's "Külalak formázása" takes the table item's place in the edit menu, which
// gets its table entries only when it opens.
TEST_F(MainWindowTest, TheLanguageFormatMenuStandsInPlaceOfItsTableTwin)
{
    // Read without opening the menu, so the order checked is the one the window was built with.
    const QList<QAction*> items = w->actionRegistry().menu(cmd::menu::mi_edit)->actions();
    EXPECT_FALSE(items.contains(w->actionRegistry().actionToPlace(cmd::mi_parse)));
    const qsizetype at = items.indexOf(w->features().langActions->formatMenu()->menuAction());
    // indexOf gives -1 for a missing menu; at least 1 is asked because the item before it is read
    // next.
    ASSERT_GE(at, 1);
    EXPECT_EQ(items[at - 1], w->actionRegistry().actionToPlace(cmd::mi_text8));
    // Guards the read of the item after it in the same way.
    ASSERT_LT(at + 1, items.size());
    EXPECT_TRUE(items[at + 1]->isSeparator());
}

TEST_F(MainWindowTest, AnchorsFromDocumentOrRecord)
{
    w->editorAt(-1)->buffer().setText(QStringLiteral("<a name=\"live\"></a>"));
    // The record belongs to the current tab, whose text can be read directly, so the anchors come
    // from the document and the record is passed over.
    w->anchors().setAnchorRecord(QStringLiteral("<a name=\"recorded\">"), w->tabWidget()->currentIndex());
    w->anchors().jumpToAnchor();
    EXPECT_EQ(w->anchors().anchorList(), QStringList{QStringLiteral("live")});
    // Tab 99 is not the current one, so now the recorded text supplies the list instead of the
    // document.
    w->anchors().setAnchorRecord(QStringLiteral("<a name=\"recorded\">"), 99);
    w->anchors().jumpToAnchor();
    EXPECT_EQ(w->anchors().anchorList(), QStringList{QStringLiteral("recorded")});
}

TEST_F(MainWindowTest, PanelCaptionsSwitch)
{
    QAction* item = w->actionRegistry().actionToPlace(cmd::mi_toolcaption);
    // Triggering flips the check, and the same click must write the setting.
    item->trigger(); // unchecks
    EXPECT_EQ(settings.values.value(Setting::ProgramShowToolCaption), QStringLiteral("0"));
    // A widget set as the title bar takes the place of the dock's own caption; null means that the
    // standard one is back.
    for (QDockWidget* d : w->findChildren<QDockWidget*>())
        EXPECT_NE(d->titleBarWidget(), nullptr);
    item->trigger();
    EXPECT_EQ(settings.values.value(Setting::ProgramShowToolCaption), QStringLiteral("1"));
    for (QDockWidget* d : w->findChildren<QDockWidget*>())
        EXPECT_EQ(d->titleBarWidget(), nullptr);
}

TEST_F(MainWindowTest, LocalHelpPages)
{
    FakeLauncher launcher;
    // A reference to the launcher's list, so its size grows as pages are opened.
    const QList<QUrl>& opened = launcher.opened;
    QDir().mkpath(folder.file(QStringLiteral("Data/help")));
    for (const char* page : {"welcome", "find-replace"}) {
        QFile f(folder.file(QStringLiteral("Data/help/%1.html").arg(QLatin1String(page))));
        // Opening for writing creates an empty file, which is enough: only the page's presence
        // matters.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    w->help().openLocalHelp(QString());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.at(0).toLocalFile().endsWith(QStringLiteral("Data/help/welcome.html")));
    // The key is remembered for the next call with an empty topic, and its "#3" becomes the
    // address's fragment "3".
    w->help().setHelpKey(QStringLiteral("find-replace"), QStringLiteral("#3"));
    w->help().openLocalHelp(QString());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(1).fragment(), QStringLiteral("3"));
    w->help().openLocalHelp(QStringLiteral("missing"));
    // A page that does not exist must not reach the launcher; the error goes to the status bar
    // instead.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(w->messageCentre().statusText().startsWith(nrv::texts().message(2)));
}

// After the options dialog had set its page, F1 in the editor opened the options page; and when
// no program could show a page nothing said so.
TEST_F(MainWindowTest, HelpFollowedTheLastPageNotTheFocus)
{
    FakeLauncher launcher;
    QDir().mkpath(folder.file(QStringLiteral("Data/help")));
    for (const char* page : {"welcome", "options", "file-manager"}) {
        QFile f(folder.file(QStringLiteral("Data/help/%1.html").arg(QLatin1String(page))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    w->show();
    // Leaves the state the options dialog would: a remembered page that must not win over the
    // focused editor.
    w->help().setHelpKey(QStringLiteral("options"));
    ASSERT_NE(w->editorAt(-1), nullptr);
    w->activateWindow();
    // Focus counts only in an active window, and the help command chooses its page by the focused
    // widget.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->editorAt(-1)->setFocus();
    w->actionRegistry().trigger(cmd::mi_openhelp);
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(launcher.opened.at(0).toLocalFile().endsWith(QStringLiteral("Data/help/welcome.html")));

    // A panel of the context table gives its own page; one whose page is missing gives the first.
    QWidget files, inner(&files), overview, inOverview(&overview);
    // The inner widgets carry no name, so the topic must be found by going up to the named parent.
    // They are declared after their parents and so are destroyed first, before a parent could
    // delete them.
    files.setObjectName(QStringLiteral("tool_files"));
    overview.setObjectName(QStringLiteral("tool_overview"));
    // The topic search is told through this which pages are on disk; only welcome, options and
    // file-manager were made.
    const auto exists = [this](const QString& t) {
        return QFileInfo::exists(folder.file(QStringLiteral("Data/help/") + t + QStringLiteral(".html")));
    };
    EXPECT_EQ(ContextHelp::topicFor(&inner, exists), QStringLiteral("file-manager"));
    // The overview panel's page was not created, so the first page stands in for it.
    EXPECT_EQ(ContextHelp::topicFor(&inOverview, exists), QStringLiteral("welcome"));
    // With nothing focused the search starts from null and must still give a page.
    EXPECT_EQ(ContextHelp::topicFor(nullptr, exists), QStringLiteral("welcome"));

    FakeMessages messages;
    // The options page does exist, so the failure can only be the launcher's, and the message must
    // name the page's path.
    launcher.pageFails = true;
    w->help().openLocalHelp(QStringLiteral("options"));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.contains(QDir::toNativeSeparators(folder.file(QStringLiteral("Data/help/options.html")))));
}

TEST_F(MainWindowTest, DataSubfolderFallsBack)
{
    // Without the subfolder the data folder is returned, or the fallback when one is passed; an
    // existing subfolder is preferred to it.
    EXPECT_EQ(w->fileServices().dataSubfolder(QStringLiteral("Projects")), ProgramFolders::dataDir());
    EXPECT_EQ(w->fileServices().dataSubfolder(QStringLiteral("Projects"), QStringLiteral("/fb")), QStringLiteral("/fb"));
    QDir().mkpath(folder.file(QStringLiteral("Projects")));
    // cleanPath on both sides keeps a trailing slash or a doubled separator from failing the
    // comparison.
    EXPECT_EQ(QDir::cleanPath(w->fileServices().dataSubfolder(QStringLiteral("Projects"))),
              QDir::cleanPath(folder.file(QStringLiteral("Projects"))));
}

TEST_F(MainWindowTest, LogWindowShowsTheLog)
{
    // An empty log only says so.
    QString boxText;
    // showLogs() blocks while its box is open, so the timer has to be running before the call.
    QTimer empty;
    QObject::connect(&empty, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxText = box->text();
            // Stopped before the click, as it must not touch the log dialog opened further down.
            empty.stop();
            box->button(QMessageBox::Ok)->click();
        }
    });
    empty.start(10);
    w->messageCentre().showLogs();
    EXPECT_EQ(boxText, nrv::texts().word(94));

    openDocument(QStringLiteral("/w/A.html"));
    w->messageCentre().showInfo(QStringLiteral("broken"), MessageLevel::Error, {.refocus = true});
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A message box is a dialog too, but it has no "mLogs" child: had the empty-log notice
        // come up, the text would stay empty and the checks below fail.
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // The log page of the input dialog.
            if (auto* memo = dlg->findChild<QPlainTextEdit*>(QStringLiteral("mLogs")))
                shown = memo->toPlainText();
            poll.stop();
            // Closes the dialog as a cancel, which lets showLogs() return.
            dlg->reject();
        }
    });
    poll.start(10);
    w->messageCentre().showLogs();
    EXPECT_TRUE(shown.contains(QStringLiteral("[/w/A.html]")));
    EXPECT_TRUE(shown.contains(QStringLiteral("[err] - broken")));
}

// Alt+Left reports the open tag "<p>" on the status bar: the panel showed it as an empty
// paragraph of rich text.
TEST(PanelStatusBar, PanelsShowTheirTextsAsWritten)
{
    // The bar stands alone, without a main window, so nothing but the test writes to its panels.
    PanelStatusBar bar(nullptr);
    bar.setPanelText(3, QStringLiteral("<p>"));
    EXPECT_EQ(bar.panelText(3), QStringLiteral("<p>"));
    int shown = 0;
    // panelText() returns what was set even if it is drawn wrongly, so the labels themselves are
    // searched. A QLabel guesses the format by default and would take "<p>" for markup.
    for (const QLabel* label : bar.findChildren<QLabel*>())
        if (label->text() == QLatin1String("<p>")) {
            ++shown;
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    // One label, no more and no fewer: this also proves that the format check in the loop has run.
    EXPECT_EQ(shown, 1);
}
