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

#include "app/MainWindow.h"
#include "app/frame/DeveloperPanel.h"
#include "app/toolbars/FrameWiring.h"
#include "app/MainWindowCapabilities.h"
#include "app/frame/PanelStatusBar.h"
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
#include "documents/Document.h"
#include "documents/DocumentWorkspace.h"
#include "documents/view/DocumentTabs.h"
#include "tools/userprograms/UserCommandTable.h"
#include "core/FileLists.h"
#include "editor/highlight/HighlighterStore.h"
#include "html/outline/OutlineFeature.h"
#include "html/table/TableEditorFeature.h"
#include "search/useroperations/UserOperationsFeature.h"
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

void MainWindow::setClosing(bool on)
{
    nrv::closingFlag = on;
    // Names handed over during a close that was refused open once the refusal is through.
    if (!on && m_startupDone && !m_pendingHandOvers.isEmpty())
        QTimer::singleShot(0, this, [this] { openHandedOverFiles({}); });
}

void MainWindow::createStep(const char* label, const std::function<void()>& step)
{
    traceStartup(QString::fromUtf8(label));
    // A bad stored value never stops the start: the step is reported and the rest goes on.
    try {
        step();
    } catch (const std::exception& e) {
        showInfo(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), QString::fromUtf8(label)), MessageLevel::Warning);
    } catch (...) {
        showInfo(QStringLiteral("Indítási hiba (%1)").arg(QString::fromUtf8(label)), MessageLevel::Warning);
    }
}

