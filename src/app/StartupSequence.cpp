// The main window's creation (traced steps "1-0" to "1-50") and its first showing ("2-1" to
// "2-21"), the hand-over of names from a second start, and the developer and translation modes.
#include <QAction>
#include <QToolBar>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QClipboard>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include <exception>

#include "app/StartupSequence.h"
#include "documents/backup/BackupService.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/spaces/WorkspaceStore.h"
#include "editor/highlight/HighlighterList.h"
#include "html/tagdialogs/TagReEdit.h"
#include "preview/TestProgramList.h"
#include "preview/help/HelpWindow.h"
#include "documents/completion/CompletionFeature.h"
#include "editor/completion/CompletionCommand.h"
#include "app/ShortcutQueries.h"
#include "core/ProgramName.h"
#include "app/MainWindow.h"
#include "documents/window/WindowDocuments.h"
#include "app/EditorEventWiring.h"
#include "app/CloseSequence.h"
#include "app/SecondaryWindows.h"
#include "app/frame/SettingFallbacks.h"
#include "app/frame/MessageCentre.h"
#include "app/frame/DeveloperPanel.h"
#include "app/BackupWiring.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "app/FeatureSet.h"
#include "tools/notes/Notes.h"
#include "core/LoadedFiles.h"
#include "documents/reopen/ReopenMenus.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/ToolPalette.h"
#include "app/MainWindowCapabilities.h"
#include "app/frame/PanelStatusBar.h"
#include "core/commands/CommandIds.h"
#include "core/settings/SettingsGrid.h"
#include "app/settings/SettingsLifecycle.h"
#include "tools/userprograms/BuiltinUserCommands.h"
#include "app/settings/WindowSettingsSources.h"
#include "core/ProcessFlags.h"
#include "app/startup/StartMode.h"
#include "files/workspace/Workspaces.h"
#include "core/TextFormat.h"
#include "core/widgets/WindowPlacement.h"
#include "core/Trace.h"
#include "tools/translation/Translation.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/view/DocumentTabs.h"
#include "tools/userprograms/UserCommandTable.h"
#include "core/PendingDeletions.h"
#include "files/download/ProgramUpdates.h"
#include "core/jobs/FileJobRunner.h"
#include "files/jobs/FileJobWork.h"
#include "editor/highlight/HighlighterStore.h"
#include "html/outline/OutlineFeature.h"
#include "html/table/TableEditorFeature.h"
#include "textops/useroperations/UserOperationsFeature.h"
#include "files/FileManagerFeature.h"
#include "files/manager/FileManagerPane.h"
#include "editor/lang/LangDefinitions.h"
#include "core/ProgramFolders.h"
#include "core/routines/DesktopActions.h"
#include "core/TextTables.h"
#include "preview/PreviewFeature.h"
#include "utils/TextPlaces.h"

namespace {

const QString developerMarker = QStringLiteral("  [FEJLESZTŐI MÓD]");
const QString translateMarker = QStringLiteral("  [FORDÍTÓ MÓD]");

QString shortcutText(const ActionRegistry& actions, ActionId id)
{
    return actions.shortcut(id).toString(QKeySequence::NativeText);
}
} // namespace

StartupSequence::StartupSequence(MainWindow& window) : QObject(&window), m_window(window)
{
    m_baseCaption = nrv::programCaption();
}

StartupSequence::~StartupSequence() = default;

void StartupSequence::openQueuedAfterRefusal()
{
    // Names handed over during a close that was refused open once the refusal is through.
    if (m_startupDone && !m_pendingHandOvers.isEmpty())
        QTimer::singleShot(0, this, [this] { openHandedOverFiles({}); });
}

void StartupSequence::createStep(const char* label, const std::function<void()>& step)
{
    traceStartup(QString::fromUtf8(label));
    // A bad stored value never stops the start: the step is reported and the rest goes on.
    try {
        step();
    } catch (const std::exception& e) {
        m_window.messageCentre().showInfo(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), QString::fromUtf8(label)),
                                          MessageLevel::Warning);
    } catch (...) {
        m_window.messageCentre().showInfo(QStringLiteral("Indítási hiba (%1)").arg(QString::fromUtf8(label)), MessageLevel::Warning);
    }
}

