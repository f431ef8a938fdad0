// Messages, the information bar, the event log, the display panel, the tip bar and the message
// bars of document tabs.
#include "app/frame/MessageCentre.h"

#include "files/FileManagerFeature.h"
#include "core/ProgramName.h"
#include "app/FeatureSet.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/ProgramOptions.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "documents/DocumentsFeature.h"
#include <QMainWindow>
#include "app/options/LogPanel.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QCheckBox>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>
#include "editor/control/DocEditor.h"

#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/MessageTexts.h"
#include "app/frame/PanelStatusBar.h"
#include "app/frame/SettingFallbacks.h"
#include "app/frame/TipBar.h"
#include "app/frame/TopMessageBar.h"
#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/SoftAssert.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/MessageTexts.h"
#include "documents/compare/ComparisonCommands.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kChangedOutsideKind = 4; // the document's bar: its file changed outside

// One line of the status bar: every run of line breaks (CR LF, LF or CR alike) is one blank, so
// that no line is cut off below the panel's height.
QString oneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
    QString s = text;
    s.replace(breaks, QStringLiteral(" "));
    return s;
}

// The settings hold colours without the leading '#', which is added here; a text that does not
// parse as a colour gives the fallback.
QColor htmlColor(const QString& hex, const QColor& fallback)
{
    const QColor c(QLatin1Char('#') + hex.trimmed());
    return c.isValid() ? c : fallback;
}
} // namespace

MessageCentre::MessageCentre(QMainWindow& window, ActionRegistry& actions, WindowHost& host, const FeatureSet& features, QTabWidget* tabs,
                             PanelStatusBar* statusBar, TipBar* tipBar, QDockWidget* leftDock, QStackedWidget* leftPages)
    : QObject(&window),
      m_window(window),
      m_actions(actions),
      m_host(host),
      m_features(features),
      m_tabs(tabs),
      m_statusBar(statusBar),
      m_tipBar(tipBar),
      m_leftDock(leftDock),
      m_leftPages(leftPages)
{
    // Three timers drive panel 3: this one ends a timed text, the second blanks and restores that
    // text, and the third counts down the highlight box drawn over the bar.
    m_timerShowInfo.setSingleShot(true);
    m_timerShowInfo.setTimerType(Qt::PreciseTimer);
    m_timerShowInfoTextBlink.setInterval(650);
    // Only the starting value: showInfo() with the blink option sets another interval according to
    // the level.
    m_timerStatusBlink.setInterval(300);
    connect(&m_timerShowInfo, &QTimer::timeout, this, &MessageCentre::timedStatusEnded);
    connect(&m_timerShowInfoTextBlink, &QTimer::timeout, this, &MessageCentre::showInfoBlinkTick);
    connect(&m_timerStatusBlink, &QTimer::timeout, this, &MessageCentre::statusBlinkTick);
    connect(m_statusBar, &PanelStatusBar::panelClicked, this, &MessageCentre::runStatusPanelCommand);
    // The display command's picture says when a message waits unseen.
    m_actions.whenMade(cmd::mi_display, this, [this](QAction* display) {
        // The command may be made after a message has already arrived; markMessageUnseen() had no
        // action to mark then, so the picture is caught up here.
        m_displayCommand = display;
        if (m_messageUnseen)
            display->setIcon(QIcon::fromTheme(QStringLiteral("mail-unread")));
    });
    connect(m_statusBar, &PanelStatusBar::barDoubleClicked, this, &MessageCentre::showLogs);
    connect(m_tipBar, &TipBar::hiddenAgain, this, &MessageCentre::tipHidden);
}

// Null until the documents part is attached, so callers test the result before they touch the
// editor. The callers here pass -1 where they mean the active document.
DocEditor* MessageCentre::editorAt(int index) const
{
    return m_documents ? m_documents->tabs().editor(index) : nullptr;
}

void MessageCentre::onHint(const QString& hint)
{
    if (nrv::closingFlag)
        return;
    // While a timed text is on the panel a hint must not overwrite it: it is handed to m_timed,
    // and timedStatusEnded() shows what is pending there.
    if (m_timed.isTimed()) {
        m_timed.hint(hint);
        return;
    }
    showOnPanel(3, hint);
}

// Level n has its colour at index n - 1. The highlight box gets its own copy, so a change of the
// settings reaches it only through this method; lines already in the status text list keep the
// colour they were added with.
void MessageCentre::applyLevelColors()
{
    m_levelColors[0] = htmlColor(settingStr(Setting::ProgramInfoColor, QStringLiteral("00FF00")), QColor(0, 255, 0));
    m_levelColors[1] = htmlColor(settingStr(Setting::ProgramWarningColor, QStringLiteral("FFFF00")), QColor(255, 255, 0));
    m_levelColors[2] = htmlColor(settingStr(Setting::ProgramErrorColor, QStringLiteral("FF0000")), QColor(255, 0, 0));
    for (int i = 0; i < 3; ++i)
        m_statusBar->highlightBox()->levelColors[i] = m_levelColors[i];
}

