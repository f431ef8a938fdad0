// The main window's shutdown: the close request with its questions and refusals (traced
// "INIT" to "16"), the closing ("17" to "62") and the exit command. The settings file is moved
// aside for the whole shutdown and put back by a refusal or by the last step.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMessageBox>

#include "app/TfrmMain.h"
#include "app/toolbars/FrameWiring.h"
#include "core/messages/FrameText.h"
#include "app/options/SettingsTransfer.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/ProcessFlags.h"
#include "core/TextFormat.h"
#include "core/Trace.h"
#include "app/startup/Translation.h"
#include "core/legacy/IDocuments.h"
#include "app/legacy/IEditorSupport.h"
#include "core/legacy/IFiles.h"
#include "core/legacy/IHtmlTools.h"
#include "core/legacy/IPreview.h"
#include "core/legacy/ISearchOps.h"
#include "core/legacy/IToolWindows.h"
#include "utils/ProgramFolders.h"
#include "platform/Restart.h"
#include "core/TextTables.h"

namespace {
// A confirmation asked even when confirmations are switched off.
bool askForced(const QString& text)
{
    // Only an answer of 1 counts as agreement; any other result is taken as a no by the callers
    // and refuses the close.
    return nrv::messages().ShowM(frame::confirmQuestion(text, 0, QString()), QStringLiteral("confirm")) == 1;
}
} // namespace

// Asks first, tears down second: FormCloseQuery may still refuse, FormClose may not. Once a close
// has been accepted, later close events are accepted at once, so neither step runs a second time.
void TfrmMain::closeEvent(QCloseEvent* e)
{
    if (!m_created) {
        // A window that never ran the start-up (tests) only keeps its log.
        QString error;
        if (!Status2logSave(&error))
            qWarning("events.log: %s", qPrintable(error));
        SetClosing(true);
        QMainWindow::closeEvent(e);
        return;
    }
    if (m_closeAccepted) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        // A refused close also calls off the restart, and the window stays open with
        // m_closeAccepted still false, so the next request asks everything again.
        CancelRestart();
        e->ignore();
        return;
    }
    // Set before FormClose, which can show a message box; a close event arriving meanwhile must
    // not start the teardown again.
    m_closeAccepted = true;
    FormClose();
    e->accept();
}

// Takes back the marks FormCloseQuery leaves on the window: the closing flag, the 1 stored in
// mi_closeall and the status text. It does not touch the settings file, so it has to be paired
// with the move back, as refuseWithCancel does.
void TfrmMain::cancelClose()
{
    SetClosing(false);
    if (QAction* all = Action(QStringLiteral("mi_closeall")))
        all->setData(0);
    ShowInfoSimple(3, QString());
    nrv::documents().SetPageVisible(false);
}