void StartupSequence::initialise()
{
    if (m_created)
        return;
    m_created = true;
    SettingsLifecycle* life = m_window.storedSettings();
    const StoredRecords* rec = nullptr;

    createStep("1-0", [&] {
        m_window.setAcceptDrops(true);
        // Nothing runs on half-built state: every command waits for "2-20", made or not.
        m_window.actionRegistry().holdCommands();
    });
    createStep("1-1", [&] {
        m_window.closeSequence().setClosing(false);
        // Documents come from the first showing; the frame's stand-in tab goes, and its document
        // with it: a document without a tab would stay open, unseen, until the end.
        while (m_window.tabWidget()->count() > 0) {
            const int before = m_window.tabWidget()->count();
            m_window.documents()->tabs().closeTab(0);
            if (m_window.tabWidget()->count() == before)
                delete m_window.tabWidget()->widget(0);
        }
        m_baseCaption = nrv::programCaption();
        m_window.setWindowTitle(m_baseCaption);
        m_window.documents()->tabs().updateVisibility();
    });
    createStep("1-3", [&] {
        const ActionRegistry& actions = m_window.actionRegistry();
        TextTables::instance().extendTips(shortcutText(actions, cmd::mi_usedactions), shortcutText(actions, cmd::mi_searchtag),
                                          shortcutText(actions, cmd::mi_searchinstag));
    });
    createStep("1-4", [&] {
        if (life && !life->running())
            life->start();
        Trace::instance().setDebugFolder(ProgramFolders::dataPath(QStringLiteral("Debug")));
        if (life && life->running())
            life->grid().setClosingFlag(&nrv::closingFlag);
    });
    createStep("1-5", [&] {
        const QString prog = ProgramFolders::programDir();
        setDebugMode(QFileInfo::exists(QDir(prog).filePath(QStringLiteral("teszt.modi"))) || nrv::developerMode, false);
        setTranslateMode(QFileInfo::exists(QDir(prog).filePath(QStringLiteral("translate.modi"))));
        nrv::firstRun = life ? life->firstRun() : !QFileInfo::exists(QDir(prog).filePath(QStringLiteral("config.ini")));
        m_window.temporaryFiles().setListFile(ProgramFolders::dataPath(QStringLiteral("Data/tmpfiles.lst")));
        m_window.temporaryFiles().deleteListed();
    });
    createStep("1-6", [&] {
        const QStringList locks = PendingDeletions(ProgramFolders::dataPath(QStringLiteral("Data/lockfiles.lst"))).deleteListed();
        if (!locks.isEmpty()) {
            m_window.messageCentre().showReport(nrv::texts().general(86) + crlf() + locks.join(crlf()), QString(), MessageLevel::Plain,
                                                {.oneLine = true});
            m_lockFilesLeft = true;
        }
    });
    // Tool-bar handlers and hints come with the bars (FrameWiring); captions and hints from the
    // text tables when the action table is built.
    createStep("1-7", [] {});
    createStep("1-8", [&] {
        QDir::setCurrent(ProgramFolders::dataDir());
        // The preview and run hints name their keys and the temporary file.
        const QString tempFile = nrv::settings().text(Setting::ProgramTempFile);
        m_window.actionRegistry().setHint(
            cmd::mi_test, fillPlaces(nrv::texts().general(39), {QStringLiteral("F9"), QStringLiteral("CTRL+F9"), tempFile}));
        m_window.actionRegistry().setHint(cmd::aFuttat, fillPlaces(nrv::texts().general(40), {QStringLiteral("F5"), tempFile}));
    });
    createStep("1-9", [&] {
        QDir().mkpath(ProgramFolders::dataPath(QStringLiteral("Data")));
        if (life)
            rec = &life->records();
        // The history rows and the reopen list as the settings read them.
        if (rec)
            m_window.windowDocuments().restoreRecords(rec->history, rec->reopen);
        m_leftPage = rec && rec->leftPage ? *rec->leftPage : 0;
        if (rec && rec->leftWidth) {
            const int w = *rec->leftWidth < 50 ? 217 : *rec->leftWidth;
            m_window.messageCentre().setLeftPanelWidth(w);
        }
    });
    // Content-divider rules are read with the stored records, the settings declared, when the
    // settings start ("1-4").
    createStep("1-10", [] {});
    createStep("1-12-5", [&] { emit startupStep(nrv::texts().word(140)); });
    createStep("1-11", [&] {
        emit startupStep(nrv::texts().word(28));
        QList<QRect> areas;
        if (QScreen* primary = QGuiApplication::primaryScreen())
            areas.append(primary->availableGeometry());
        for (QScreen* s : QGuiApplication::screens())
            areas.append(s->availableGeometry());
        // Without stored bounds (the first start) the window takes most of the primary screen.
        const QRect first = WindowPlacement::firstStart(areas.isEmpty() ? QRect(0, 0, 1024, 768) : areas.first());
        WindowBounds b{first.x(), first.y(), first.width(), first.height(), false};
        if (rec && rec->mainWindow)
            b = *rec->mainWindow;
        if (b.width < 100 || b.height < 100) {
            b.width = first.width();
            b.height = first.height();
        }
        // Stored bounds from another screen layout, or written by hand, still fit a screen.
        const QRect fitted = WindowPlacement::fitOnScreen(b.left, b.top, b.width, b.height, areas);
        m_window.setGeometry(fitted);
        // A window as large as the screen, frame and all, is the maximized one.
        if (fitted.width() < b.width || fitted.height() < b.height)
            b.maximized = true;
        if (b.maximized)
            m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
        // The history menu's length as the last run left it.
        if (rec && rec->fileCount && *rec->fileCount > 0)
            nrv::settings().setInteger(Setting::ReopenCount, *rec->fileCount);
    });
    for (const char* l : {
             "1-12",   // setting checks: StartupChecks at "1-4"
             "1-12-1", // tool-bar themes: the skins, FrameWiring::finishCreation at "1-37"
             "1-12-2", // the same
             "1-12-3", // the window's colour: the skin at "1-37"
             "1-12-4", // code templates: read when the settings start ("1-4")
             "1-13",   // locked tool bars: FrameWiring::finishCreation at "1-37"
             "1-13-1", // tab drawing and Alt+digit jumps: FrameWiring::finishCreation at "1-37"
             "1-13-2", // completion words: CompletionFeature; level colours: MessageCentre at "1-37"
         })
        createStep(l, [] {});
    createStep("1-13-3", [&] {
        // Section "Table": the side pages' width, the bottom panel's height, the side page shown.
        if (m_window.features().tableEditor)
            m_window.features().tableEditor->applyStoredSizes(rec && rec->tableHSize ? *rec->tableHSize : 254,
                                                              rec && rec->tableVSize ? *rec->tableVSize : 222,
                                                              rec && rec->tablePage ? *rec->tablePage : 0);
    });
    createStep("1-14", [&] {
        // Section "Editor": the code-template list's width and the lines it shows.
        if (CompletionFeature* completion = m_window.features().completion)
            completion->command().setCodeListSize(rec && rec->patternWidth ? *rec->patternWidth : 250,
                                                  rec && rec->patternHeight ? *rec->patternHeight : 7);
    });
    for (const char* l : {
             "1-14-1", // theme colours: the skin at "1-37"
             "1-14-2", // system colours: the skin at "1-37"
             "1-14-3", // bracket pairs: the editors read setting 91 when typing
         })
        createStep(l, [] {});
    createStep("1-15", [&] {
        // Editor and help switches: each feature reads its settings when built. The offline
        // documentation gets the style sheet of the light or dark look in the background.
        m_window.actionRegistry().setChecked(cmd::mi_specialchars, nrv::settings().flag(Setting::EditorSpecialChars));
        if (FileManagerFeature* files = m_window.features().fileManager) {
            const QString folder = ProgramFolders::dataDir();
            const bool dark = nrv::settings().flag(Setting::ProgramDarkmode);
            files->jobs().run({}, [folder, dark](const FileJobs::StopCheck&) { return FileJobs::chooseOfflineDocsStyle(folder, dark); });
        }
    });
    for (const char* l : {
             "1-16", // completion key and multi-language highlighting: editor and highlighters
             "1-17", // rows of sections "Optimizer" to "Translate": declared at "1-4",
             "1-18", // applied by their features when composed and at "1-45"
             "1-19", // the same
             "1-20", // the same
             "1-21", // the same
             "1-22", // the same
             "1-23", // the reopen menus: ReopenMenus, rebuilt at "2-6"
         })
        createStep(l, [] {});
    createStep("1-24", [&] {
        QVector<QStringList> commands = rec ? rec->userCommands : QVector<QStringList>();
        if (commands.isEmpty())
            for (const QString& r : builtinUserCommands())
                commands.append(r.split(QLatin1Char('|')));
        // A name taken twice keeps its first command.
        UserCommandTable& table = m_window.capabilities().userCommandTable();
        for (QStringList cols : commands) {
            while (cols.size() < UserCommandTable::ColumnCount)
                cols.append(QString());
            table.store(cols, 1, QString());
        }
        m_window.capabilities().userCommandsChanged();
    });
    createStep("1-25", [] {}); // backup folder: BackupService::start; file panel: FileManagerFeature
    createStep("1-26", [] {}); // text-change records: read at "1-4", used by the text operations
    createStep("1-27", [] {}); // line inserts: read at "1-4", the textops area's commands
    createStep("1-28", [] {}); // text-operation sets: read at "1-4", the textops area's commands
    createStep("1-29", [&] {
        m_window.editorEventWiring().loadHighlightStyles(rec ? rec->highlightWords : QVector<QStringList>());
        if (rec)
            m_window.shortcuts().applyStored(rec->actionShortcuts);
    });
    for (const char* l : {
             "1-30",     // recorded operations: UserOperations at "1-45"
             "1-30-1",   // remote sites: the file panel makes them with its remote page
             "1-30-2-3", // remote favourites: the favourite resources read the stored lists
             "1-31-4",   // browser sizes and overview: the preview and outline at "1-45"
             "1-31-5",   // connection profiles: read when the settings start ("1-4")
         })
        createStep(l, [] {});
    createStep("1-32", [&] {
        // The palette page of the last run; page 5 loads the user commands' icons first.
        ToolPalette* palette = m_window.frameWiring() ? m_window.frameWiring()->toolPalette() : nullptr;
        if (!palette)
            return;
        bool ok = false;
        int page = nrv::settings().text(Setting::CompPaletteActivePageIndex).trimmed().toInt(&ok);
        if (!ok)
            return;
        if (page < 0 || page >= ToolPalette::PageCount)
            page = 0;
        palette->showItemPage(palette->pageItem(page));
    });
    createStep("1-33", [] {}); // drops: "1-0"; the clipboard: SystemClipboardWatcher
    createStep("1-34", [] {}); // twin captions: the action table names them once
    createStep("1-35", [&] {
        // The notes file as the settings name it.
        if (Notes* notes = m_window.features().notes)
            notes->readFile();
    });
    createStep("1-36", [] {}); // document history: read when the settings start ("1-4")
    createStep("1-37", [&] {
        // The event log as setting 92 keeps it, now that the settings are read.
        if (settingInt(Setting::ProgramLogging, 1) == 1)
            m_window.messageCentre().eventLog().load(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));
        m_window.actionRegistry().setChecked(cmd::mi_toolcaption, settingInt(Setting::ProgramShowToolCaption, 1) == 1);
        m_window.applyToolCaptions(false);
        m_window.messageCentre().applyLevelColors();
        // Skin, theme colours, tool-bar locks and visibility, Alt+digit jumps; every window is
        // themed on its first showing from here on.
        m_window.frameWiring()->finishCreation();
    });
    for (const char* l : {
             "1-38", // crash report texts: the system has no crash reporter of its own
             "1-39", // web menus, headings and entities: the HTML area builds them
             "1-40", // skinned frame and encoding captions: the skin at "1-37", the action table
             "1-41", // link check tree and completion triggers: their features
             "1-42", // open and save filters: SaveCommands and OpenCommands build them when asked
         })
        createStep(l, [] {});
    createStep("1-43", [] {});   // backup index: BackupService::start, once the window runs
    createStep("1-44", [] {});   // file panel: FileManagerFeature, composed with the window
    createStep("1-44-1", [] {}); // its menu: FileManagerFeature
    createStep("1-44-2", [&] { m_window.features().langDefinitions->loadLanguageDefinitions(0); });
    createStep("1-44-3", [] {}); // grid items: their panels
    createStep("1-45", [&] {
        if (m_window.features().preview)
            m_window.features().preview->applySettings();
        if (m_window.features().outline)
            m_window.features().outline->applySettings();
        if (m_window.features().userOperations)
            m_window.features().userOperations->applySettings();
    });
    createStep("1-46", [] {}); // dynamic strings: CompletionFeature builds the menu
    createStep("1-47", [&] {
        m_settingsSources = std::make_unique<WindowSettingsSources>(
            WindowSettingsSources::Services{.window = m_window,
                                            .features = m_window.features(),
                                            .messages = m_window.messageCentre(),
                                            .shortcuts = m_window.shortcuts(),
                                            .userCommands = m_window.capabilities().userCommandTable(),
                                            .documents = m_window.documents(),
                                            .frame = m_window.frameWiring()},
            m_window.storedSettings());
    });
    createStep("1-48", [] {}); // reference browser: the preview area
    createStep("1-49", [] {}); // plug-in scan: the plug-in runner lists them when it is made
    createStep("1-50", [&] {
        // Translation mode collects the texts of every window made from now on.
        m_window.secondaryWindows().setCollectTranslations(nrv::translateMode);
    });
}

