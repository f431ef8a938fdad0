// The main window's creation (traced steps "1-0" to "1-50") and its first showing ("2-1" to
// "2-21"), the hand-over of names from a second start, and the developer and translation modes.
#include <QAction>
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
#include <exception>

#include "app/StartupSequence.h"
#include "app/MainWindow.h"
#include "app/EditorEventWiring.h"
#include "app/CloseSequence.h"
#include "app/SecondaryWindows.h"
#include "app/frame/SettingFallbacks.h"
#include "app/frame/MessageCentre.h"
#include "app/frame/DeveloperPanel.h"
#include "app/toolbars/FrameWiring.h"
#include "app/MainWindowCapabilities.h"
#include "app/frame/PanelStatusBar.h"
#include "core/commands/CommandIds.h"
#include "core/settings/SettingsGrid.h"
#include "app/settings/SettingsLifecycle.h"
#include "tools/userprograms/BuiltinUserCommands.h"
#include "app/settings/WindowSettingsSources.h"
#include "core/ProcessFlags.h"
#include "app/startup/StartMode.h"
#include "core/TextFormat.h"
#include "core/widgets/WindowPlacement.h"
#include "core/Trace.h"
#include "app/startup/Translation.h"
#include "documents/model/Document.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "documents/view/DocumentTabs.h"
#include "tools/userprograms/UserCommandTable.h"
#include "core/FileLists.h"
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
const QString translateMarker = QStringLiteral("  [FORDÍTÓ MÓD / TRANSLATE MODE]");

QString shortcutText(const QAction* a)
{
    return a ? a->shortcut().toString(QKeySequence::NativeText) : QString();
}
} // namespace

