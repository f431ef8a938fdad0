/*
 * Builds the main window and ties its parts together. The constructor creates the frame and left
 * panel first, then the document set-up, and last the look and the previews, which use what came
 * before. One global pointer gives other code access to the window, and settings are read through
 * two helpers that supply a fallback. Status tips are taken out of Qt's normal handling and sent
 * to the window's own hint display.
 */
#include "app/TfrmMain.h"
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
#include <Qsci/qsciscintilla.h>

#include "core/messages/FrameText.h"
#include "documents/Document.h"
#include "documents/DocumentDialogs.h"
#include "documents/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "editor/highlight/HighlighterChoice.h"
#include "app/frame/OperationsPanel.h"
#include "app/frame/StatusBar2.h"
#include "core/operations/Operations.h"
#include "core/ProcessFlags.h"
#include "app/frame/TipBar.h"
#include "app/MainWindowCapabilities.h"
#include "app/options/ProgramPanels.h"
#include "app/settings/WindowSettingsSources.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "preview/PreviewFeature.h"

namespace {
TfrmMain* g_frmMain = nullptr;
}

// The order of the calls matters: later steps use the action registry, tab widget and document
// workspace that earlier ones create.
TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent)
{
    // Set before anything is built, so code called during construction already gets this window
    // from instance(), though its parts may not exist yet.
    g_frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    m_baseCaption = QStringLiteral("Norvane v") + QStringLiteral(NORVANE_VERSION);
    setWindowTitle(m_baseCaption);
    // hicolor is the bare fallback theme of the icon theme standard, so it is treated like having
    // no theme. A real desktop theme is kept, and Adwaita then only fills in for icons it lacks.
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
    // Has to come before NewDocumentTab() and the previews, which both dereference m_documents.
    setupDocuments();
    setupEditorEvents();
    connectDocumentCommands();
    applyLevelColors();

    // The event log outlives the program when setting 92 keeps it.
    if (settingInt(Setting::ProgramLogging, 1) == 1)
        m_log.load(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));

    // Side panels show their captions as setting 452 says.
    if (QAction* captions = Action(QStringLiteral("mi_toolcaption"))) {
        // setChecked() does not emit triggered(), so the click handler is called directly
        // afterwards to apply the state.
        captions->setChecked(settingInt(Setting::ProgramShowToolCaption, 1) == 1);
        mi_toolcaptionClick(this);
    }

    // Registered before the first document is made, so messages raised while it opens already have
    // a presenter.
    nrv::messages().setPresenter(this);
    NewDocumentTab();

    // Skins, theme colours, tool-bar locks, full screen and the tab jumps.
    // AtCreation() runs in the creation steps, once the settings are read.
    m_look = new FrameWiring(this, m_page, this);

    connectOptionsCommands();

    // The previews, browser tabs and the commands on their pages.
    m_preview = new PreviewFeature(this, m_registry, m_documents->tabs(), m_documents->documents());
    connect(m_preview, &PreviewFeature::optionsRequested, this, [this](int word) { OptionNyit(word, 0); });
    connect(m_preview, &PreviewFeature::newDocumentRequested, this, [this](const QString& text) { m_capabilities->openText(text); });
}

TfrmMain::~TfrmMain()
{
    // Runs first, while the tab widget, status bar and other members still exist; Qt deletes the
    // child widgets only after this body has ended.
    teardownDocuments();
    if (nrv::messages().presenter() == this)
        nrv::messages().setPresenter(nullptr);
    // Cleared only if it still points here, so destroying this window does not unregister another
    // one that took its place.
    if (g_frmMain == this)
        g_frmMain = nullptr;
}

TfrmMain* TfrmMain::instance()
{
    // Null before a window is constructed and after the registered one is destroyed, so callers
    // must test it.
    return g_frmMain;
}

// Falls back when the stored text is empty, not a number or too large for an int. With fallback 1,
// "0" gives 0, while "" and "abc" give 1.
int TfrmMain::settingInt(Setting setting, int fallback) const
{
    const QString s = nrv::settings().text(setting);
    if (s.isEmpty())
        return fallback;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : fallback;
}

// An empty stored text counts as not set, so a caller with a non-empty fallback cannot tell a
// deliberately emptied setting from a missing one.
QString TfrmMain::settingStr(Setting setting, const QString& fallback) const
{
    const QString s = nrv::settings().text(setting);
    return s.isEmpty() ? fallback : s;
}