void StartupSequence::windowShown()
{
    if (m_created && !m_shown) {
        m_shown = true;
        firstShow();
    }
}

void StartupSequence::firstShow()
{
    createStep("2-1", [] {}); // the first showing runs once (windowShown)
    emit startupStep(fillPlaces(nrv::texts().message(25), {nrv::texts().word(129)}));
    createStep("2-2", [&] {
        const QString space = m_window.actionRegistry().menuTitle(cmd::menu::mi_space);
        emit startupStep(fillPlaces(nrv::texts().message(25), {QString(space).remove(QLatin1String("...")).remove(QLatin1Char('&'))}));
        m_shiftAtStart = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        if (nrv::settings().integer(Setting::ProgramDarkmode) == 1)
            HighlighterStore::setDarkLook(true);
        if (Workspaces* workspaces = m_window.features().workspaces)
            workspaces->loadAtStart(m_shiftAtStart);
    });
    createStep("2-3", [&] {
        if (!m_commandLine.isEmpty())
            m_window.windowDocuments().openPassedFile(m_commandLine.first(), 0);
    });
    createStep("2-4", [] {}); // clip libraries: filled when the documents are built
    createStep("2-5", [&] {
        const QChar kind =
            StartMode::newDocumentKind(nrv::settings().integer(Setting::ProgramStartMode), m_window.documents()->tabs().count());
        if (!kind.isNull())
            m_window.documents()->opener().openNew(kind);
    });
    createStep("2-6", [this] {
        SettingsLifecycle* life = m_window.storedSettings();
        m_window.capabilities().testPrograms().setPrograms(life ? life->records().testers
                                                                : m_window.capabilities().testPrograms().programs());
        m_window.documents()->reopen().refresh(false);
    });
    createStep("2-7", [&] { emit startupStep(fillPlaces(nrv::texts().message(25), {nrv::texts().word(85)})); });
    createStep("2-8-10", [] {}); // nothing to fill
    createStep("2-11", [this] {
        if (Workspaces* workspaces = m_window.features().workspaces)
            workspaces->fillMenu(false);
    });
    createStep("2-12", [this] { m_window.documents()->tabs().updateVisibility(); });
    createStep("2-13", [this] { m_window.messageCentre().showSidePage(QStringLiteral("tool_left"), m_leftPage, false); });
    createStep("2-14", [] {}); // the active tab: the documents opened above chose it
    createStep("2-15", [this] { m_window.documents()->tabs().refreshActive(); });
    createStep("2-16", [&] { emit startupShown(); });
    createStep("2-17", [&] {
        if (DocEditor* e = m_window.editorAt(-1); e && e->isVisible())
            e->setFocus();
    });
    createStep("2-18", [] {}); // no scratch editor here
    createStep("2-19", [] {}); // completion triggers: CompletionFeature asks per language
    createStep("2-20", [&] { m_window.actionRegistry().releaseCommands(); });
    createStep("2-21", [this] {
        // The file panel shown from the start lists its folder now.
        if (m_window.features().fileManager && m_window.actionRegistry().isChecked(cmd::mi_filebar)
            && !m_window.features().fileManager->pane()->hasListed())
            m_window.features().fileManager->listStartFolder();
    });
    createStep("2-22", [this] {
        // The daily question for a newer release; the answer comes without blocking.
        if (ProgramUpdates* updates = m_window.features().programUpdates)
            updates->checkAtStart();
    });
    m_startupFilesTimer.setSingleShot(true);
    m_startupFilesTimer.setInterval(100);
    connect(&m_startupFilesTimer, &QTimer::timeout, this, &StartupSequence::openStartupFiles, Qt::UniqueConnection);
    m_startupFilesTimer.start();
    nrv::startingUp = false;
    m_startupDone = true;
    // Names a second start handed over meanwhile open now, as tabs of their own.
    const QStringList queued = std::exchange(m_pendingHandOvers, {});
    for (const QString& n : queued)
        m_window.windowDocuments().openPassedFile(n, 0);
}