// Runs the checks in order and returns false at the first refusal. On true the settings file is
// still moved aside; FormClose must follow, because only its last steps put the file back.
bool TfrmMain::FormCloseQuery()
{
    TraceShutdown(QStringLiteral("INIT"));
    const QString prog = ProgramFolders::programDir();
    SettingsLifecycle::moveAside(prog);
    TraceShutdown(QStringLiteral("0-0-0"));
    // Every refusal puts the settings file back under its own name.
    const auto refuse = [&] {
        SettingsLifecycle::moveBack(prog);
        return false;
    };
    // For refusals after SetClosing(true). The earlier ones use plain refuse, since there is no
    // closing flag or status text to take back yet.
    const auto refuseWithCancel = [&] {
        cancelClose();
        return refuse();
    };

    QStringList connections = nrv::files().openConnections();
    if (!connections.isEmpty()) {
        if (nrv::messages().ShowM(fillS(LangMes(4), {crlf()}), QStringLiteral("confirm")) != 1)
            return refuse();
        // Bounded: a connection that keeps failing ends the loop with a refusal.
        for (int guard = 0; !connections.isEmpty() && guard < 1000; ++guard) {
            // Works on the first connection and reads the list again after closing it, so the loop
            // ends when the list comes back empty. Files reported by remoteCheckFiles or a failed
            // close stop it at that connection, leaving the earlier ones closed.
            const QString name = connections.first();
            const QString copies = nrv::files().remoteCheckFiles(name);
            if (!copies.isEmpty()) {
                nrv::messages().ShowM(fillS(LangMes(16), {name, crlf() + copies}), QStringLiteral("info"));
                return refuse();
            }
            if (!nrv::files().remoteCreateCloseConnection(name))
                return refuse();
            connections = nrv::files().openConnections();
        }
        // The connections are closed; the next close request goes the normal way.
        return refuse();
    }
    if (const int running = nrv::files().remoteOperationsCount(); running != 0) {
        nrv::messages().ShowM(fillS(LangMes(156), {QString::number(running), crlf()}), QStringLiteral("info"));
        return refuse();
    }
    if (nrv::translateMode && Form(QStringLiteral("frmtranslate"))) {
        TraceShutdown(QStringLiteral("0-0-1translate form felszabadítása"));
        Translation::sessionGrids() = TranslationGrids();
    }

    TraceShutdown(QStringLiteral("0-a"));
    nrv::documents().SaveLoadBackupFilesIndex(true);
    // From here on a refusal must go through refuseWithCancel, or the window would stay open with
    // its closing flag set.
    SetClosing(true);
    ShowInfoSimple(3, LangEgy(0));
    // Errors of this attempt gather in the local settingsErrors and reach m_failedSaves only when
    // every check has passed, so a refused attempt leaves no old errors behind for the next one.
    m_failedSaves.clear();
    QStringList settingsErrors;
    SettingsLifecycle* life = SettingsLifecycle::instance();
    TraceShutdown(QStringLiteral("0-b"));
    nrv::files().SaveSpace_Simple(2, 0, 0);
    TraceShutdown(QStringLiteral("0-b-1"));
    // Tool bars and palette are stored as they were before full screen.
    m_look->OnClose();
    nrv::SetOpt(5, 0);
    TraceShutdown(QStringLiteral("0-c"));
    // First of two saves; FormClose calls save(2) after the documents are closed. Without a
    // SettingsLifecycle instance both are skipped.
    if (life)
        settingsErrors += life->save(1);
    TraceShutdown(QStringLiteral("0-d"));
    nrv::files().SaveSpace_Simple(3, 1, 0);
    TraceShutdown(QStringLiteral("0-e"));
    nrv::htmlTools().CssTempTorol(1);
    TraceShutdown(QStringLiteral("0-f"));
    QString logError;
    // A log that cannot be written does not stop the close; it becomes one " - path : error" line
    // in the list shown at the end.
    if (!Status2logSave(&logError))
        settingsErrors.append(QStringLiteral(" - ") + ProgramFolders::dataPath(QStringLiteral("Data/events.log")) + QStringLiteral(" : ")
                              + logError);
    TraceShutdown(QStringLiteral("0-g"));
    nrv::documents().DeleteAFile(ProgramFolders::dataPath(QStringLiteral("Data/tetris.html")));
    TraceShutdown(QStringLiteral("1"));

    // There is no question here: a busy style manager is named, brought forward and the close
    // refused.
    if (nrv::htmlTools().styleManagerBusy()) {
        nrv::messages().ShowM(LangMes(139) + crlf() + QLatin1Char('"') + nrv::htmlTools().styleManagerCaption() + QLatin1Char('"'),
              QStringLiteral("info"));
        nrv::htmlTools().showStyleManager();
        return refuseWithCancel();
    }
    TraceShutdown(QStringLiteral("2"));
    if (nrv::toolWindows().userCommandsRunning()) {
        // The closing flag is down while the question is open and goes up again only after a yes,
        // once the commands have been told to stop. The search check below follows the same
        // pattern.
        SetClosing(false);
        if (!askForced(fillS(LangMes(151), {crlf() + crlf()})))
            return refuseWithCancel();
        nrv::toolWindows().stopUserCommands();
        SetClosing(true);
    }
    TraceShutdown(QStringLiteral("3-7"));
    if (nrv::searchOps().IsSearchRunning(-1)) {
        SetClosing(false);
        QAction* searched = Action(QStringLiteral("mi_showsearched"));
        // The tool tip of mi_showsearched names the search in the question; if the action is
        // missing, only a pair of empty quotes appears.
        const QString what = QLatin1Char('"') + (searched ? searched->toolTip() : QString()) + QLatin1Char('"');
        if (!askForced(fillS(LangMes(116), {crlf() + what + crlf() + crlf()})))
            return refuseWithCancel();
        nrv::searchOps().stopSearches();
        SetClosing(true);
    }
    nrv::searchOps().CloseSearchTabs(true);
    TraceShutdown(QStringLiteral("8"));
    nrv::files().FreeFileManagers();
    TraceShutdown(QStringLiteral("9"));
    nrv::htmlTools().hideStyleManagerPage();
    TraceShutdown(QStringLiteral("10"));
    nrv::htmlTools().hideCommandOutputPage();
    TraceShutdown(QStringLiteral("11"));
    nrv::documents().DeleteBrowserRunTempFile();
    TraceShutdown(QStringLiteral("12"));
    if (nrv::htmlTools().tableModified()) {
        ShowInfoSimple(3, LangWords(9) + QStringLiteral("..."));
        nrv::htmlTools().showTableEditor();
        nrv::htmlTools().clearTableModified();
        const QString file = nrv::htmlTools().tableFileName();
        // A table without a file name gets the general question, one with a name gets its path on
        // a new line of the question.
        const QString q = file.isEmpty() ? LangMes(39) : fillS(LangMes(40), {crlf() + file});
        const int answer = nrv::messages().ShowM(q, QStringLiteral("confirm2"));
        // 6 saves the table and 7 goes on without saving; every other answer refuses the close.
        if (answer != 6 && answer != 7)
            return refuseWithCancel();
        if (answer == 6)
            nrv::htmlTools().saveTable();
    }
    TraceShutdown(QStringLiteral("15"));
    // Marks the coming save as part of closing everything. The 1 stays for FormClose when the
    // close goes on, and cancelClose sets it back to 0.
    if (QAction* all = Action(QStringLiteral("mi_closeall")))
        all->setData(1);
    // The last step that can refuse. Its result is also written to the closing flag, so the two
    // cannot disagree.
    const bool go = nrv::documents().OnlySaveFile(true, -1);
    SetClosing(go);
    if (!go)
        return refuseWithCancel();
    TraceShutdown(QStringLiteral("16"));
    m_failedSaves = settingsErrors;
    return true;
}