namespace {
// A box of the interface's language, in front of the active window.
void prepareBox(QMessageBox& box, const QString& text)
{
    // Call this after setStandardButtons(): button() returns null for a button the box does not
    // have, and a button added later would keep Qt's own caption.
    box.setWindowTitle(nrv::programCaption());
    box.setText(text);
    if (auto* b = box.button(QMessageBox::Yes))
        b->setText(nrv::texts().word(0));
    if (auto* b = box.button(QMessageBox::No))
        b->setText(nrv::texts().word(1));
    if (auto* b = box.button(QMessageBox::Cancel))
        b->setText(nrv::texts().word(2));
    if (auto* b = box.button(QMessageBox::Ok))
        b->setText(nrv::texts().word(3));
    // A box of a short text is wide enough for its whole title beside the window's buttons
    // (QMessageBox sizes itself by its text alone).
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    box.raise();
    box.activateWindow();
}
} // namespace

void MessageCentre::showBox(const QString& text, Notice notice)
{
    QMessageBox box(QApplication::activeWindow() ? QApplication::activeWindow() : &m_window);
    box.setIcon(notice == Notice::Warning     ? QMessageBox::Warning
                    : notice == Notice::Error ? QMessageBox::Critical
                                              : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    prepareBox(box, text);
    // exec() runs its own event loop, so timers and other events go on being handled while the box
    // is open.
    box.exec();
}

Answer MessageCentre::ask(const QString& text, Question question)
{
    QMessageBox box(QApplication::activeWindow() ? QApplication::activeWindow() : &m_window);
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(question == Question::OkCancel          ? QMessageBox::Ok | QMessageBox::Cancel
                               : question == Question::YesNoCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                                                   : QMessageBox::Yes | QMessageBox::No);
    prepareBox(box, text);
    // Esc presses Cancel where the box has one, else No (QMessageBox's own choice of escape button).
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    // Cancel has no case of its own and ends here too, so closedAnswer() decides what it means for
    // the kind of question.
    default:
        return Messages::closedAnswer(question);
    }
}

// Serves several outlets in a fixed order: event log, status bar, highlight, dialog, taskbar
// alert. The options choose among them and may be combined. The result is the text panel 3 held
// before the call, so that a caller can put it back.
QString MessageCentre::showInfo(const QString& text, MessageLevel messageLevel, const InfoOptions& options)
{
    const int level = int(messageLevel);
    // Bound by position, not by name: the order here has to match the order of the members of
    // InfoOptions, and a new member there needs a new name here.
    const auto [asDialog, toStatus, timed, flash, refocus, blink] = options;
    const QString previous = m_statusBar->panelText(3);
    QString t = text;
    const QString file = m_host.activeDocument().fileName();
    // An empty text stands for the name of the active document's file, when there is an editor.
    if (t.isEmpty() && editorAt(-1))
        t = file;

    // Event log: warnings and errors, when asked for the status bar and the log is on.
    const int logAlert = settingInt(Setting::ProgramLoggingAlert, 1);
    // With the alert setting at 0 only errors are logged, at 1 warnings and errors, at any other
    // value nothing. A warning (level 2) is therefore skipped at 0 and logged at 1.
    if (settingInt(Setting::ProgramLogging, 1) == 1 && toStatus
        && ((level == 3 && logAlert == 0) || ((level == 2 || level == 3) && logAlert == 1))) {
        m_log.add(file, level, t, settingInt(Setting::ProgramLoggingGroup, 0) == 1, QDateTime::currentDateTime(),
                  settingStr(Setting::ProgramDateFormat, QStringLiteral("yyyy.mm.dd. hh:nn:ss")));
        // Opens the log panel of the status bar with its warning icon; a click on panel 6 leads to
        // showLogs().
        m_statusBar->setPanelWidth(6, 17);
        m_statusBar->setPanelIcon(6, QStringLiteral("dialog-warning"));
    }

    if (toStatus && !asDialog) {
        // Plain messages (level 0) stay out of the status text list; addStatusText() also needs a
        // level of 1 to 3 to index its colours.
        if (level >= 1 && level <= 3) {
            const QString docName = file.isEmpty() ? QStringLiteral("\"") + nrv::texts().word(68) + QStringLiteral("\"") : file;
            // The parts are filled in by a single arg() call, which replaces all the markers at
            // once, so a "%1" inside a file name or a message is left as it is.
            addStatusText(level,
                          QStringLiteral("%1|%2|%3")
                              .arg(docName,
                                   frame::formatStamp(settingStr(Setting::ProgramDateFormat, QStringLiteral("yyyy.mm.dd. hh:nn:ss")),
                                                      QDateTime::currentDateTime()),
                                   t));
        }
        // The timed form is for level 0 only; a message with a level takes the ordinary way even
        // when timed is asked for.
        if (level != 0 || !timed) {
            showOnPanel(3, oneLine(t));
            if (!t.isEmpty()) {
                m_statusBar->highlightBox()->level = level;
                m_statusBar->update();
                // The starting count sets how long the highlight lasts, since statusBlinkTick()
                // hides it once the count passes 9. From 5, four ticks show it and the fifth hides
                // it, 1.5 seconds at 300 ms; from 2 it takes eight ticks. A box already on screen
                // starts at 1 and gets one tick more.
                startStatusBlink(settingInt(Setting::ProgramLoggingBlink, 1) != 1 ? 5 : (m_statusBar->highlightBox()->isVisible() ? 1 : 2));
            }
        } else {
            // The panel gets the text on one line, while the length passed along is that of the
            // full text.
            const int interval = m_timed.showTimed(oneLine(t), int(t.size()));
            m_statusBar->setPanelText(3, m_timed.text());
            m_statusBar->setPanelIcon(3, QStringLiteral("dialog-information"));
            // The hint keeps the whole text, line breaks included. showInfoBlinkTick() restores
            // the panel from it after blanking, so it must be set before the blinking starts.
            m_statusBar->setPanelHint(3, t);
            m_timerShowInfo.start(interval);
            // Counting from zero puts the two blanks at ticks 2 and 4, about 1.3 and 2.6 seconds
            // after the start.
            m_textBlinkTag = 0;
            m_timerShowInfoTextBlink.start();
        }
    }
    if (blink) {
        m_statusBar->highlightBox()->level = level;
        // Higher levels tick more slowly: 400 ms at level 1, 800 ms at level 3. The new interval
        // stays in force for later highlights until this branch sets another.
        m_timerStatusBlink.setInterval(level * 200 + 200);
        m_statusBar->highlightBox()->text = t;
        m_statusBar->update();
        // Passing the current count back restarts the timer without starting the countdown again;
        // when the status branch above has just set the count, that value holds.
        startStatusBlink(m_blinkTag);
    }
    // The dialog comes after the status bar and the log, because it blocks until it is closed and
    // they should be up to date meanwhile.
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
    // Asks for attention in the taskbar only when the main window is not the active one.
    if (flash && !m_window.isActiveWindow())
        QApplication::alert(&m_window);
    return previous;
}