void StartupSequence::openStartupFiles()
{
    m_startupFilesTimer.stop();
    for (qsizetype i = 0; i < m_commandLine.size(); ++i) {
        // The first name was passed at step 2-3: one that did not open there left no tab, and
        // its refusal was said once.
        if (i == 0 && m_window.documents() && m_window.documents()->tabs().tabOfFile(m_commandLine.at(i)) < 0)
            continue;
        m_window.windowDocuments().openPassedFile(m_commandLine.at(i), 1);
    }
}

void StartupSequence::openHandedOverFiles(const QStringList& names)
{
    m_pendingHandOvers.append(names);
    if (nrv::startingUp || !m_startupDone || nrv::closingFlag)
        return;
    const QStringList now = std::exchange(m_pendingHandOvers, {});
    for (const QString& n : now)
        m_window.windowDocuments().openPassedFile(n, 0);
}

void StartupSequence::bringToFront()
{
    // Before the first showing the window comes up in front anyway.
    if (!m_window.isVisible())
        return;
    if (m_window.isMinimized())
        m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
    QApplication::alert(&m_window);
}

void StartupSequence::setDebugMode(bool on, bool showPanel)
{
    nrv::developerMode = on;
    QString caption = m_window.windowTitle();
    if (on) {
        if (!caption.contains(developerMarker))
            m_window.setWindowTitle(caption + developerMarker);
        if (!m_developerPanel) {
            m_developerPanel = new DeveloperPanel(&m_window, m_window.storedSettings());
            connectDeveloperPanel();
        }
        m_developerPanel->showSwitches(showPanel);
    } else {
        const int at = caption.indexOf(developerMarker);
        if (at >= 0)
            m_window.setWindowTitle(caption.left(at));
        if (m_developerPanel) {
            m_developerPanel->setModeSwitch(false);
            m_developerPanel->hide();
        }
    }
}

