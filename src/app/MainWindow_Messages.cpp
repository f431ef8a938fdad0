// Messages, the information bar, the event log and the display panel.
#include "app/MainWindow.h"
#include "app/options/InputDialog.h"
#include "app/options/LogPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include "editor/control/DocEditor.h"

#include "core/messages/DisplayTextRules.h"
#include "core/messages/MessageTexts.h"
#include "app/frame/PanelStatusBar.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"

namespace {
// Takes messages for the user and routes them to message boxes, the status bar, the status-text
// list, the event log or the report display. showInfo is the main entry: its options choose the
// targets, and its level decides colour, icon and logging. Panel 3 of the status bar is the shared
// spot: lasting and timed texts both land there, and the tick handlers blank it, highlight it or
// end a timed text. The other methods read, clear or save what was collected, and switch the left
// dock, where reports and status texts take turns.
const QString kCrLf = QStringLiteral("\r\n");

// Only CR LF pairs become a space; a lone LF stays as it is.
QString oneLine(const QString& text)
{
    QString s = text;
    s.replace(kCrLf, QStringLiteral(" "));
    return s;
}

// Settings hold the colour without its '#', so "FF0000" is read as "#FF0000". An empty or
// unreadable value gives an invalid QColor and therefore the fallback.
QColor htmlColor(const QString& hex, const QColor& fallback)
{
    const QColor c(QLatin1Char('#') + hex.trimmed());
    return c.isValid() ? c : fallback;
}
} // namespace

void MainWindow::applyLevelColors()
{
    m_levelColors[0] = htmlColor(settingStr(Setting::ProgramInfoColor, QStringLiteral("00FF00")), QColor(0, 255, 0));
    m_levelColors[1] = htmlColor(settingStr(Setting::ProgramWarningColor, QStringLiteral("FFFF00")), QColor(255, 255, 0));
    m_levelColors[2] = htmlColor(settingStr(Setting::ProgramErrorColor, QStringLiteral("FF0000")), QColor(255, 0, 0));
    // Index 0 belongs to level 1, which is why showInfo looks up level - 1. The highlight box has
    // its own array, filled here too, so one call brings both in line with the settings.
    for (int i = 0; i < 3; ++i)
        m_statusBar->highlightBox()->levelColors[i] = m_levelColors[i];
}

namespace {
// A box of the interface's language, in front of the active window.
void prepareBox(QMessageBox& box, QWidget* mainWindow, const QString& text)
{
    box.setWindowTitle(mainWindow->windowTitle());
    box.setText(text);
    // button() gives null for a button the box lacks, so one function serves every button set. The
    // standard buttons must be set before this runs, or none of them gets its text from the table.
    if (auto* b = box.button(QMessageBox::Yes))
        b->setText(nrv::texts().word(0));
    if (auto* b = box.button(QMessageBox::No))
        b->setText(nrv::texts().word(1));
    if (auto* b = box.button(QMessageBox::Cancel))
        b->setText(nrv::texts().word(2));
    if (auto* b = box.button(QMessageBox::Ok))
        b->setText(nrv::texts().word(3));
    box.raise();
    box.activateWindow();
}
} // namespace

