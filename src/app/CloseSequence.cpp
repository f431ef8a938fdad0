// The main window's shutdown: the close request with its questions and refusals (traced
// "INIT" to "16"), the closing ("17" to "62") and the exit command. The settings file is moved
// aside for the whole shutdown and put back by a refusal or by the last step.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include "app/CloseSequence.h"
#include "tools/ExternalProgramsFeature.h"
#include "tools/userprograms/UserCommandRunner.h"
#include "tools/notes/Notes.h"
#include "app/MainWindow.h"
#include "app/StartupSequence.h"
#include "app/SecondaryWindows.h"
#include "app/frame/MessageCentre.h"
#include "app/MainWindowCapabilities.h"
#include "app/BackupWiring.h"
#include "app/toolbars/FrameWiring.h"
#include "files/FileManagerFeature.h"
#include "html/table/TableEditorFeature.h"
#include "core/commands/CommandIds.h"
#include "core/messages/MessageTexts.h"
#include "app/options/SettingsTransfer.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/startup/TerminationCloser.h"
#include "files/workspace/Workspaces.h"
#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/capabilities/RemoteSites.h"
#include "core/TextFormat.h"
#include "core/Trace.h"
#include "documents/compare/ComparisonCommands.h"
#include "tools/translation/Translation.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/filesystem/BackgroundDeletion.h"
#include "documents/save/ClosingLogic.h"
#include "core/operations/Operations.h"
#include "editor/lang/LangDefinitions.h"
#include "core/ProgramFolders.h"
#include "platform/Restart.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"

namespace {
// A confirmation asked even when confirmations are switched off.
bool askForced(const QString& text)
{
    return nrv::messages().ask(frame::confirmQuestion(text, 0, QString()), Question::YesNo) == Answer::Yes;
}
} // namespace

void CloseSequence::setClosing(bool on)
{
    nrv::closingFlag = on;
    // Names handed over during a close that was refused open once the refusal is through.
    if (!on)
        m_window.startup().openQueuedAfterRefusal();
}

void CloseSequence::cancelClose()
{
    setClosing(false);
    m_window.messageCentre().showOnPanel(3, QString());
    if (m_window.documents())
        m_window.documents()->tabs().updateVisibility();
}