void StartupSequence::connectDeveloperPanel()
{
    DeveloperPanel* panel = m_developerPanel;
    MainWindow& w = m_window;
    // The internal lists, each read from its owner when it is clicked.
    feedDeveloperLists(*panel);
    connect(panel, &DeveloperPanel::developerModeSwitched, this, [this](bool on) { setDebugMode(on, true); });
    panel->setWindows(&w.secondaryWindows());
    connect(panel, &DeveloperPanel::developerWindowRequested, this, [&w] {
        if (w.secondaryWindows().createWindow(QStringLiteral("frmdebug"), 0))
            if (QWidget* debug = w.secondaryWindows().tableWindow(QStringLiteral("frmdebug"))) {
                // Centred on the main window, in front, its memo ready for a line.
                w.secondaryWindows().placeWindow(debug, -1, -1);
                debug->show();
                debug->raise();
                debug->activateWindow();
                if (auto* memo = debug->findChild<QPlainTextEdit*>(QStringLiteral("m")))
                    memo->setFocus();
            }
    });
    auto newDocument = [&w](const QString& text) {
        if (DocEditor* e = w.editorAt(w.newDocumentTab()))
            e->buffer().setText(text);
    };
    connect(panel, &DeveloperPanel::textDocumentRequested, this, newDocument);
    connect(panel, &DeveloperPanel::textTableRequested, this, [&w, newDocument](const QString& text) {
        newDocument(text);
        w.actionRegistry().trigger(cmd::mi_find);
    });
    connect(panel, &DeveloperPanel::highlighterTestRequested, this, [&w] {
        DocEditor* e = w.editorAt(-1);
        const Document* d = e && w.documents() ? w.documents()->tabs().documentAt(-1) : nullptr;
        if (!d)
            return;
        const BufferCoord caret = e->caretXY();
        nrv::messages().showBox(d->highlighter() + QLatin1Char('\n') + e->attributeSpanAtCaret(false, QString(), false) + QLatin1Char('\n')
                                + e->look().attributeAt(caret.Line, caret.Char).name);
    });
    connect(panel, &DeveloperPanel::sharedMenuTestRequested, this, [&w] {
        DocEditor* e = w.editorAt(-1);
        const int kind = DeveloperPanel::menuKindOf(e ? e->selText() : QString());
        if (kind >= 0 && w.features().contextMenus)
            w.features().contextMenus->show(kind);
    });
}