void MainWindow::showBox(const QString& text, Notice notice)
{
    // The active window is the parent, so a box raised from an open dialog stays in front of that
    // dialog; the main window is the fallback when no window of the program is active.
    QMessageBox box(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    box.setIcon(notice == Notice::Warning     ? QMessageBox::Warning
                    : notice == Notice::Error ? QMessageBox::Critical
                                              : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    prepareBox(box, this, text);
    box.exec();
}

Answer MainWindow::ask(const QString& text, Question question)
{
    QMessageBox box(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(question == Question::OkCancel          ? QMessageBox::Ok | QMessageBox::Cancel
                               : question == Question::YesNoCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                                                   : QMessageBox::Yes | QMessageBox::No);
    prepareBox(box, this, text);
    // Esc presses Cancel where the box has one, else No (QMessageBox's own choice of escape button).
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        // Cancel has no case of its own, so a pressed Cancel also gets its answer from
        // closedAnswer, which decides by the kind of question.
        return Messages::closedAnswer(question);
    }
}

// Returns the text panel 3 had before the call. An empty text stands for the active file's name
// when an editor is open. With asDialog and toStatus together the message can still be logged, but
// it reaches neither panel 3 nor the list.
QString MainWindow::showInfo(const QString& text, MessageLevel messageLevel, const InfoOptions& options)
{
    const int level = int(messageLevel);
    // The names are bound by position, so their order must match the fields of InfoOptions;
    // reordering either side would silently swap the flags.
    const auto [asDialog, toStatus, timed, flash, refocus, blink] = options;
    const QString previous = m_statusBar->panelText(3);
    QString t = text;
    const QString file = activeFileName();
    if (t.isEmpty() && editorAt(-1))
        t = file;

    // Event log: warnings and errors, when asked for the status bar and the log is on.
    const int logAlert = settingInt(Setting::ProgramLoggingAlert, 1);
    // An alert setting of 0 logs errors (level 3) only, 1 logs warnings (level 2) as well, and
    // other values log nothing.
    if (settingInt(Setting::ProgramLogging, 1) == 1 && toStatus
        && ((level == 3 && logAlert == 0) || ((level == 2 || level == 3) && logAlert == 1))) {
        m_log.add(file, level, t, settingInt(Setting::ProgramLoggingGroup, 0) == 1, QDateTime::currentDateTime(),
                  settingStr(Setting::ProgramDateFormat, QStringLiteral("yyyy.mm.dd. hh:nn:ss")));
        // Panel 6 becomes visible with the first logged entry; its command in
        // runStatusPanelCommand opens the logs.
        m_statusBar->setPanelWidth(6, 17);
        m_statusBar->setPanelIcon(6, QStringLiteral("dialog-warning"));
    }

    if (toStatus && !asDialog) {
        if (level >= 1 && level <= 3) {
            const QString docName = file.isEmpty() ? QStringLiteral("\"") + nrv::texts().word(68) + QStringLiteral("\"") : file;
            // The level is one digit, so mid(2) below removes just the level and its bar:
            // "2|a.html|..." becomes "a.html|...". The level lives on as item data, from which
            // statusTexts rebuilds the prefix. The three strings go into a single arg call, so a
            // "%1" inside a file name or message is not replaced.
            auto* item = new QListWidgetItem(
                QStringLiteral("%1|%2|%3|%4")
                    .arg(level)
                    .arg(docName,
                         frame::formatStamp(settingStr(Setting::ProgramDateFormat, QStringLiteral("yyyy.mm.dd. hh:nn:ss")),
                                            QDateTime::currentDateTime()),
                         t));
            item->setData(Qt::UserRole, level);
            item->setText(item->text().mid(2));
            if (level >= 1 && level <= 3)
                item->setForeground(m_levelColors[level - 1].darker(160));
            m_statusTextList->addItem(item);
            // takeItem hands the item over to the caller, so it has to be deleted here.
            while (m_statusTextList->count() > EventLog::kMaxLines) // bounded, oldest first out
                delete m_statusTextList->takeItem(0);
        }
        // Only a level 0 text can be timed; any other level stays on the panel even if a timed
        // text was asked for.
        if (level != 0 || !timed) {
            showOnPanel(3, oneLine(t));
            if (!t.isEmpty()) {
                m_statusBar->highlightBox()->level = level;
                m_statusBar->update();
                // The argument is the starting count. statusBlinkTick shows the box up to 9 and
                // hides it at 10, so a start at 5 gives four showing ticks (6 to 9), at 1 eight
                // and at 2 seven.
                startStatusBlink(settingInt(Setting::ProgramLoggingBlink, 1) != 1 ? 5 : (m_statusBar->highlightBox()->isVisible() ? 1 : 2));
            }
        } else {
            const int interval = m_timed.showTimed(oneLine(t), int(t.size()));
            m_statusBar->setPanelText(3, m_timed.text());
            m_statusBar->setPanelIcon(3, QStringLiteral("dialog-information"));
            // The hint keeps the full text, and showInfoBlinkTick restores the panel from it after
            // a blank tick.
            m_statusBar->setPanelHint(3, t);
            m_timerShowInfo.start(interval);
            m_textBlinkTag = 0;
            m_timerShowInfoTextBlink.start();
        }
    }
    if (blink) {
        m_statusBar->highlightBox()->level = level;
        // Higher levels tick more slowly: 400 ms for level 1, 800 ms for level 3. The count is
        // passed on unchanged, so a run started above is not lengthened.
        m_timerStatusBlink.setInterval(level * 200 + 200);
        m_statusBar->highlightBox()->text = t;
        m_statusBar->update();
        startStatusBlink(m_blinkTag);
    }
    // The dialog comes after the status bar work, because this window's showBox blocks until the
    // user closes it.
    if (asDialog) {
        // Through the program's messages service, which is this window unless replaced.
        nrv::messages().showBox(t,
                                messageLevel <= MessageLevel::Information   ? Notice::Information
                                    : messageLevel == MessageLevel::Warning ? Notice::Warning
                                                                            : Notice::Error);
        if (refocus) {
            if (DocEditor* e = editorAt(-1))
                e->setFocus();
        }
    }
    if (flash && !isActiveWindow())
        QApplication::alert(this);
    return previous;
}

void MainWindow::startStatusBlink(int tag)
{
    m_blinkTag = tag;
    m_timerStatusBlink.start();
}

void MainWindow::statusBlinkTick()
{
    if (nrv::closingFlag)
        return;
    HighlightBox* box = m_statusBar->highlightBox();
    ++m_blinkTag;
    if (m_blinkTag > 9) {
        box->hide();
        m_timerStatusBlink.stop();
        return;
    }
    // Read again at each tick, so the box follows panel 3 if its text changes during the run.
    box->text = m_statusBar->panelText(3);
    box->show();
    box->raise();
    box->update();
}

void MainWindow::showInfoBlinkTick()
{
    if (nrv::closingFlag)
        return;
    // Ticks 2 and 4 blank the text; every other tick shows it.
    ++m_textBlinkTag;
    if (m_textBlinkTag % 2 == 0 && m_textBlinkTag <= 4) {
        m_statusBar->setPanelText(3, QString());
        m_statusBar->setPanelIcon(3, QString());
    } else {
        // The panel itself may be blank from the tick before, so the text comes from the hint.
        m_statusBar->setPanelText(3, oneLine(m_statusBar->panelHint(3)));
        m_statusBar->setPanelIcon(3, QStringLiteral("dialog-information"));
    }
}

void MainWindow::timedStatusEnded()
{
    if (nrv::closingFlag)
        return;
    m_timerShowInfo.stop();
    m_timerShowInfoTextBlink.stop();
    m_textBlinkTag = 0;
    m_statusBar->setPanelIcon(3, QString());
    // The waiting text is read before poll(true) changes the state of m_timed. If it is empty and
    // an editor is open, showOnPanel puts the active file's name there instead.
    const QString pending = m_timed.pending();
    m_timed.poll(true);
    showOnPanel(3, pending);
}

// Returns what the panel holds afterwards, which can differ from the text passed in: panel 3
// replaces an empty text and shortens paths of remote files. Other panels take the text as it is.
QString MainWindow::showOnPanel(int panel, const QString& text)
{
    QString t = text;
    if (panel == 3) {
        if (t.isEmpty() && editorAt(-1))
            t = activeFileName();
        QString remote = settingStr(Setting::RemoteRemoteFilesTempDir, QStringLiteral("RemoteFilesTemp"));
        // A setting without any slash is a folder name below the data folder; otherwise it is used
        // as a path.
        if (!remote.contains(QLatin1Char('/')) && !remote.contains(QLatin1Char('\\')))
            remote = ProgramFolders::dataPath(remote);
        // With the prefix "/d/RemoteFilesTemp/", the text "/d/RemoteFilesTemp/site/a.html" shows
        // as "site/a.html". The closing slash keeps a folder such as "RemoteFilesTemp2" from
        // matching.
        const QString prefix = QDir::cleanPath(remote) + QLatin1Char('/');
        if (t.startsWith(prefix))
            t = t.mid(prefix.size());
        // During a timed text, m_timed must keep that text rather than take over this one.
        if (!m_timed.isTimed())
            m_timed.setText(t);
    }
    m_statusBar->setPanelText(panel, t);
    return m_statusBar->panelText(panel);
}

QString MainWindow::statusText() const
{
    return m_statusBar->panelText(3);
}

// With refreshOnly the text is ignored and the width follows the command's check mark. Otherwise
// the text decides both: an empty one unchecks the command and closes panel 4.
void MainWindow::showStatusShortInfo(const QString& text, bool refreshOnly)
{
    QAction* simple = action(QStringLiteral("mi_displaysimple"));
    if (refreshOnly) {
        m_statusBar->setPanelWidth(4, simple->isChecked() ? 300 : 0);
        return;
    }
    simple->setChecked(!text.isEmpty());
    m_statusBar->setPanelText(4, text);
    m_statusBar->setPanelWidth(4, text.isEmpty() ? 0 : 300);
}

void MainWindow::showReport(const QString& text, const QString& fileName, MessageLevel messageLevel, const ReportOptions& options)
{
    if (text.isEmpty())
        return;
    if (options.alsoDialog)
        showInfo(text, messageLevel, {.asDialog = true, .refocus = true});
    const int level = int(messageLevel);
    QString t = options.oneLine ? oneLine(text) : text;
    const QString header =
        frame::longReportHeader(settingStr(Setting::DisplayHeader, QStringLiteral("<$date$ $filename$>")), QTime::currentTime(), fileName);
    if (level == 2)
        t = QStringLiteral("[!] ") + t;
    else if (level == 3)
        t = QStringLiteral("[X] ") + t;
    // The level mark is already in front of the text, so the header precedes it. A text of several
    // lines starts on its own line; a single line follows the header after a space.
    if (!header.isEmpty())
        t = header + (t.contains(kCrLf) ? kCrLf : QStringLiteral(" ")) + t;
    if (!m_displayMemo->toPlainText().isEmpty())
        m_displayMemo->appendPlainText(QString());
    QString shown = t;
    shown.replace(kCrLf, QStringLiteral("\n"));
    m_displayMemo->appendPlainText(shown);
    m_displayMemo->moveCursor(QTextCursor::End);
    QAction* display = action(QStringLiteral("mi_display"));
    if (!display->isChecked()) {
        // With the display closed, a report either opens it or leaves the unread icon on the
        // command, which displayToggle, showSidePage and clearing the display remove.
        if (action(QStringLiteral("mi_display4"))->isChecked())
            displayToggle();
        else
            display->setIcon(QIcon::fromTheme(QStringLiteral("mail-unread")));
        if (action(QStringLiteral("mi_display6"))->isChecked())
            displayStatusTextsToggle();
    }
}

QString MainWindow::groupThousands(const QString& digits)
{
    return frame::groupThousands(digits);
}

// Covers the whole log when allFiles is set or no editor is open, else only the active file's
// group. When clearing, text comes back empty.
void MainWindow::readEventLogText(bool allFiles, bool clear, QString& text)
{
    text.clear();
    if (m_log.isEmpty())
        return;
    if (!editorAt(-1) || allFiles) {
        if (clear) {
            m_log.clear();
            QFile::remove(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));
        } else {
            text = m_log.text();
        }
        return;
    }
    const QString file = activeFileName();
    if (!m_log.hasGroup(file))
        return;
    // This changes the log in memory only; the file on disk follows at the next saveEventLog.
    if (clear)
        m_log.removeGroup(file);
    else
        text = m_log.groupEntries(file);
}

bool MainWindow::saveEventLog(QString* error)
{
    // Switched-off logging counts as success and leaves an existing log file untouched.
    if (settingInt(Setting::ProgramLogging, 1) != 1)
        return true;
    return m_log.save(ProgramFolders::dataPath(QStringLiteral("Data/events.log")), error);
}

QStringList MainWindow::statusTexts() const
{
    QStringList out;
    for (int i = 0; i < m_statusTextList->count(); ++i)
        out.append(QString::number(m_statusTextList->item(i)->data(Qt::UserRole).toInt()) + QLatin1Char('|')
                   + m_statusTextList->item(i)->text());
    return out;
}

QString MainWindow::displayText() const
{
    return m_displayMemo->toPlainText();
}

void MainWindow::showLogs()
{
    if (m_log.isEmpty()) {
        showInfo(nrv::texts().word(94), MessageLevel::Plain, {.asDialog = true, .refocus = true});
        return;
    }
    // The log page of the input dialog; its settings button opens the options at "Általános".
    if (auto log = qobject_cast<LogPanel*>(inputDialog() ? inputDialog()->panel(QStringLiteral("pLogs")) : nullptr); log && log->run())
        openOptions(130, 0);
    if (DocEditor* e = editorAt(-1))
        e->setFocus();
}

void MainWindow::runStatusPanelCommand(int panel)
{
    if (panel == 4) {
        QMenu menu(this);
        QAction* hide = menu.addAction(nrv::texts().word(99));
        // exec gives null when the menu is dismissed, and then nothing changes. Hiding only sets
        // the width to 0; the text stays in the panel.
        if (menu.exec(QCursor::pos()) == hide) {
            action(QStringLiteral("mi_displaysimple"))->setChecked(false);
            m_statusBar->setPanelWidth(4, 0);
        }
    } else if (panel == 6) {
        showLogs();
    }
}

// A false result means that nothing was changed. The show flag can open the left dock but never
// closes it.
bool MainWindow::showSidePage(const QString& panelName, int page, bool show)
{
    // The left panel is the one side panel with pages so far; the file manager's and the
    // events panel's pages come with their panels.
    if (panelName != QLatin1String("tool_left") || page < 0 || page >= m_leftPages->count())
        return false;
    m_leftPages->setCurrentIndex(page);
    // Its page change: the display page shows the display command's own picture again.
    if (page == 2)
        if (QAction* display = action(QStringLiteral("mi_display")))
            display->setIcon(QIcon());
    QAction* leftBar = action(QStringLiteral("mi_leftbar"));
    if (show && leftBar && !leftBar->isChecked()) {
        leftBar->setChecked(true);
        m_leftDock->show();
    }
    return true;
}

void MainWindow::displayToggle()
{
    QAction* display = action(QStringLiteral("mi_display"));
    QAction* leftBar = action(QStringLiteral("mi_leftbar"));
    // The dock's real visibility decides, not the check marks, which are then brought in line with
    // it.
    const bool show = !m_leftDock->isVisible();
    display->setChecked(show);
    m_leftDock->setVisible(show);
    if (show) {
        showSidePage(QStringLiteral("tool_left"), 2, false);
        leftBar->setChecked(true);
    } else {
        leftBar->setChecked(false);
        if (DocEditor* e = editorAt(-1))
            e->setFocus();
    }
    display->setIcon(QIcon());
    display->setToolTip(QString());
}

void MainWindow::displayCommand(int which)
{
    hideToolBar(1);
    const bool listView = action(QStringLiteral("mi_display6"))->isChecked();
    if (which == 1) {
        if (listView) {
            // Clearing a view that is already empty closes the dock instead. Emptying the list
            // does not touch the event log.
            if (m_statusTextList->count() == 0 && m_leftDock->isVisible())
                displayToggle();
            m_statusTextList->clear();
        } else {
            if (m_displayMemo->toPlainText().isEmpty() && m_leftDock->isVisible())
                displayToggle();
            m_displayMemo->clear();
            action(QStringLiteral("mi_display"))->setIcon(QIcon());
        }
    } else if (which == 2) {
        QString text;
        if (listView) {
            for (const QString& s : statusTexts())
                text += s.mid(2) + kCrLf;
        } else {
            text = m_displayMemo->textCursor().selectedText();
            if (text.isEmpty())
                text = m_displayMemo->toPlainText();
        }
        if (text.isEmpty())
            return;
        const int tab = newDocumentTab();
        m_tabs->setTabText(tab, QStringLiteral("Display"));
        // selectedText separates paragraphs with U+2029 instead of line feeds, so these are
        // converted before the text goes into the editor.
        text.replace(QChar(0x2029), QLatin1Char('\n'));
        editorAt(tab)->setText(text);
    }
}

void MainWindow::displayStatusTextsToggle()
{
    QAction* a = action(QStringLiteral("mi_display6"));
    if (m_statusTextList->count() == 0) {
        a->setChecked(false);
        showInfo(nrv::texts().word(94), MessageLevel::Plain, {.asDialog = true, .refocus = true});
        return;
    }
    // isHidden tells whether the list itself was hidden; isVisible would also be false while the
    // surrounding dock is closed.
    const bool list = m_statusTextList->isHidden();
    a->setChecked(list);
    m_statusTextList->setVisible(list);
    m_displayMemo->setVisible(!list);
}

void MainWindow::hideToolBar(int which)
{
    // Acts only while Ctrl is held down, so displayCommand can call it each time.
    if (!(QApplication::keyboardModifiers() & Qt::ControlModifier))
        return;
    if (which == 1 && m_leftDock->isVisible())
        displayToggle();
    else if (which == 2) {
        // trigger() runs the command itself, whereas setChecked would not emit triggered.
        if (QAction* clip = action(QStringLiteral("mi_clipboard")); clip && clip->isChecked())
            clip->trigger();
    }
}