void MainWindow::initialise()
{
    if (m_created)
        return;
    m_created = true;
    SettingsLifecycle* life = SettingsLifecycle::instance();
    const StoredRecords* rec = nullptr;

    createStep("1-0", [&] {
        setAcceptDrops(true);
        // Nothing runs on half-built state: every enabled command waits for "2-20".
        for (QAction* a : findChildren<QAction*>()) {
            if (a->objectName().isEmpty() || !a->isEnabled())
                continue;
            m_disabledCommands.append(a->objectName());
            a->setEnabled(false);
        }
    });
    createStep("1-1", [&] {
        setClosing(false);
        // Documents come from the first showing; the frame's stand-in tab goes.
        while (m_tabs->count() > 0)
            delete m_tabs->widget(0);
        m_baseCaption = QStringLiteral("Norvane v") + QStringLiteral(NORVANE_VERSION);
        setWindowTitle(m_baseCaption);
        m_documents->tabs().updateVisibility();
    });
    createStep("1-3", [&] {
        TextTables::instance().extendTips(shortcutText(action(QStringLiteral("mi_usedactions"))),
                                          shortcutText(action(QStringLiteral("mi_searchtag"))),
                                          shortcutText(action(QStringLiteral("mi_searchinstag"))));
        // The exit command closes the topmost tool window first.
        if (QAction* exit = action(QStringLiteral("mi_exit"))) {
            QObject::disconnect(exit, &QAction::triggered, this, nullptr);
            connect(exit, &QAction::triggered, this, [this] { exitProgram(); });
        }
    });
    createStep("1-4", [&] {
        if (life && SettingsGrid::current() != &life->grid())
            life->start();
        Trace::instance().setDebugFolder(ProgramFolders::dataPath(QStringLiteral("Debug")));
        if (SettingsGrid* g = SettingsGrid::current())
            g->setClosingFlag(&nrv::closingFlag);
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
            showReport(nrv::texts().general(86) + crlf() + locks.join(crlf()), QString(), MessageLevel::Plain, {.oneLine = true});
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
            restoreDocumentRecords(rec->history, rec->reopen);
        if (rec && rec->leftWidth) {
            const int w = *rec->leftWidth < 50 ? 217 : *rec->leftWidth;
            if (m_leftDock)
                resizeDocks({m_leftDock}, {w}, Qt::Horizontal);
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
        setGeometry(fitted);
        // A window as large as the screen, frame and all, is the maximized one.
        if (fitted.width() < b.width || fitted.height() < b.height)
            b.maximized = true;
        if (b.maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    });
    for (const char* l : {"1-12", "1-12-1", "1-12-2", "1-12-3", "1-12-4", "1-13", "1-13-1", "1-13-2"})
        createStep(l, [] {});
    createStep("1-13-3", [&] {
        // Section "Table": the side pages' width, the bottom panel's height, the side page shown.
        if (m_tableEditor)
            m_tableEditor->applyStoredSizes(rec && rec->tableHSize ? *rec->tableHSize : 254,
                                            rec && rec->tableVSize ? *rec->tableVSize : 222, rec && rec->tablePage ? *rec->tablePage : 0);
    });
    for (const char* l : {"1-14", "1-14-1", "1-14-2", "1-14-3", "1-15", "1-16", "1-17", "1-18", "1-19", "1-20", "1-21", "1-22", "1-23"})
        createStep(l, [] {});
    createStep("1-24", [&] {
        QVector<QStringList> commands = rec ? rec->userCommands : QVector<QStringList>();
        if (commands.isEmpty())
            for (const QString& r : builtinUserCommands())
                commands.append(r.split(QLatin1Char('|')));
        // A name taken twice keeps its first command.
        UserCommandTable& table = m_capabilities->userCommandTable();
        for (QStringList cols : commands) {
            while (cols.size() < UserCommandTable::ColumnCount)
                cols.append(QString());
            table.store(cols, 1, QString());
        }
        showUserCommandsOnPalette();
    });
    createStep("1-25", [] {});
    createStep("1-26", [] {});
    createStep("1-27", [] {});
    createStep("1-28", [] {});
    createStep("1-29", [&] { loadHighlightStyles(rec ? rec->highlightWords : QVector<QStringList>()); });
    for (const char* l : {"1-30", "1-30-1", "1-30-2-3", "1-31-4", "1-31-5", "1-32", "1-33"})
        createStep(l, [] {});
    createStep("1-34", [] {});
    createStep("1-35", [] {});
    createStep("1-36", [] {});
    createStep("1-37", [&] {
        // The event log as setting 92 keeps it, now that the settings are read.
        if (settingInt(Setting::ProgramLogging, 1) == 1)
            m_log.load(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));
        if (QAction* captions = action(QStringLiteral("mi_toolcaption"))) {
            captions->setChecked(settingInt(Setting::ProgramShowToolCaption, 1) == 1);
            applyToolCaptions(this);
        }
        applyLevelColors();
        // Skin, theme colours, tool-bar locks and visibility, Alt+digit jumps; every window is
        // themed on its first showing from here on.
        m_frameWiring->finishCreation();
    });
    for (const char* l : {"1-38", "1-39", "1-40", "1-41", "1-42"})
        createStep(l, [] {});
    createStep("1-43", [] {});
    createStep("1-44", [] {});
    createStep("1-44-1", [] {});
    createStep("1-44-2", [] { LangDefinitions::instance().loadLanguageDefinitions(0); });
    createStep("1-44-3", [] {});
    createStep("1-45", [&] {
        if (m_preview)
            m_preview->applySettings();
        if (m_outline)
            m_outline->applySettings();
        if (m_userOperations)
            m_userOperations->applySettings();
    });
    createStep("1-46", [] {});
    createStep("1-47", [&] { m_settingsSources = std::make_unique<WindowSettingsSources>(*this); });
    createStep("1-48", [] {});
    createStep("1-49", [] {});
    createStep("1-50", [&] {
        // Translation mode collects the texts of every window made from now on.
        m_collectTranslations = nrv::translateMode;
    });
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_created && !m_shown) {
        m_shown = true;
        firstShow();
    }
}