// Starting a running timer restarts it, so the first tick comes a full interval after the latest
// message. A hidden highlight box appears at that first tick, not here.
void MessageCentre::startStatusBlink(int tag)
{
    m_blinkTag = tag;
    m_timerStatusBlink.start();
}

void MessageCentre::statusBlinkTick()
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
    // Read again at each tick, so the highlight follows the panel when its text changes during the
    // countdown.
    box->text = m_statusBar->panelText(3);
    box->show();
    // The box lies over the status bar's panels and has to be on top of them to be seen.
    box->raise();
    box->update();
}

// Runs until timedStatusEnded() stops its timer. From the fifth tick on the text stays visible.
void MessageCentre::showInfoBlinkTick()
{
    if (nrv::closingFlag)
        return;
    // Ticks 2 and 4 blank the text; every other tick shows it.
    ++m_textBlinkTag;
    if (m_textBlinkTag % 2 == 0 && m_textBlinkTag <= 4) {
        m_statusBar->setPanelText(3, QString());
        m_statusBar->setPanelIcon(3, QString());
    } else {
        // The panel's own text was blanked two lines of this method earlier in the cycle, so the
        // text comes back from the hint, put on one line again.
        m_statusBar->setPanelText(3, oneLine(m_statusBar->panelHint(3)));
        m_statusBar->setPanelIcon(3, QStringLiteral("dialog-information"));
    }
}

// Returns panel 3 to ordinary use: both timers stop, the icon goes, and the text that was held
// back is shown.
void MessageCentre::timedStatusEnded()
{
    if (nrv::closingFlag)
        return;
    m_timerShowInfo.stop();
    m_timerShowInfoTextBlink.stop();
    m_textBlinkTag = 0;
    m_statusBar->setPanelIcon(3, QString());
    // Taken before poll(true) changes the state of m_timed. When nothing is pending, showOnPanel()
    // turns the empty text into the active document's file name.
    const QString pending = m_timed.pending();
    m_timed.poll(true);
    showOnPanel(3, pending);
}

