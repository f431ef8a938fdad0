#include "app/MainWindow.h"
#include "app/ContextMenuWiring.h"
#include "app/skins/ThemeColors.h"
#include "app/startup/Translation.h"
#include "app/toolbars/FrameWiring.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/messages/DisplayTextRules.h"
#include "documents/Document.h"
#include "documents/DocumentDialogs.h"
#include "documents/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "editor/highlight/HighlighterChoice.h"
#include "app/frame/OperationsPanel.h"
#include "app/frame/PanelStatusBar.h"
#include "core/operations/Operations.h"
#include "core/ProcessFlags.h"
#include "app/frame/TipBar.h"
#include "app/MainWindowCapabilities.h"
#include "app/options/ProgramPanels.h"
#include "app/settings/WindowSettingsSources.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "editor/lang/LangActions.h"
#include "html/outline/OutlineFeature.h"
#include "html/table/TableEditorFeature.h"
#include "preview/TabPreview.h"
#include "search/useroperations/UserOperationsFeature.h"
#include "files/FileManagerFeature.h"
#include "preview/PreviewFeature.h"

namespace {
MainWindow* g_frmMain = nullptr;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    g_frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    m_baseCaption = QStringLiteral("Norvane v") + QStringLiteral(NORVANE_VERSION);
    setWindowTitle(m_baseCaption);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    resize(1100, 750);

    buildFrame();
    buildLeftPanel();
    connectCommands();
    // What the areas' panels use of the main window, the windows, and the commands that open
    // them; the document set-up already hands it out (to Emmet, for its help page).
    m_capabilities = std::make_unique<MainWindowCapabilities>(this);
    setupDocuments();
    setupEditorEvents();
    connectDocumentCommands();
    m_contextMenus = new ContextMenuWiring(*this, this);
    applyLevelColors();

    // The event log outlives the program when setting 92 keeps it.
    if (settingInt(Setting::ProgramLogging, 1) == 1)
        m_log.load(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));

    // Side panels show their captions as setting 452 says.
    if (QAction* captions = action(QStringLiteral("mi_toolcaption"))) {
        captions->setChecked(settingInt(Setting::ProgramShowToolCaption, 1) == 1);
        applyToolCaptions(this);
    }

    nrv::messages().setPresenter(this);
    newDocumentTab();

    // Skins, theme colours, tool-bar locks, full screen and the tab jumps.
    // finishCreation() runs in the creation steps, once the settings are read.
    m_frameWiring = new FrameWiring(this, m_tabs, this);

    connectOptionsCommands();

    // The previews, browser tabs and the commands on their pages.
    m_preview = new PreviewFeature(this, m_registry, m_documents->tabs(), m_documents->documents());
    connect(m_preview, &PreviewFeature::optionsRequested, this, [this](int word) { openOptions(word, 0); });
    connect(m_preview, &PreviewFeature::newDocumentRequested, this, [this](const QString& text) { m_capabilities->openText(text); });

    // The document overview: a structure tree per document and its commands.
    m_outline = new OutlineFeature(this, m_registry, m_documents->tabs(), m_langActions ? m_langActions->modeMenu() : nullptr);

    // The table editor on the bottom tool panel; the tab preview shows its table while it is used.
    m_tableEditor = new TableEditorFeature(this, m_registry, *m_capabilities, *m_capabilities, m_capabilities.get());
    m_preview->tabPreview().setTablePreview(m_tableEditor);
    connect(m_tableEditor, &TableEditorFeature::commandRecorded, this, [this](QObject* sender) { m_contextMenus->record(sender); });

    // The recorded user operations: the recordable dialogs report to it, its panel replays them.
    m_userOperations = new UserOperationsFeature(this, m_registry, *m_windows, m_documents->tabs(), m_contextMenus->history());

    // The file panel with the local file manager.
    m_fileManager = new FileManagerFeature(this, m_registry, *m_documents);
}

MainWindow::~MainWindow()
{
    teardownDocuments();
    if (nrv::messages().presenter() == this)
        nrv::messages().setPresenter(nullptr);
    if (g_frmMain == this)
        g_frmMain = nullptr;
}

MainWindow* MainWindow::instance()
{
    return g_frmMain;
}

int MainWindow::settingInt(Setting setting, int fallback) const
{
    const QString s = nrv::settings().text(setting);
    if (s.isEmpty())
        return fallback;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : fallback;
}