bool CloseSequence::confirmClose()
{
    traceShutdown(QStringLiteral("INIT"));
    const QString prog = ProgramFolders::programDir();
    // A background settings write still under way would land beside the file moved aside.
    if (SettingsLifecycle* life = m_window.storedSettings())
        life->settleBackgroundWrites();
    SettingsLifecycle::moveAside(prog);
    traceShutdown(QStringLiteral("0-0-0"));
    // Every refusal puts the settings file back under its own name.
    const auto refuse = [&] {
        SettingsLifecycle::moveBack(prog);
        return false;
    };
    const auto refuseWithCancel = [&] {
        cancelClose();
        return refuse();
    };

    // Open connections are closed one by one first; once the last one is gone the window closes
    // again, through the normal path. A connection with modified working copies or a running
    // command stays, and so does the program. A termination asks nothing and keeps nothing
    // open: the close goes on (working copies stay on disk as they are), and the connections
    // end with their workers when the program does.
    if (RemoteSites* sites = nrv::remoteSites(); sites && sites->connectionCount() > 0 && !TerminationCloser::requested()) {
        if (nrv::messages().ask(fillPlaces(nrv::texts().message(4), crlf()), Question::YesNo) != Answer::Yes)
            return refuse();
        while (sites->connectionCount() > 0)
            if (!sites->closeFirstConnection())
                return refuse();
        QTimer::singleShot(0, &m_window, [window = &m_window] { window->close(); });
        return refuse();
    }
    // Working copies whose upload failed are offered another try; a termination keeps them.
    if (RemoteSites* sites = nrv::remoteSites(); sites && !TerminationCloser::requested() && !sites->allowsClosing())
        return refuse();

    // Work still running (searches, transfers, user commands) is stopped only when the user
    // agrees; a refusal comes before anything is saved. Work that loses nothing when stopped
    // (a file being read) just stops.
    if (const QList<Operations::Entry> running = nrv::operations().running(); !running.isEmpty()) {
        QStringList captions;
        for (const Operations::Entry& op : running)
            if (op.askBeforeStop)
                captions.append(QLatin1Char('"') + op.caption + QLatin1Char('"'));
        // A termination stops the work without asking, also when it came while the question was open.
        const auto agreed = [&] {
            return TerminationCloser::requested()
                || askForced(fillPlaces(nrv::texts().message(116), {crlf() + captions.join(crlf()) + crlf() + crlf()}))
                || TerminationCloser::requested();
        };
        if (!captions.isEmpty() && !agreed())
            return refuse();
        nrv::operations().requestStopAll();
    }
    // User commands running with their output followed are stopped only when the user agrees,
    // asked even with the confirmations switched off; a termination stops them without asking.
    if (ExternalProgramsFeature* programs = m_window.features().externalPrograms;
        programs && programs->runner() && programs->runner()->runningCount() > 0) {
        if (!TerminationCloser::requested() && !askForced(fillPlaces(nrv::texts().message(151), crlf() + crlf())))
            return refuseWithCancel();
        programs->runner()->stopAll();
    }
    if (nrv::translateMode && m_window.secondaryWindows().tableWindow(QStringLiteral("frmtranslate"))) {
        traceShutdown(QStringLiteral("0-0-1translate form felszabadítása"));
        Translation::sessionGrids() = TranslationGrids();
    }

    traceShutdown(QStringLiteral("0-a"));
    setClosing(true);
    if (m_window.features().fileManager)
        m_window.features().fileManager->stop(); // a running listing ends at its next entry
    m_window.messageCentre().showOnPanel(3, nrv::texts().general(0));
    m_failedSaves.clear();
    QStringList settingsErrors;
    SettingsLifecycle* life = m_window.storedSettings();
    traceShutdown(QStringLiteral("0-b"));
    // The workspace's first pass: the active document, while every tab still exists.
    if (Workspaces* workspaces = m_window.features().workspaces)
        workspaces->saveBeforeClose();
    traceShutdown(QStringLiteral("0-b-1"));
    // Tool bars and palette are stored as they were before full screen.
    m_window.frameWiring()->prepareClose();
    if (life && life->running()) {
        SettingsTransfer transfer(life->grid(), &m_window.secondaryWindows().windows());
        transfer.transferSettings(5, 0);
    }
    traceShutdown(QStringLiteral("0-c"));
    if (life)
        settingsErrors += life->save(1);
    // Its second pass, once the windows handed in their state: everything else.
    if (Workspaces* workspaces = m_window.features().workspaces)
        workspaces->completeAtClose();
    traceShutdown(QStringLiteral("0-d"));
    traceShutdown(QStringLiteral("0-e"));
    traceShutdown(QStringLiteral("0-f"));
    QString logError;
    if (!m_window.messageCentre().saveEventLog(&logError))
        settingsErrors.append(QStringLiteral(" - ") + ProgramFolders::dataPath(QStringLiteral("Data/events.log")) + QStringLiteral(" : ")
                              + logError);
    traceShutdown(QStringLiteral("0-g"));
    deleteInBackground(ProgramFolders::dataPath(QStringLiteral("Data/tetris.html")), false);
    traceShutdown(QStringLiteral("1"));

    traceShutdown(QStringLiteral("2"));
    traceShutdown(QStringLiteral("3-7"));
    traceShutdown(QStringLiteral("8"));
    traceShutdown(QStringLiteral("9"));
    traceShutdown(QStringLiteral("10"));
    traceShutdown(QStringLiteral("11"));
    traceShutdown(QStringLiteral("12"));
    if (m_window.features().tableEditor && !m_window.features().tableEditor->allowsClosing())
        return refuseWithCancel();
    traceShutdown(QStringLiteral("15"));
    const bool go =
        !m_window.documents() || ClosingLogic(m_window.documents()->documents(), m_window.documents()->dialogs()).askToSave(true);
    setClosing(go);
    if (!go)
        return refuseWithCancel();
    traceShutdown(QStringLiteral("16"));
    m_failedSaves = settingsErrors;
    return true;
}