// Other panels get the text unchanged. Panel 3 replaces an empty text with the active file's name
// and shortens the paths of remote files. The result is the text as the panel holds it afterwards.
QString MessageCentre::showOnPanel(int panel, const QString& text)
{
    QString t = text;
    if (panel == 3) {
        if (t.isEmpty() && editorAt(-1))
            t = m_host.activeDocument().fileName();
        QString remote = settingStr(Setting::RemoteRemoteFilesTempDir, QStringLiteral("RemoteFilesTemp"));
        // A bare folder name is taken inside the program's data folder; a value with a slash of
        // either kind is used as a path as it stands.
        if (!remote.contains(QLatin1Char('/')) && !remote.contains(QLatin1Char('\\')))
            remote = ProgramFolders::dataPath(remote);
        // cleanPath() drops a trailing slash, so exactly one follows the folder. The slash also
        // keeps a folder whose name merely begins alike from matching. A file at
        // RemoteFilesTemp/site/a.txt in the data folder is shown as site/a.txt.
        const QString prefix = QDir::cleanPath(remote) + QLatin1Char('/');
        if (t.startsWith(prefix))
            t = t.mid(prefix.size());
        // While a timed text runs, m_timed keeps that text and must not take over this one.
        if (!m_timed.isTimed())
            m_timed.setText(t);
    }
    m_statusBar->setPanelText(panel, t);
    return m_statusBar->panelText(panel);
}

QString MessageCentre::statusText() const
{
    return m_statusBar->panelText(3);
}

// Panel 4 is hidden by giving it no width. With refreshOnly the text is ignored and the width is
// set again from the command's tick; otherwise the text decides both tick and width, so the two
// agree.
void MessageCentre::showStatusShortInfo(const QString& text, bool refreshOnly)
{
    if (refreshOnly) {
        m_statusBar->setPanelWidth(4, m_actions.isChecked(cmd::mi_displaysimple) ? 300 : 0);
        return;
    }
    m_actions.setChecked(cmd::mi_displaysimple, !text.isEmpty());
    m_statusBar->setPanelText(4, text);
    m_statusBar->setPanelWidth(4, text.isEmpty() ? 0 : 300);
}

// Adds a report to the display page: the level's mark goes before the text, the header before the
// mark, and the result after the earlier reports. If the page is not in view it is either opened
// or the display command is marked.
void MessageCentre::showReport(const QString& text, const QString& fileName, MessageLevel messageLevel, const ReportOptions& options)
{
    if (text.isEmpty())
        return;
    // The dialog gets the text as it came, without mark or header.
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
    // A text of several lines has the header on a line of its own; a short one follows it after a
    // blank. This has to look for CR LF, so it comes before the line breaks are converted.
    if (!header.isEmpty())
        t = header + (t.contains(kCrLf) ? kCrLf : QStringLiteral(" ")) + t;
    QString shown = t;
    shown.replace(kCrLf, QStringLiteral("\n"));
    appendDisplay(shown);
    // The tick alone is not enough: the dock may be hidden while the command is still ticked.
    if (!m_actions.isChecked(cmd::mi_display) || !m_leftDock->isVisible()) {
        if (options.showPanel || m_actions.isChecked(cmd::mi_display4)) {
            // showSidePage() takes the unseen mark away for page 2 but ticks nothing, so the tick
            // is set here.
            showSidePage(QStringLiteral("tool_left"), 2, true);
            m_actions.setChecked(cmd::mi_display, true);
        } else
            markMessageUnseen(true);
        // The status text list covers the memo while mi_display6 is ticked; switching it over
        // brings the report into view.
        if (m_actions.isChecked(cmd::mi_display6))
            displayStatusTextsToggle();
    }
}

QString MessageCentre::groupThousands(const QString& digits)
{
    return frame::groupThousands(digits);
}

// Reads or clears, not both: with clear set the text comes back empty. Without an open document,
// or with allFiles, the whole log is meant; otherwise only the group of the active file, and
// nothing happens when it has none.
void MessageCentre::readEventLogText(bool allFiles, bool clear, QString& text)
{
    text.clear();
    if (m_log.isEmpty())
        return;
    if (!editorAt(-1) || allFiles) {
        if (clear) {
            m_log.clear();
            // The saved file goes with the whole log. Removing a single group below changes only
            // the log in memory, and the file follows at the next saveEventLog().
            QFile::remove(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));
        } else {
            text = m_log.text();
        }
        return;
    }
    const QString file = m_host.activeDocument().fileName();
    if (!m_log.hasGroup(file))
        return;
    if (clear)
        m_log.removeGroup(file);
    else
        text = m_log.groupEntries(file);
}

bool MessageCentre::saveEventLog(QString* error)
{
    // Logging switched off counts as success: nothing is written, and a file saved earlier stays.
    if (settingInt(Setting::ProgramLogging, 1) != 1)
        return true;
    return m_log.save(ProgramFolders::dataPath(QStringLiteral("Data/events.log")), error);
}