void StartupSequence::updateWindowTitle()
{
    if (m_baseCaption.isEmpty())
        return; // before "1-1" the frame keeps its first title
    const Document* d = m_window.documents() && m_window.editorAt(-1) ? m_window.documents()->tabs().documentAt(-1) : nullptr;
    QString title = d && !d->caption().isEmpty() ? d->caption() + QStringLiteral(" - ") + m_baseCaption : m_baseCaption;
    if (nrv::developerMode)
        title += developerMarker;
    if (nrv::translateMode)
        title += translateMarker;
    m_window.setWindowTitle(title);
}

void StartupSequence::setTranslateMode(bool on)
{
    nrv::translateMode = on;
    if (on && !m_window.windowTitle().contains(translateMarker))
        m_window.setWindowTitle(m_window.windowTitle() + translateMarker);
}

namespace {
QStringList textTableLines()
{
    const TextTables& t = TextTables::instance();
    const struct
    {
        TextTables::Table table;
        const char* letter;
    } tables[] = {{TextTables::General, "e"}, {TextTables::Messages, "m"}, {TextTables::Words, "w"}, {TextTables::Tips, "t"}};
    QStringList lines;
    for (const auto& table : tables)
        for (int n = 0; n < t.lineCount(table.table); ++n)
            lines << QString::fromLatin1(table.letter) + QString::number(n) + QLatin1Char('=') + t.line(table.table, n);
    return lines;
}
} // namespace