QString MainWindow::settingStr(Setting setting, const QString& fallback) const
{
    const QString s = nrv::settings().text(setting);
    return s.isEmpty() ? fallback : s;
}

void MainWindow::buildFrame()
{
    m_registry.build(this, ActionRegistry::defaultTable());

    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("Page"));
    m_tabs->setDocumentMode(true);
    m_tabs->setTabsClosable(true);
    m_tabs->setMovable(true);
    lay->addWidget(m_tabs, 1);
    m_tipBar = new TipBar(central);
    lay->addWidget(m_tipBar);
    setCentralWidget(central);

    m_statusBar = new PanelStatusBar(this);
    setStatusBar(m_statusBar);
    new OperationsPanel(nrv::operations(), m_statusBar, this);

    m_timerShowInfo.setSingleShot(true);
    m_timerShowInfo.setTimerType(Qt::PreciseTimer);
    m_timerShowInfoTextBlink.setInterval(650);
    m_timerStatusBlink.setInterval(300);
    connect(&m_timerShowInfo, &QTimer::timeout, this, &MainWindow::timedStatusEnded);
    connect(&m_timerShowInfoTextBlink, &QTimer::timeout, this, &MainWindow::showInfoBlinkTick);
    connect(&m_timerStatusBlink, &QTimer::timeout, this, &MainWindow::statusBlinkTick);
    connect(m_statusBar, &PanelStatusBar::panelClicked, this, &MainWindow::runStatusPanelCommand);
    connect(m_statusBar, &PanelStatusBar::barDoubleClicked, this, &MainWindow::showLogs);
    connect(m_tipBar, &TipBar::hiddenAgain, this, &MainWindow::tipHidden);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { updateEditorPanels(); });
}

void MainWindow::buildLeftPanel()
{
    m_leftDock = new QDockWidget(frame::cleanCaption(action(QStringLiteral("mi_display"))->text()), this);
    m_leftDock->setObjectName(QStringLiteral("tool_left"));
    m_leftDock->setProperty("HelpKeyword", QStringLiteral("mdisplay")); // what the find window searches in it
    m_leftPages = new QStackedWidget(m_leftDock);
    m_leftPages->setObjectName(QStringLiteral("pgBal"));
    m_leftPages->addWidget(new QWidget(m_leftPages));
    m_leftPages->addWidget(new QWidget(m_leftPages));
    auto* display = new QWidget(m_leftPages);
    auto* lay = new QVBoxLayout(display);
    lay->setContentsMargins(0, 0, 0, 0);
    m_displayMemo = new QPlainTextEdit(display);
    m_displayMemo->setObjectName(QStringLiteral("mdisplay"));
    m_statusTextList = new QListWidget(display);
    m_statusTextList->setObjectName(QStringLiteral("lststatustexts"));
    m_statusTextList->hide();
    lay->addWidget(m_displayMemo);
    lay->addWidget(m_statusTextList);
    m_leftPages->addWidget(display);
    m_leftDock->setWidget(m_leftPages);
    addDockWidget(Qt::LeftDockWidgetArea, m_leftDock);
    m_leftDock->hide();
    resizeDocks({m_leftDock}, {217}, Qt::Horizontal);
}

QString MainWindow::activeFileName() const
{
    const Document* d = m_documents && editorAt(-1) ? m_documents->tabs().documentAt(-1) : nullptr;
    return d && d->hasFile() ? d->path() : QString();
}

int MainWindow::newDocumentTab()
{
    // Before the window shows, the program is still starting: no missing-highlighter box.
    const bool wasStarting = HighlighterChoice::starting;
    HighlighterChoice::starting = wasStarting || !isVisible();
    m_documents->openCommands().newDocument(QLatin1Char('t'));
    HighlighterChoice::starting = wasStarting;
    return m_tabs->currentIndex();
}

void MainWindow::prepareWindow(QWidget* window)
{
    if (!window)
        return;
    applyThemeColors(window, 0, 0, 0);
    if (m_collectTranslations && nrv::translateMode)
        Translation::collectWindowTexts(window, window->objectName(), Translation::sessionGrids());
}

bool MainWindow::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        // Hints go to the information panel, not over the whole status bar.
        onHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void MainWindow::onHint(const QString& hint)
{
    if (nrv::closingFlag)
        return;
    if (m_timed.isTimed()) {
        m_timed.hint(hint);
        return;
    }
    showOnPanel(3, hint);
}