// Each entry is the level, a bar and the line, such as "2|name|time|text". The lines come from
// m_statusKept until the list widget is handed over and from the widget after that.
// displayCommand() cuts off the first two characters, which relies on levels of one digit.
QStringList MessageCentre::statusTexts() const
{
    QStringList out;
    if (!m_statusTextList) {
        for (const StatusText& line : m_statusKept)
            out.append(QString::number(line.level) + QLatin1Char('|') + line.text);
        return out;
    }
    for (int i = 0; i < m_statusTextList->count(); ++i)
        out.append(QString::number(m_statusTextList->item(i)->data(Qt::UserRole).toInt()) + QLatin1Char('|')
                   + m_statusTextList->item(i)->text());
    return out;
}

QString MessageCentre::displayText() const
{
    return m_displayMemo ? m_displayMemo->toPlainText() : m_displayKept;
}

// Works before the memo exists as well: reports gather in m_displayKept, and setDisplayViews()
// moves them over. Both ways give the same text, "a", an empty line, "b".
void MessageCentre::appendDisplay(const QString& text)
{
    if (!m_displayMemo) {
        // As the memo keeps them: an empty line between reports.
        if (!m_displayKept.isEmpty())
            m_displayKept += QStringLiteral("\n\n") + text;
        else
            m_displayKept = text;
        return;
    }
    if (!m_displayMemo->toPlainText().isEmpty())
        m_displayMemo->appendPlainText(QString());
    m_displayMemo->appendPlainText(text);
    // Scrolls the newest report into view; it also drops a selection the user had made.
    m_displayMemo->moveCursor(QTextCursor::End);
}

void MessageCentre::addStatusText(int level, const QString& text)
{
    // The level must be 1 to 3, which showInfo() checks before the call; 0 would read before the
    // array. The shade is darker than the level's colour: a full yellow of 255, 255, 0 becomes
    // about 159, 159, 0.
    const QColor colour = m_levelColors[level - 1].darker(160);
    if (!m_statusTextList) {
        m_statusKept.append({level, text, colour});
        while (m_statusKept.size() > EventLog::kMaxLines) // bounded, oldest first out
            m_statusKept.removeFirst();
        return;
    }
    appendStatusItem({level, text, colour});
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    while (m_statusTextList->count() > EventLog::kMaxLines) // bounded, oldest first out
        delete m_statusTextList->takeItem(0);
}

void MessageCentre::appendStatusItem(const StatusText& line)
{
    // Constructing the item with the list as parent already appends it; an addItem() call is not
    // needed.
    auto* item = new QListWidgetItem(line.text, m_statusTextList);
    // The level is stored beside the text because statusTexts() builds its entries from it.
    item->setData(Qt::UserRole, line.level);
    item->setForeground(line.colour);
}

int MessageCentre::statusTextCount() const
{
    return m_statusTextList ? m_statusTextList->count() : int(m_statusKept.size());
}

void MessageCentre::clearStatusTexts()
{
    m_statusKept.clear();
    if (m_statusTextList)
        m_statusTextList->clear();
}