void TfrmMain::buildFrame()
{
    // The registry is filled first because buildLeftPanel() and the constructor look up their
    // actions by name.
    m_registry.build(this, ActionRegistry::defaultTable());

    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_page = new QTabWidget(central);
    m_page->setObjectName(QStringLiteral("Page"));
    m_page->setDocumentMode(true);
    m_page->setTabsClosable(true);
    m_page->setMovable(true);
    // The stretch factor of 1 gives the spare height to the tabs; the tip bar below takes just
    // what it needs.
    lay->addWidget(m_page, 1);
    m_tipBar = new TipBar(central);
    lay->addWidget(m_tipBar);
    setCentralWidget(central);

    m_status = new StatusBar2(this);
    setStatusBar(m_status);
    new OperationsPanel(nrv::operations(), m_status, this);

    // The timers are only configured here, not started. The information timer fires once per
    // start, while the two blink timers repeat until stopped.
    m_timerShowInfo.setSingleShot(true);
    m_timerShowInfo.setTimerType(Qt::PreciseTimer);
    m_timerShowInfoTextBlink.setInterval(650);
    m_timerStatusBlink.setInterval(300);
    connect(&m_timerShowInfo, &QTimer::timeout, this, &TfrmMain::timedStatusEnded);
    connect(&m_timerShowInfoTextBlink, &QTimer::timeout, this, &TfrmMain::showInfoBlinkTick);
    connect(&m_timerStatusBlink, &QTimer::timeout, this, &TfrmMain::statusBlinkTick);
    connect(m_status, &StatusBar2::panelClicked, this, &TfrmMain::onStatusPanelClick);
    connect(m_status, &StatusBar2::barDoubleClicked, this, &TfrmMain::ShowLogs);
    connect(m_tipBar, &TipBar::hiddenAgain, this, &TfrmMain::tipHidden);
    // Qt also emits this when the first tab is inserted and when the last one goes, so
    // updateEditorPanels() can run during construction or with no tab open.
    connect(m_page, &QTabWidget::currentChanged, this, [this] { updateEditorPanels(); });
}

void TfrmMain::buildLeftPanel()
{
    // The action's text is read without a null test, so mi_display must be in the registry by now.
    m_toolLeft = new QDockWidget(frame::cleanCaption(Action(QStringLiteral("mi_display"))->text()), this);
    m_toolLeft->setObjectName(QStringLiteral("tool_left"));
    m_toolLeft->setProperty("HelpKeyword", QStringLiteral("mdisplay"));   // what the find window searches in it
    m_pgBal = new QStackedWidget(m_toolLeft);
    m_pgBal->setObjectName(QStringLiteral("pgBal"));
    // Two blank pages take indexes 0 and 1, which puts the display page at index 2. Adding or
    // removing a page here shifts the indexes.
    m_pgBal->addWidget(new QWidget(m_pgBal));
    m_pgBal->addWidget(new QWidget(m_pgBal));
    auto* display = new QWidget(m_pgBal);
    auto* lay = new QVBoxLayout(display);
    lay->setContentsMargins(0, 0, 0, 0);
    m_mdisplay = new QPlainTextEdit(display);
    m_mdisplay->setObjectName(QStringLiteral("mdisplay"));
    m_lststatustexts = new QListWidget(display);
    m_lststatustexts->setObjectName(QStringLiteral("lststatustexts"));
    m_lststatustexts->hide();
    lay->addWidget(m_mdisplay);
    lay->addWidget(m_lststatustexts);
    m_pgBal->addWidget(display);
    m_toolLeft->setWidget(m_pgBal);
    addDockWidget(Qt::LeftDockWidgetArea, m_toolLeft);
    m_toolLeft->hide();
    resizeDocks({m_toolLeft}, {217}, Qt::Horizontal);
}

// Returns an empty string when there is no workspace, no editor or document for the tab, or the
// document has no file yet. The workspace is tested first because it does not exist early in
// construction.
QString TfrmMain::ActiveFileName() const
{
    const Document* d = m_documents && Html(-1) ? m_documents->tabs().documentAt(-1) : nullptr;
    return d && d->hasFile() ? d->path() : QString();
}

int TfrmMain::NewDocumentTab()
{
    // Before the window shows, the program is still starting: no missing-highlighter box.
    const bool wasStarting = HighlighterChoice::starting;
    // A flag already set by a caller stays set. With the flag false and the window hidden it is
    // true just during newDocument(), then false again; with the window visible it stays false.
    HighlighterChoice::starting = wasStarting || !isVisible();
    m_documents->openCommands().newDocument(QLatin1Char('t'));
    HighlighterChoice::starting = wasStarting;
    return m_page->currentIndex();
}

// Colours a window and, when both translation switches are on, collects its texts under its object
// name, which should therefore be set before this call. Null is ignored.
void TfrmMain::prepareWindow(QWidget* window)
{
    if (!window)
        return;
    ApplyThemeColors(window, 0, 0, 0);
    if (m_collectTranslations && nrv::translateMode)
        Translation::CollectFormTexts(window, window->objectName(), Translation::sessionGrids());
}

bool TfrmMain::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        // Hints go to the information panel, not over the whole status bar.
        onHint(static_cast<QStatusTipEvent*>(e)->tip());
        // Returning true ends the handling here; QMainWindow would otherwise write the tip into
        // the status bar itself.
        return true;
    }
    return QMainWindow::event(e);
}

void TfrmMain::onHint(const QString& hint)
{
    if (nrv::closingFlag)
        return;
    // While a timed message is running, the hint is handed to its keeper instead of being shown at
    // once, so moving over a menu does not overwrite the message.
    if (m_timed.isTimed()) {
        m_timed.hint(hint);
        return;
    }
    ShowInfoSimple(3, hint);
}
