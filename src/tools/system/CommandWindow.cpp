/*
 * Runs typed commands in a dock panel and shows their output. Enter in either box reaches
 * runCommand, which updates both histories, writes a header and then starts the command in a
 * terminal or through the panel's own QProcess. In the second case readOutput adds the text as it
 * arrives, and the command box stays disabled until the process finishes or fails to start. The
 * widgets are created in makeContents, so the public methods call contents() before they touch
 * them.
 */
#include "tools/system/CommandWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/settings/Settings.h"
#include "platform/DesktopLauncher.h"
#include "tools/system/SystemTools.h"
#include "utils/LegacyCodePage.h"
#include "utils/TextPlaces.h"

namespace {
QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Replaces the list without sending change signals. The index is cleared before the text is set,
// so the edit field shows `text` whether or not it is in the list.
void setItems(QComboBox* box, const QStringList& list, const QString& text)
{
    box->blockSignals(true);
    box->clear();
    box->addItems(list);
    box->setCurrentIndex(-1);
    box->setEditText(text);
    box->blockSignals(false);
}
} // namespace

CommandWindow::CommandWindow(QWidget* parent) : LazyDockWidget(QStringLiteral("Parancs futtatása"), parent)
{
    setObjectName(QStringLiteral("tool_cmd"));
}

// Creates the process once and reuses it, so its signals are connected a single time. Merged
// channels make error output arrive through readOutput too, in the order it was written. The
// handlers use m_command, so the contents must exist before a start.
QProcess& CommandWindow::process()
{
    if (m_process)
        return *m_process;
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &CommandWindow::readOutput);
    connect(m_process, &QProcess::finished, this, [this](int, QProcess::ExitStatus status) {
        // Takes what is still buffered, so the last output appears before a crash message and
        // before commandFinished.
        readOutput();
        if (status == QProcess::CrashExit)
            append(QLatin1Char('[') + m_process->errorString() + QLatin1Char(']'));
        m_command->setEnabled(true);
        m_command->setFocus();
        emit commandFinished();
    });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // QProcess does not emit finished when a program fails to start, so this case has to
        // enable the box and report the end itself. A crash is followed by finished and is handled
        // there.
        if (error != QProcess::FailedToStart)
            return;
        append(QLatin1Char('[') + m_process->errorString() + QLatin1Char(']'));
        m_command->setEnabled(true);
        emit commandFinished();
    });
    return *m_process;
}

QWidget* CommandWindow::makeContents()
{
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    m_command = new QComboBox(body);
    m_command->setObjectName(QStringLiteral("lst_cmd1"));
    m_command->setEditable(true);
    m_command->setInsertPolicy(QComboBox::NoInsert);
    m_command->setToolTip(QStringLiteral("Parancs végrehajtása: ENTER"));
    m_folder = new QComboBox(body);
    m_folder->setObjectName(QStringLiteral("lst_cmd2"));
    m_folder->setEditable(true);
    m_folder->setInsertPolicy(QComboBox::NoInsert);
    m_folder->setToolTip(QStringLiteral("Munkakönyvtár (indítás helye)"));
    m_folderBar = new QToolBar(body);
    m_folderBar->setObjectName(QStringLiteral("tbcmd2"));
    m_folderBar->setIconSize(QSize(16, 16));
    m_optionsBar = new QToolBar(body);
    m_optionsBar->setObjectName(QStringLiteral("tbcmd3"));
    m_optionsBar->setIconSize(QSize(16, 16));
    m_optionsButton = new QToolButton(m_optionsBar);
    m_optionsButton->setIcon(QIcon::fromTheme(QStringLiteral("preferences-system")));
    m_optionsButton->setPopupMode(QToolButton::InstantPopup);
    m_optionsBar->addWidget(m_optionsButton);
    top->addWidget(m_command, 3);
    top->addWidget(m_folder, 1);
    top->addWidget(m_folderBar);
    top->addWidget(m_optionsBar);
    layout->addLayout(top);
    m_output = new QPlainTextEdit(body);
    m_output->setObjectName(QStringLiteral("memocmd"));
    m_output->setReadOnly(true);
    m_output->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_output, 1);
    setWidget(body);
    m_command->installEventFilter(this);
    m_folder->installEventFilter(this);
    return body;
}