void MessageCentre::setDisplayWordWrap(bool wrap)
{
    // Remembered even without a memo; setDisplayViews() applies it when the memo arrives.
    m_displayWordWrap = wrap;
    if (m_displayMemo)
        m_displayMemo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// Hands over the widgets of the display page and moves into them what was gathered before they
// existed. Both pointers must be valid, as they are used at once. From here on new reports and
// status lines go straight to the widgets.
void MessageCentre::setDisplayViews(QPlainTextEdit* displayMemo, QListWidget* statusTextList)
{
    m_displayMemo = displayMemo;
    m_statusTextList = statusTextList;
    setDisplayWordWrap(m_displayWordWrap);
    if (!m_displayKept.isEmpty()) {
        // The kept text is emptied as it is moved, so a further call would not bring the same
        // reports in twice.
        m_displayMemo->setPlainText(std::exchange(m_displayKept, QString()));
        m_displayMemo->moveCursor(QTextCursor::End);
    }
    // No trimming is needed: addStatusText() held the kept lines to the same limit as the list.
    for (const StatusText& line : std::exchange(m_statusKept, {}))
        appendStatusItem(line);
    // The choice between list and memo may have been made before the widgets existed. One of the
    // two is visible, the other hidden.
    m_statusTextList->setVisible(m_statusListShown);
    m_displayMemo->setVisible(!m_statusListShown);
}

// Opened by a double click on the status bar or a click on its panel 6. An empty log only gives a
// box saying so.
void MessageCentre::showLogs()
{
    if (m_log.isEmpty()) {
        showInfo(nrv::texts().word(94), MessageLevel::Plain, {.asDialog = true, .refocus = true});
        return;
    }
    // The log page of the input dialog; its settings button opens the options at "Általános".
    if (auto log = qobject_cast<LogPanel*>(m_host.inputPanel(QStringLiteral("pLogs"))); log && log->run())
        m_host.programOptions().openOptions(130);
    if (DocEditor* e = editorAt(-1))
        e->setFocus();
}

// Clicks on panels other than 4 and 6 do nothing.
void MessageCentre::runStatusPanelCommand(int panel)
{
    if (panel == 4) {
        emit sharedMenuRequested(30); // "Elrejtés"
    } else if (panel == 6) {
        showLogs();
    }
}

// Brings a page of a side panel to the front and tells whether the panel and page exist. For the
// left panel, show = false does not hide anything: it changes the page and leaves the dock as it
// is.
bool MessageCentre::showSidePage(const QString& panelName, int page, bool show)
{
    // The file panel's pages: local, loaded documents, remote sites.
    if (panelName == QLatin1String("tool_files")) {
        if (!m_files || page < 0)
            return false;
        m_files->showPage(page, show);
        return true;
    }
    if (panelName != QLatin1String("tool_left") || page < 0 || page >= m_leftPages->count())
        return false;
    m_leftPages->setCurrentIndex(page);
    // Its page change: the display page shows the display command's own picture again.
    if (page == 2)
        markMessageUnseen(false);
    // Another page in front: the display command shows the display page again, never hides it.
    if (page != 2)
        m_actions.setChecked(cmd::mi_display, false);
    if (show && !m_leftDock->isVisible())
        setLeftDockVisible(true);
    return true;
}

void MessageCentre::setLeftPanelWidth(int width)
{
    // Kept even while the dock is hidden, so the next opening uses it.
    m_leftWidth = width;
    if (m_leftDock->isVisible())
        m_window.resizeDocks({m_leftDock}, {width}, Qt::Horizontal);
}

void MessageCentre::setLeftDockVisible(bool show)
{
    // The width is noted before hiding, when it can still be measured. A dock narrower than the
    // minimum is not noted, so the last usable width survives.
    if (!show && m_leftDock->isVisible() && m_leftDock->width() >= kLeftDockMinimum)
        m_leftWidth = m_leftDock->width();
    m_leftDock->setVisible(show);
    // A dock hidden while the window was laid out has no width of its own: it opens at the width
    // it had last (or the default), never as a narrow strip.
    if (show)
        m_window.resizeDocks({m_leftDock}, {qMax(m_leftWidth, kLeftDockMinimum)}, Qt::Horizontal);
    // The left panel's command is ticked while the panel shows.
    if (m_actions.contains(cmd::mi_leftbar) && !m_actions.isComingLater(cmd::mi_leftbar))
        m_actions.setChecked(cmd::mi_leftbar, show);
}

void MessageCentre::markMessageUnseen(bool unseen)
{
    // The flag is kept even when the command has not been made yet; the callback in the
    // constructor reads it then.
    m_messageUnseen = unseen;
    if (m_displayCommand)
        m_displayCommand->setIcon(unseen ? QIcon::fromTheme(QStringLiteral("mail-unread")) : QIcon());
}

void MessageCentre::displayToggle()
{
    // Hides the panel only when the display page is the one in front. With the dock closed, or
    // open at another page, the command brings the display page forward instead.
    const bool show = !m_leftDock->isVisible() || m_leftPages->currentIndex() != 2;
    m_actions.setChecked(cmd::mi_display, show);
    setLeftDockVisible(show);
    if (show) {
        // The dock is already open at this point, so only the page is changed.
        showSidePage(QStringLiteral("tool_left"), 2, false);
    } else {
        if (DocEditor* e = editorAt(-1))
            e->setFocus();
    }
    markMessageUnseen(false);
    if (m_displayCommand)
        m_displayCommand->setToolTip(QString());
}

// 1 clears the view in front, 2 copies it into a new document tab. The view is the status text
// list while mi_display6 is ticked, else the memo. With Ctrl held, hideToolBar() acts on the panel
// first and the command still goes on.
void MessageCentre::displayCommand(int which)
{
    hideToolBar(1);
    const bool listView = m_actions.isChecked(cmd::mi_display6);
    if (which == 1) {
        if (listView) {
            // Clearing a view that is already empty closes the panel when the display page is in
            // front, so a second use of the command puts it away. This must be asked before the
            // clearing below.
            if (statusTextCount() == 0 && m_leftDock->isVisible())
                displayToggle();
            clearStatusTexts();
        } else {
            if (displayText().isEmpty() && m_leftDock->isVisible())
                displayToggle();
            m_displayKept.clear();
            if (m_displayMemo)
                m_displayMemo->clear();
            markMessageUnseen(false);
        }
    } else if (which == 2) {
        QString text;
        if (listView) {
            // Drops the level and its bar: "2|name|time|text" is copied as "name|time|text".
            for (const QString& s : statusTexts())
                text += s.mid(2) + kCrLf;
        } else {
            // A selection in the memo is copied alone; without one the whole text is taken.
            text = m_displayMemo ? m_displayMemo->textCursor().selectedText() : QString();
            if (text.isEmpty())
                text = displayText();
        }
        if (text.isEmpty())
            return;
        // Needs the documents part to be attached, as the pointer is used without a test.
        const int tab = DocumentsFeature::openTextTab(*m_documents, &m_window);
        m_tabs->setTabText(tab, QStringLiteral("Display"));
        // QTextCursor gives the paragraph breaks of a selection as U+2029, which has to become an
        // ordinary line break in the new document.
        text.replace(QChar(0x2029), QLatin1Char('\n'));
        DocEditor* editor = editorAt(tab);
        NRV_CHECK(editor, return );
        editor->buffer().setText(text);
    }
}

void MessageCentre::displayStatusTextsToggle()
{
    // With no lines to list, the tick is taken back and a box tells the user.
    if (statusTextCount() == 0) {
        m_actions.setChecked(cmd::mi_display6, false);
        showInfo(nrv::texts().word(94), MessageLevel::Plain, {.asDialog = true, .refocus = true});
        return;
    }
    const bool list = !m_statusListShown;
    // Changed even without the widgets, so that setDisplayViews() can start with the right one.
    m_statusListShown = list;
    m_actions.setChecked(cmd::mi_display6, list);
    if (m_statusTextList) {
        m_statusTextList->setVisible(list);
        m_displayMemo->setVisible(!list);
    }
}

// Does something only while Ctrl is held: 1 is for the left panel, 2 for the clipboard command,
// which is triggered only if it is ticked.
void MessageCentre::hideToolBar(int which)
{
    if (!(QApplication::keyboardModifiers() & Qt::ControlModifier))
        return;
    if (which == 1 && m_leftDock->isVisible())
        displayToggle();
    else if (which == 2) {
        if (m_actions.isChecked(cmd::mi_clipboard))
            m_actions.trigger(cmd::mi_clipboard);
    }
}

void MessageCentre::showTipNumber(int number, const QString& fileName, bool force, const QString& commandName, const QString& text,
                                  const QString& logLabel)
{
    // A tip delay of 0 switches the tips off altogether.
    if (nrv::closingFlag || settingInt(Setting::ProgramTipDelay, 7) == 0)
        return;
    if (m_actions.isChecked(cmd::mi_fullview))
        return;
    if (TipQueue::isDisabled(number, nrv::settings().text(Setting::ProgramDisabledTips)))
        return;
    const QString entry = TipQueue::entry(number, fileName, commandName, text);
    // The queue may refuse the entry; nothing is shown then.
    if (!m_tips.request(entry, force, logLabel))
        return;
    // A busy bar is left to finish: tipHidden() goes on with the queue afterwards, so tips come
    // one after another.
    if (!m_tipBar->busy())
        showFirstQueuedTip();
}

// Shows the front entry but leaves it in the queue while it is on screen; tipHidden() removes it.
void MessageCentre::showFirstQueuedTip()
{
    if (!m_tips.hasQueued())
        return;
    const QString entry = m_tips.current();
    statusTipCaptionHint(entry);
    // The text is set before the bar starts, and the time on screen depends on both the delay
    // setting and the entry.
    m_tipBar->start(m_statusBar->height(), TipQueue::showMilliseconds(settingInt(Setting::ProgramTipDelay, 7), entry));
}

void MessageCentre::statusTipCaptionHint(const QString& entry)
{
    m_tipBar->setEntry(entry);
}

void MessageCentre::finishTip()
{
    if (nrv::closingFlag)
        return;
    // The queue is not touched here; it moves on in tipHidden(), when the bar reports that it is
    // hidden.
    m_tipBar->finishNow();
}

void MessageCentre::tipHidden()
{
    if (nrv::closingFlag)
        return;
    // The finished tip has to go first, or the same one would be shown again.
    m_tips.popCurrent();
    showFirstQueuedTip();
}

// A negative tab means the current one. The search is limited to direct children of the tab's
// sheet; the result is null when the tab does not exist or has had no bar yet.
TopMessageBar* MessageCentre::topMessage(int tab) const
{
    QWidget* sheet = m_tabs->widget(tab < 0 ? m_tabs->currentIndex() : tab);
    return sheet ? sheet->findChild<TopMessageBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Each tab has one bar, made at its first message and reused afterwards with new text, level and
// kind.
void MessageCentre::showTopMessage(int tab, const QString& text, int level, int kind)
{
    if (nrv::closingFlag)
        return;
    const int index = tab < 0 ? m_tabs->currentIndex() : tab;
    DocEditor* editor = editorAt(index);
    if (!editor)
        return;
    const Document* document = m_documents->tabs().documentAt(index);
    if (!document || !document->hasFile()) { // never saved: nothing about its file to tell
        editor->setFocus();
        return;
    }
    QWidget* sheet = m_tabs->widget(index);
    // The tab's comparison bar is found through a property of the sheet; a sheet without it gives
    // null and nothing is hidden.
    if (QWidget* compare = sheet->property("compareBar").value<QWidget*>())
        compare->hide();
    const QString shortcut = m_actions.shortcut(cmd::miglobal3).toString(QKeySequence::PortableText).toUpper();
    // The current shortcut of the command follows the text in brackets, written in capitals.
    const QString paintText = QStringLiteral("     ") + text + QStringLiteral(" [") + shortcut + QLatin1Char(']');
    TopMessageBar* bar = topMessage(index);
    if (!bar) {
        // The sheet owns the bar, so it goes away with its tab.
        bar = new TopMessageBar(sheet);
        if (auto* lay = qobject_cast<QVBoxLayout*>(sheet->layout()))
            lay->insertWidget(0, bar);
        QColor closeColor(QLatin1Char('#') + settingStr(Setting::ProgramFontColorHighlighted, QStringLiteral("BF0000")));
        bar->setCloseColor(closeColor.isValid() ? closeColor : QColor(0xBF, 0, 0));
        // Holding the bare pointer is sound here because the bar is also the sender: the
        // connection ends when it is destroyed.
        connect(bar, &TopMessageBar::barClicked, this, [this, bar](int k) { topMessageClicked(bar, k); });
        connect(bar, &TopMessageBar::closeClicked, this, [this] {
            if (nrv::closingFlag)
                return;
            if (TopMessageBar* b = topMessage(-1))
                b->hide();
        });
    }
    // Set at each message, so a bar made earlier takes over level colours changed since.
    bar->setLevelColors(m_levelColors);
    bar->setMessage(paintText, level, kind);
    bar->show();
}

// Does from a command what a click on the bar does. False means that the current tab shows no bar
// about a file changed outside, and nothing was done.
bool MessageCentre::compareChangedOutside()
{
    TopMessageBar* bar = topMessage(-1);
    if (!bar || bar->isHidden() || bar->kind() != kChangedOutsideKind)
        return false;
    topMessageClicked(bar, kChangedOutsideKind);
    return true;
}

// Kind 4 goes straight to the comparison; 1 to 3 open a menu at the mouse pointer; other kinds do
// nothing beyond storing the kind.
void MessageCentre::topMessageClicked(TopMessageBar* bar, int kind)
{
    if (nrv::closingFlag)
        return;
    // The bar's kind, which the command reads (it stands in the menu below).
    if (QAction* last = m_actions.contains(cmd::mi_backupdirlast) ? m_actions.actionToPlace(cmd::mi_backupdirlast) : nullptr)
        last->setData(kind);
    if (kind == kChangedOutsideKind) {
        // The file changed outside: the click starts merging it with the document by comparison.
        const QString file = m_host.activeDocument().fileName();
        // If the file has vanished meanwhile, nothing is compared and the bar stays.
        if (editorAt(-1) && !file.isEmpty() && QFileInfo::exists(file)) {
            if (m_features.comparison)
                m_features.comparison->compareFileWithDocument(file);
            bar->hide();
            if (QWidget* compare = m_tabs->currentWidget()->property("compareBar").value<QWidget*>())
                compare->hide();
        }
        return;
    }
    if (kind < 1 || kind > 3)
        return;
    // The missing-file menu: its commands belong to the documents part and read the kind.
    QMenu menu(&m_window);
    menu.setObjectName(QStringLiteral("popFileNotFoundBar"));
    // The kind decides which entries appear: 1 offers the deletion, 2 and 3 the comparison, 3 also
    // the change to the backup. An entry without a name is a separator.
    const struct
    {
        std::optional<ActionId> name;
        bool visible;
    } items[] = {
        {cmd::mi_backupdirlast, true},
        {cmd::mi_backupfiledel, kind == 1},
        {cmd::mi_backupcompare, kind == 2 || kind == 3},
        {cmd::mi_backupchangetobackup, kind == 3},
        {cmd::mi_reloadfile, true},
        {std::nullopt, true},
        {cmd::mi_backupfileinfo, true},
    };
    for (const auto& item : items) {
        if (!item.name) {
            menu.addSeparator();
            continue;
        }
        // The condition covers the whole left side: an action is fetched only for an entry that is
        // visible and known to the registry, so commands not registered are left out.
        if (QAction* a = item.visible && m_actions.contains(item.name) ? m_actions.actionToPlace(*item.name) : nullptr)
            menu.addAction(a);
    }
    // The menu lives only for this call. It does not own the actions added to it, so they outlast
    // it.
    if (!menu.isEmpty())
        menu.exec(QCursor::pos());
}

void MessageCentre::hideTopMessage(int flag)
{
    if (nrv::closingFlag || flag == 0)
        return;
    if (TopMessageBar* bar = topMessage(-1))
        bar->hide();
    m_blinkTag = 12; // the next tick of the highlight ends it
    m_statusBar->highlightBox()->hide();
}