// The developer panel's internal lists, each read from the part of the program that keeps it
// when it is clicked. A list whose keeper this program does not have stays disabled.
void StartupSequence::feedDeveloperLists(DeveloperPanel& panel)
{
    MainWindow& w = m_window;
    panel.setListSource(QStringLiteral("Status2log"), [&w] { return w.messageCentre().eventLog().lines(); });
    panel.setListSource(QStringLiteral("lstShowedTips"), [&w] { return w.messageCentre().tips().shown(); });
    panel.setListSource(QStringLiteral("lstShowTipsQueue"), [&w] { return w.messageCentre().tips().queue(); });
    panel.setListSource(QStringLiteral("lstShowedTipsWithCaption"), [&w] { return w.messageCentre().tips().shownWithCaption(); });
    panel.setListSource(QStringLiteral("loadfilelist"), [] { return loadedFileList(); });
    panel.setListSource(QStringLiteral("lstUsedActions"),
                        [&w] { return w.features().contextMenus ? w.features().contextMenus->history().entries() : QStringList(); });
    panel.setListSource(QStringLiteral("Ujranyit"),
                        [&w] { return w.documents() ? w.documents()->reopen().list().entries() : QStringList(); });
    panel.setListSource(QStringLiteral("lstbcklog"), [&w] {
        return w.features().backups ? w.features().backups->service().log().text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                    : QStringList();
    });
    panel.setListSource(QStringLiteral("programs"), [&w] {
        QStringList names;
        const UserCommandTable& table = w.capabilities().userCommandTable();
        for (int i = 0; i < table.rowCount(); ++i)
            names << table.row(i).value(0);
        return names;
    });
    panel.setListSource(QStringLiteral("toolbars"), [&w] {
        QStringList names;
        for (QToolBar* bar : w.actionRegistry().toolBars())
            names << bar->objectName() + QLatin1Char('=') + bar->windowTitle();
        return names;
    });
    // Documents kept sealed under a key: their names, never the keys.
    panel.setListSource(QStringLiteral("lstencriptedfiles"), [&w] {
        QStringList files;
        if (w.documents())
            for (const Document* d : w.documents()->documents().documents())
                if (d->isScrambled() || d->fileIsScrambled())
                    files << d->path();
        return files;
    });
    // The highlighter files and the file types each is for.
    panel.setListSource(QStringLiteral("highfiletypes"),
                        [] { return Highlighters::build({}, HighlighterStore::folder(), false, QString()).entries; });
    panel.setListSource(QStringLiteral("loadedfiles_inspace"),
                        [] { return WorkspaceStore::filesOf(WorkspaceStore::fileOf(WorkspaceStore::currentName())); });
    // The backup index: each file and its folder of copies.
    panel.setListSource(QStringLiteral("lstbck"), [&w] {
        QStringList lines;
        if (BackupWiring* backups = w.features().backups)
            for (const BackupStore::Entry& e : backups->service().store().entries())
                lines << e.file + QLatin1Char('=') + e.folder;
        return lines;
    });
    panel.setListSource(QStringLiteral("lsttestprograms"), [&w] { return w.capabilities().testPrograms().programs(); });
    // The help window's list of online help addresses, once the window is made.
    panel.setListSource(QStringLiteral("OnlineHelp"), [&w] {
        const auto* help = w.findChild<HelpWindow*>();
        return help ? help->listedEntries() : QStringList();
    });
    // The attributes each tag dialog shows of its tag.
    panel.setListSource(QStringLiteral("tagprop"), [] {
        QStringList lines;
        for (const QString& tag : tagReEdit::dialogTags())
            lines << tag + QLatin1Char('=') + tagReEdit::knownAttributes(tag).join(QLatin1Char(' '));
        return lines;
    });
    panel.setListSource(QStringLiteral("texts"), [] { return textTableLines(); });
}