bool CommandWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_command || watched == m_folder) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is consumed even when runCommand refuses, for instance on an empty command.
            runCommand();
            return true;
        }
    }
    return LazyDockWidget::eventFilter(watched, event);
}

// Returns false for an empty command, while another is running, or when no argument list results.
// The running check matters because only the command box is disabled during a run, and Enter in
// the folder box still gets here.
bool CommandWindow::runCommand()
{
    contents();
    const QString command = m_command->currentText().trimmed();
    if (command.isEmpty() || isRunning())
        return false;
    QString folder = m_folder->currentText().trimmed();
    if (folder.isEmpty()) {
        // Where the program keeps its data, as the first run's folder.
        folder = QDir::toNativeSeparators(ProgramFolders::dataDir());
        m_folder->setEditText(folder);
    }
    QString prefix = nrv::settings().text(Setting::CMDLineCommandPrefix);
    if (prefix.trimmed().isEmpty())
        prefix = QStringLiteral("/bin/sh -c");
    const QStringList argv = systemtools::consoleCommand(prefix, command);
    // Both histories and the header are updated before the argument list is checked, so a command
    // that cannot be started remains in the list for correction.
    QStringList commands = items(m_command);
    systemtools::addToHistory(commands, command);
    setItems(m_command, commands, command);
    QStringList folders = items(m_folder);
    systemtools::addToHistory(folders, folder);
    setItems(m_folder, folders, folder);
    append(systemtools::commandHeader(folder, command));
    if (argv.isEmpty())
        return false;
    // The terminal is started detached: its output does not come back here, commandFinished is not
    // emitted, and the command box stays enabled. Failures are written to the panel in brackets.
    if (m_showWindow) {
        // A window of its own: the terminal shows what the command prints.
        const QString terminal = systemtools::terminalProgram();
        if (terminal.isEmpty())
            append(QStringLiteral("[") + fillPlaces(nrv::texts().message(185), {QStringLiteral(" ")}) + QStringLiteral("]"));
        else if (!nrv::launcher().startDetached(terminal, systemtools::terminalRunArguments(terminal, argv), folder))
            append(QStringLiteral("[") + nrv::texts().message(2) + QStringLiteral("]"));
        return true;
    }
    // A fresh decoder for each run, so an incomplete character left by the previous command does
    // not spoil the start of this one.
    m_decoder = QStringDecoder(QStringDecoder::Utf8);
    process().setWorkingDirectory(folder);
    // Disabled before the start, because the failure handler enables the box again; the other
    // order could leave it locked after a failed start.
    m_command->setEnabled(false);
    process().start(argv.first(), argv.mid(1));
    return true;
}

void CommandWindow::readOutput()
{
    const QByteArray bytes = m_process->readAllStandardOutput();
    if (bytes.isEmpty())
        return;
    // The console speaks UTF-8; with the legacy option on, bytes that are not UTF-8 are read in
    // the legacy code page instead.
    QString text = m_decoder.decode(bytes);
    // The decoder keeps a character that is split between two reads. Once it reports an error, the
    // whole chunk is read again in the legacy code page, and a new decoder clears the error for
    // the next chunk.
    if (m_legacy && m_decoder.hasError()) {
        text = LegacyCodePage::toUnicode(bytes);
        m_decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A separate cursor on the document inserts at the end without moving the user's own cursor or
    // selection.
    QTextCursor c(m_output->document());
    c.movePosition(QTextCursor::End);
    c.insertText(text);
    m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
}

void CommandWindow::append(const QString& text)
{
    QTextCursor c(m_output->document());
    c.movePosition(QTextCursor::End);
    // Output may stop in the middle of a line; after "abc" without a line break, the message
    // starts on a line of its own.
    if (!m_output->document()->isEmpty() && !m_output->toPlainText().endsWith(QLatin1Char('\n')))
        c.insertText(QStringLiteral("\n"));
    c.insertText(text + QLatin1Char('\n'));
    m_output->verticalScrollBar()->setValue(m_output->verticalScrollBar()->maximum());
}

void CommandWindow::setWorkingFolder(const QString& folder)
{
    contents();
    QStringList folders = items(m_folder);
    systemtools::moveToTop(folders, folder);
    setItems(m_folder, folders, folder);
    // setItems leaves no entry selected, so the first one is selected here.
    m_folder->setCurrentIndex(0);
}

void CommandWindow::clearOutput()
{
    contents();
    m_output->clear();
    m_command->setFocus();
}