StartupSequence::StartupSequence(MainWindow& window, StartupSteps steps) : QObject(&window), m_window(window), m_steps(std::move(steps))
{
    m_baseCaption = QStringLiteral("Norvane v") + QStringLiteral(NORVANE_VERSION);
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
        // Nothing runs on half-built state: every enabled command waits for "2-20".
        for (QAction* a : m_window.findChildren<QAction*>()) {
            if (a->objectName().isEmpty() || !a->isEnabled())
                continue;
            m_disabledCommands.append(a->objectName());
            a->setEnabled(false);
        }
    });
    createStep("1-1", [&] {
        m_window.closeSequence().setClosing(false);
        // Documents come from the first showing; the frame's stand-in tab goes.
        while (m_window.tabWidget()->count() > 0)
            delete m_window.tabWidget()->widget(0);
        m_baseCaption = QStringLiteral("Norvane v") + QStringLiteral(NORVANE_VERSION);
        m_window.setWindowTitle(m_baseCaption);
        m_window.documents()->tabs().updateVisibility();
    });
    createStep("1-3", [&] {
        TextTables::instance().extendTips(shortcutText(m_window.action(cmd::mi_usedactions)),
                                          shortcutText(m_window.action(cmd::mi_searchtag)),
                                          shortcutText(m_window.action(cmd::mi_searchinstag)));
        // The exit command closes the topmost tool window first.
        if (QAction* exit = m_window.action(cmd::mi_exit)) {
            QObject::disconnect(exit, &QAction::triggered, &m_window, nullptr);
            connect(exit, &QAction::triggered, &m_window, [this] { m_window.closeSequence().exitProgram(); });
        }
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
        FileLists::deleteListed(ProgramFolders::dataPath(QStringLiteral("Data/tmpfiles.lst")));
    });
    createStep("1-6", [&] {
        const QStringList locks = FileLists::deleteListed(ProgramFolders::dataPath(QStringLiteral("Data/lockfiles.lst")));
        if (!locks.isEmpty()) {
            m_window.messageCentre().showReport(nrv::texts().general(86) + crlf() + locks.join(crlf()), QString(), MessageLevel::Plain,
                                                {.oneLine = true});
            m_lockFilesLeft = true;
        }
    });
    createStep("1-7", [] {});
    createStep("1-8", [&] { QDir::setCurrent(ProgramFolders::dataDir()); });
    createStep("1-9", [&] {
        QDir().mkpath(ProgramFolders::dataPath(QStringLiteral("Data")));
        if (life)
            rec = &life->records();
        // The history rows and the reopen list as the settings read them.
        if (rec)
            m_steps.restoreDocumentRecords(rec->history, rec->reopen);
        if (rec && rec->leftWidth) {
            const int w = *rec->leftWidth < 50 ? 217 : *rec->leftWidth;
            m_steps.setLeftPanelWidth(w);
        }
    });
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
    });
    for (const char* l : {"1-12", "1-12-1", "1-12-2", "1-12-3", "1-12-4", "1-13", "1-13-1", "1-13-2"})
        createStep(l, [] {});
    createStep("1-13-3", [&] {
        // Section "Table": the side pages' width, the bottom panel's height, the side page shown.
        if (m_window.features().tableEditor)
            m_window.features().tableEditor->applyStoredSizes(rec && rec->tableHSize ? *rec->tableHSize : 254,
                                                              rec && rec->tableVSize ? *rec->tableVSize : 222,
                                                              rec && rec->tablePage ? *rec->tablePage : 0);
    });
    for (const char* l : {"1-14", "1-14-1", "1-14-2", "1-14-3", "1-15", "1-16", "1-17", "1-18", "1-19", "1-20", "1-21", "1-22", "1-23"})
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
        m_steps.showUserCommandsOnPalette();
    });
    createStep("1-25", [] {});
    createStep("1-26", [] {});
    createStep("1-27", [] {});
    createStep("1-28", [] {});
    createStep("1-29", [&] { m_window.editorEventWiring().loadHighlightStyles(rec ? rec->highlightWords : QVector<QStringList>()); });
    for (const char* l : {"1-30", "1-30-1", "1-30-2-3", "1-31-4", "1-31-5", "1-32", "1-33"})
        createStep(l, [] {});
    createStep("1-34", [] {});
    createStep("1-35", [] {});
    createStep("1-36", [] {});
    createStep("1-37", [&] {
        // The event log as setting 92 keeps it, now that the settings are read.
        if (settingInt(Setting::ProgramLogging, 1) == 1)
            m_window.messageCentre().eventLog().load(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));
        if (QAction* captions = m_window.action(cmd::mi_toolcaption)) {
            captions->setChecked(settingInt(Setting::ProgramShowToolCaption, 1) == 1);
            m_window.applyToolCaptions(&m_window);
        }
        m_window.messageCentre().applyLevelColors();
        // Skin, theme colours, tool-bar locks and visibility, Alt+digit jumps; every window is
        // themed on its first showing from here on.
        m_window.frameWiring()->finishCreation();
    });
    for (const char* l : {"1-38", "1-39", "1-40", "1-41", "1-42"})
        createStep(l, [] {});
    createStep("1-43", [] {});
    createStep("1-44", [] {});
    createStep("1-44-1", [] {});
    createStep("1-44-2", [] { LangDefinitions::instance().loadLanguageDefinitions(0); });
    createStep("1-44-3", [] {});
    createStep("1-45", [&] {
        if (m_window.features().preview)
            m_window.features().preview->applySettings();
        if (m_window.features().outline)
            m_window.features().outline->applySettings();
        if (m_window.features().userOperations)
            m_window.features().userOperations->applySettings();
    });
    createStep("1-46", [] {});
    createStep("1-47", [&] { m_settingsSources = std::make_unique<WindowSettingsSources>(m_window, m_window.storedSettings()); });
    createStep("1-48", [] {});
    createStep("1-49", [] {});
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
    createStep("2-1", [] {});
    emit startupStep(fillPlaces(nrv::texts().message(25), {nrv::texts().word(129)}));
    createStep("2-2", [&] {
        const QMenu* spaceMenu = m_window.actionRegistry().menu(cmd::menu::mi_space);
        QAction* space = spaceMenu ? spaceMenu->menuAction() : nullptr;
        emit startupStep(fillPlaces(nrv::texts().message(25),
                                    {space ? space->text().remove(QLatin1String("...")).remove(QLatin1Char('&')) : QString()}));
        m_shiftAtStart = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        if (nrv::settings().integer(Setting::ProgramDarkmode) == 1)
            HighlighterStore::setDarkLook(true);
    });
    createStep("2-3", [&] {
        if (!m_commandLine.isEmpty())
            m_window.openPassedFile(m_commandLine.first(), 0);
    });
    createStep("2-4", [] {});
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
    createStep("2-8-10", [] {});
    createStep("2-11", [] {});
    createStep("2-12", [this] { m_window.documents()->tabs().updateVisibility(); });
    createStep("2-13", [] {});
    createStep("2-14", [] {});
    createStep("2-15", [this] { m_window.documents()->tabs().refreshActive(); });
    createStep("2-16", [&] { emit startupShown(); });
    createStep("2-17", [&] {
        if (DocEditor* e = m_window.editorAt(-1); e && e->isVisible())
            e->setFocus();
    });
    createStep("2-18", [] {});
    createStep("2-19", [] {});
    createStep("2-20", [&] {
        for (const QString& name : std::as_const(m_disabledCommands))
            if (QAction* a = m_window.findChild<QAction*>(name))
                a->setEnabled(true);
        m_disabledCommands.clear();
    });
    createStep("2-21", [this] {
        // The file panel shown from the start lists its folder now.
        QAction* files = m_window.action(cmd::mi_filebar);
        if (m_window.features().fileManager && files && files->isChecked() && !m_window.features().fileManager->pane()->hasListed())
            m_window.features().fileManager->listStartFolder();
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
        m_window.openPassedFile(n, 0);
}

void StartupSequence::openStartupFiles()
{
    m_startupFilesTimer.stop();
    for (qsizetype i = 0; i < m_commandLine.size(); ++i) {
        // The first name was passed at step 2-3: one that did not open there left no tab, and
        // its refusal was said once.
        if (i == 0 && m_window.documents() && m_window.documents()->tabs().tabOfFile(m_commandLine.at(i)) < 0)
            continue;
        m_window.openPassedFile(m_commandLine.at(i), 1);
    }
}

void StartupSequence::openHandedOverFiles(const QStringList& names)
{
    m_pendingHandOvers.append(names);
    if (nrv::startingUp || !m_startupDone || nrv::closingFlag)
        return;
    const QStringList now = std::exchange(m_pendingHandOvers, {});
    for (const QString& n : now)
        m_window.openPassedFile(n, 0);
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
            m_developerPanel->setListSources(&m_window.messageCentre().eventLog(), &m_window.messageCentre().tips());
            connect(m_developerPanel, &DeveloperPanel::developerModeSwitched, this, [this](bool on) { setDebugMode(on, true); });
            connect(m_developerPanel, &DeveloperPanel::textDocumentRequested, this, [this](const QString& text) {
                if (DocEditor* e = m_window.editorAt(m_window.newDocumentTab()))
                    e->setText(text);
            });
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