// Runs only after FormCloseQuery returned true and cannot refuse. Failures do not interrupt it:
// they are added to m_failedSaves and reported together once the last save is done.
void TfrmMain::FormClose()
{
    // Labels are read as UTF-8 because some of them contain accented letters.
    const auto trace = [](const char* label) { TraceShutdown(QString::fromUtf8(label)); };
    trace("17");
    nrv::editorSupport().LoadLangDefinitions(1);
    trace("17 - SetLength");
    trace("17 - TMP");
    nrv::files().deleteAll(ProgramFolders::dataPath(QStringLiteral("Data/tmpfiles.lst")));
    trace("17 - TMP kész.");
    nrv::editorSupport().freeEmmet();
    trace("17-1");
    trace("17-2");
    // Keep this before freeComparePages, so the workers are told to stop before the compare pages
    // are freed.
    nrv::documents().stopCompareWorkers();
    trace("17-3");
    nrv::documents().freeComparePages();
    trace("17-4");
    trace("18-1");
    trace("18-2");
    nrv::files().disconnectAll();
    trace("19");
    if (isFullScreen())
        showNormal();
    trace("20");
    nrv::documents().mi_closeallExecute();
    trace("21");
    ShowInfoSimple(3, LangEgy(0));
    trace("22");
    if (QWidget* ruler = Form(QStringLiteral("frmruler")))
        ruler->close();
    trace("23-24");
    if (Form(QStringLiteral("frmhelp")))
        nrv::preview().writeHelpAddresses();
    trace("25");
    SettingsLifecycle* life = SettingsLifecycle::instance();
    // Developers edit the templates by hand; their files are not overwritten.
    if (!nrv::developerMode && life)
        m_failedSaves += life->saveTemplates();
    trace("26-27");
    // Comes after the documents and the ruler are closed, so settings changed by closing them can
    // still be saved.
    if (life)
        m_failedSaves += life->save(2);
    trace("28");
    const QString notesError = nrv::toolWindows().SaveNotesFile();
    trace("29");
    if (!notesError.isEmpty())
        m_failedSaves.append(QStringLiteral(" - ") + notesError + QStringLiteral(" (") + nrv::toolWindows().notesFileName()
                             + QLatin1Char(')'));
    trace("30");
    trace("31");
    trace("32");
    if (!m_failedSaves.isEmpty()) {
        // Each failure goes to the warning output regardless of settings; the message box with the
        // joined list depends on OKI(6).
        for (const QString& f : std::as_const(m_failedSaves))
            qWarning("%s", qPrintable(f));
        if (OKI(6) == 1)
            nrv::messages().ShowM(fillS(LangEgy(55), {crlf() + m_failedSaves.join(crlf()) + crlf(), crlf() + crlf()}), QStringLiteral("info"));
    }
    trace("33");
    trace("34 - tvlc ürítése");
    trace("35");
    trace("36");
    trace("37");
    setAcceptDrops(false);
    trace("38");
    trace("39");
    trace("40");
    nrv::documents().freeDiffEngine();
    trace("41");
    trace("42");
    trace("60");
    nrv::searchOps().freeRunProcesses();
    trace("61");
    nrv::searchOps().freeGroupOperations();
    trace("62");
    // Ends the move begun in FormCloseQuery. It has to stay behind both settings saves, which run
    // while the file is aside.
    SettingsLifecycle::moveBack(ProgramFolders::programDir());
    if (nrv::preview().freeEmbeddedBrowser())
        trace("chrome browser felszabadítás");
    trace("FormClose végén");
}

// Each use closes at most one window. With the ruler and the help open, the first exit closes the
// ruler, the second the help, and only the third reaches close() and with it closeEvent.
void TfrmMain::mi_exitExecute()
{
    // The topmost tool window goes first: browser, colour picker, ruler, help.
    for (const char* name : {"frmbrowser", "frmszinlopas", "frmruler", "frmhelp"})
        if (QWidget* w = Form(QString::fromLatin1(name)); w && w->isVisible()) {
            w->close();
            return;
        }
    close();
}