void CloseSequence::finishClose()
{
    const auto trace = [](const char* label) { traceShutdown(QString::fromUtf8(label)); };
    trace("17");
    m_window.features().langDefinitions->loadLanguageDefinitions(1);
    trace("17 - SetLength");
    trace("17 - TMP");
    m_window.temporaryFiles().deleteAll();
    trace("17 - TMP kész.");
    trace("17-1");
    trace("17-2");
    // Every comparison stops; its pages go.
    if (m_window.features().comparison)
        m_window.features().comparison->shutdown();
    // No more backup copies; the backup index is saved.
    if (m_window.features().backups)
        m_window.features().backups->shutdown();
    trace("17-3");
    trace("17-4");
    trace("18-1");
    {
        // The dictionaries go; the line they replaced comes back.
        InfoOptions line;
        line.refocus = true;
        const QString before = nrv::messages().showInfo(nrv::texts().general(8), MessageLevel::Plain, line);
        m_window.capabilities().spellService().release();
        nrv::messages().showInfo(before, MessageLevel::Plain, line);
    }
    trace("18-2");
    trace("19");
    if (m_window.isFullScreen())
        m_window.showNormal();
    trace("20");
    // The close asked already: every document goes, its history row and lock handled as one by one.
    if (m_window.documents())
        ClosingLogic(m_window.documents()->documents(), m_window.documents()->dialogs()).closeAll(false, false);
    trace("21");
    m_window.messageCentre().showOnPanel(3, nrv::texts().general(0));
    trace("22");
    if (QWidget* ruler = m_window.secondaryWindows().tableWindow(QStringLiteral("frmruler")))
        ruler->close();
    trace("23-24");
    trace("25");
    SettingsLifecycle* life = m_window.storedSettings();
    // Developers edit the templates by hand; their files are not overwritten.
    if (!nrv::developerMode && life)
        m_failedSaves += life->saveTemplates();
    trace("26-27");
    if (life)
        m_failedSaves += life->save(2);
    trace("28");
    // The notes are written; notes never shown cannot have changed, and their file stays as it
    // is. A failure goes to the list below, the notes into a copy it names.
    const QString notesFailure = m_window.features().notes ? m_window.features().notes->saveAtClose() : QString();
    trace("29");
    if (!notesFailure.isEmpty())
        m_failedSaves += notesFailure;
    trace("30");
    trace("31");
    trace("32");
    if (!m_failedSaves.isEmpty()) {
        for (const QString& f : std::as_const(m_failedSaves))
            qWarning("%s", qPrintable(f));
        if (nrv::settings().integer(Setting::ProgramAlert) == 1)
            nrv::messages().showBox(fillPlaces(nrv::texts().general(55), {crlf() + m_failedSaves.join(crlf()) + crlf(), crlf() + crlf()}));
    }
    trace("33");
    trace("34 - tvlc ürítése");
    trace("35");
    trace("36");
    trace("37");
    m_window.setAcceptDrops(false);
    trace("38");
    trace("39");
    trace("40");
    trace("41");
    trace("42");
    trace("60");
    trace("61");
    trace("62");
    SettingsLifecycle::moveBack(ProgramFolders::programDir());
    trace("FormClose végén");
}

void CloseSequence::exitProgram()
{
    // The topmost tool window goes first: browser, colour picker, ruler, help.
    for (const char* name : {"frmbrowser", "frmszinlopas", "frmruler", "frmhelp", "frmgroupoperations"})
        if (QWidget* w = m_window.secondaryWindows().tableWindow(QString::fromLatin1(name)); w && w->isVisible()) {
            w->close();
            return;
        }
    m_window.close();
}