void MainWindow::firstShow()
{
    createStep("2-1", [] {});
    emit startupStep(fillPlaces(nrv::texts().message(25), {nrv::texts().word(129)}));
    createStep("2-2", [&] {
        QAction* space = action(QStringLiteral("mi_space"));
        emit startupStep(fillPlaces(nrv::texts().message(25),
                                    {space ? space->text().remove(QLatin1String("...")).remove(QLatin1Char('&')) : QString()}));
        m_shiftAtStart = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        if (nrv::settings().integer(Setting::ProgramDarkmode) == 1)
            HighlighterStore::instance().setDarkLook(true);
    });
    createStep("2-3", [&] {
        if (!m_commandLine.isEmpty())
            openPassedFile(m_commandLine.first(), 0);
    });
    createStep("2-4", [] {});
    createStep("2-5", [&] {
        const QChar kind = StartMode::newDocumentKind(nrv::settings().integer(Setting::ProgramStartMode), m_documents->tabs().count());
        if (!kind.isNull())
            m_documents->opener().openNew(kind);
    });
    createStep("2-6", [this] {
        SettingsLifecycle* life = SettingsLifecycle::instance();
        m_capabilities->testPrograms().setPrograms(life ? life->records().testers : m_capabilities->testPrograms().programs());
        m_capabilities->rebuildReopenMenu(false);
    });
    createStep("2-7", [&] { emit startupStep(fillPlaces(nrv::texts().message(25), {nrv::texts().word(85)})); });
    createStep("2-8-10", [] {});
    createStep("2-11", [] {});
    createStep("2-12", [this] { m_documents->tabs().updateVisibility(); });
    createStep("2-13", [] {});
    createStep("2-14", [] {});
    createStep("2-15", [this] { m_documents->tabs().refreshActive(); });
    createStep("2-16", [&] { emit startupShown(); });
    createStep("2-17", [&] {
        if (DocEditor* e = editorAt(-1); e && e->isVisible())
            e->setFocus();
    });
    createStep("2-18", [] {});
    createStep("2-19", [] {});
    createStep("2-20", [&] {
        for (const QString& name : std::as_const(m_disabledCommands))
            if (QAction* a = findChild<QAction*>(name))
                a->setEnabled(true);
        m_disabledCommands.clear();
    });
    createStep("2-21", [this] {
        // The file panel shown from the start lists its folder now.
        QAction* files = action(QStringLiteral("mi_filebar"));
        if (m_fileManager && files && files->isChecked() && !m_fileManager->pane()->hasListed())
            m_fileManager->listStartFolder();
    });
    m_startupFilesTimer.setSingleShot(true);
    m_startupFilesTimer.setInterval(100);
    connect(&m_startupFilesTimer, &QTimer::timeout, this, &MainWindow::openStartupFiles, Qt::UniqueConnection);
    m_startupFilesTimer.start();
    nrv::startingUp = false;
    m_startupDone = true;
    // Names a second start handed over meanwhile open now, as tabs of their own.
    const QStringList queued = std::exchange(m_pendingHandOvers, {});
    for (const QString& n : queued)
        openPassedFile(n, 0);
}

void MainWindow::openStartupFiles()
{
    m_startupFilesTimer.stop();
    for (qsizetype i = 0; i < m_commandLine.size(); ++i) {
        // The first name was passed at step 2-3: one that did not open there left no tab, and
        // its refusal was said once.
        if (i == 0 && m_documents && m_documents->tabs().tabOfFile(m_commandLine.at(i)) < 0)
            continue;
        openPassedFile(m_commandLine.at(i), 1);
    }
}

void MainWindow::openHandedOverFiles(const QStringList& names)
{
    m_pendingHandOvers.append(names);
    if (nrv::startingUp || !m_startupDone || nrv::closingFlag)
        return;
    const QStringList now = std::exchange(m_pendingHandOvers, {});
    for (const QString& n : now)
        openPassedFile(n, 0);
}

void MainWindow::bringToFront()
{
    // Before the first showing the window comes up in front anyway.
    if (!isVisible())
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    QApplication::alert(this);
}

void MainWindow::setDebugMode(bool on, bool showPanel)
{
    nrv::developerMode = on;
    QString caption = windowTitle();
    if (on) {
        if (!caption.contains(developerMarker))
            setWindowTitle(caption + developerMarker);
        if (!m_developerPanel) {
            m_developerPanel = new DeveloperPanel(this);
            m_developerPanel->setListSources(&m_log, &m_tips);
            connect(m_developerPanel, &DeveloperPanel::developerModeSwitched, this, [this](bool on) { setDebugMode(on, true); });
            connect(m_developerPanel, &DeveloperPanel::textDocumentRequested, this, [this](const QString& text) {
                if (DocEditor* e = editorAt(newDocumentTab()))
                    e->setText(text);
            });
        }
        m_developerPanel->showSwitches(showPanel);
    } else {
        const int at = caption.indexOf(developerMarker);
        if (at >= 0)
            setWindowTitle(caption.left(at));
        if (m_developerPanel) {
            m_developerPanel->setModeSwitch(false);
            m_developerPanel->hide();
        }
    }
}

void MainWindow::updateWindowTitle()
{
    if (m_baseCaption.isEmpty())
        return; // before "1-1" the frame keeps its first title
    const Document* d = m_documents && editorAt(-1) ? m_documents->tabs().documentAt(-1) : nullptr;
    QString title = d && !d->caption().isEmpty() ? d->caption() + QStringLiteral(" - ") + m_baseCaption : m_baseCaption;
    if (nrv::developerMode)
        title += developerMarker;
    if (nrv::translateMode)
        title += translateMarker;
    setWindowTitle(title);
}

void MainWindow::setTranslateMode(bool on)
{
    nrv::translateMode = on;
    if (on && !windowTitle().contains(translateMarker))
        setWindowTitle(windowTitle() + translateMarker);
}
