#include "app/toolbars/FrameWiring.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QVBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include "app/skins/SkinManager.h"
#include "app/toolbars/FullScreenController.h"
#include "app/toolbars/PageJumpActions.h"
#include "app/toolbars/ToolBarManager.h"
#include "app/toolbars/ToolBarsPage.h"
#include "app/toolbars/ToolPalette.h"
#include "core/Services.h"
#include "utils/TextSearch.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

FrameWiring::FrameWiring(QMainWindow* window, const ActionRegistry& actions, QTabWidget* page, QObject* parent)
    : QObject(parent), m_window(window), m_actions(actions), m_skins(std::make_unique<SkinManager>(window))
{
    // The palette sits in a tool bar of its own below the general ones; not customisable.
    m_palette = new ToolPalette(window);
    m_paletteBar = new QToolBar(QStringLiteral("Eszközpaletta"), window);
    m_paletteBar->setObjectName(QStringLiteral("pcompbar"));
    m_paletteBar->setProperty("Tag", 1);
    m_paletteBar->setMovable(false);
    m_paletteBar->setFloatable(false);
    m_paletteBar->addWidget(m_palette);
    window->addToolBarBreak(Qt::TopToolBarArea);
    window->addToolBar(Qt::TopToolBarArea, m_paletteBar);

    m_bars = new ToolBarManager(window, this);
    // The bars' menu and the full screen read and set these ticks: QActions from the start.
    m_bars->setMenuActions(m_actions.actionToPlace(cmd::mi_toolbars1), m_actions.actionToPlace(cmd::mi_toolbars2));
    m_bars->setPaletteWidget(m_paletteBar);
    m_full = new FullScreenController(window, m_bars, window->menuBar(), m_actions.actionToPlace(cmd::mi_fullview), this);
    m_full->setStatusWidgets({window->statusBar()});
    m_jumps = new PageJumpActions(window, page, this);
    for (QToolBar* bar : m_bars->customizableToolBars())
        bar->installEventFilter(this);
    // The command of the first page is that page's button.
    m_palette->adoptPageItem(0, m_actions.actionToPlace(cmd::pnl_comp0));
    m_paletteBar->hide(); // until creation ends and the pages have their content
    // Until the input dialog hosts the tool-bar page, a small dialog of our own shows it.
    connect(m_bars, &ToolBarManager::pageRequested, this, [this](int mode) {
        if (mode == 2) {
            if (m_toolBarsPage)
                m_toolBarsPage->refill();
            return;
        }
        if (mode == 3) {
            emit shortcutPageRequested();
            return;
        }
        if (mode != 0)
            return;
        QDialog dialog(m_window);
        dialog.setObjectName(QStringLiteral("fBekerToolBars"));
        dialog.setWindowTitle(cleanCaption(nrv::texts().general(273)));
        auto* layout = new QVBoxLayout(&dialog);
        m_toolBarsPage = new ToolBarsPage(m_bars, &dialog);
        layout->addWidget(m_toolBarsPage);
        dialog.resize(320, 360);
        dialog.exec();
        m_toolBarsPage = nullptr;
        m_window->activateWindow();
    });
    connectCommands();
}

FrameWiring::~FrameWiring() = default;

void FrameWiring::connectCommands()
{
    const auto appCommands = m_actions.forArea<Area::App>();
    appCommands.handle(cmd::mi_fullview, this, [this] { m_full->toggleFullScreen(); });
    appCommands.handle(cmd::mi_toolbars1, this, [this] { m_bars->applyToolBarMenuChecks(); });
    appCommands.handle(cmd::mi_toolbars2, this, [this] { m_bars->applyToolBarMenuChecks(); });
    appCommands.handle(cmd::mitoolbar1, this, [this] { m_bars->customizeToolBars(0); });
    appCommands.handle(cmd::mitoolbar2, this, [this] { m_bars->customizeToolBars(1); });
    appCommands.handle(cmd::mitoolbar3, this, [this] { m_bars->customizeToolBars(3); });
    appCommands.handle(cmd::pnl_comp0, this, [this] { m_palette->showItemPage(m_palette->pageItem(0)); });
    // Opening the tool-bar menu shows whether they are locked.
    if (m_actions.contains(cmd::menu::mi_toolbars))
        m_actions.whenMade(cmd::menu::mi_toolbars, this, [this](QMenu* menu) {
            const auto showLock = [this] {
                if (QAction* lock = m_actions.actionToPlace(cmd::mitoolbar2)) { // in the menu
                    lock->setCheckable(true);
                    lock->setChecked(nrv::settings().flag(Setting::ProgramFixToolbars));
                }
            };
            showLock();
            connect(menu, &QMenu::aboutToShow, this, showLock);
        });
}

bool FrameWiring::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu || !isSignalConnected(QMetaMethod::fromSignal(&FrameWiring::toolBarMenuRequested)))
        return QObject::eventFilter(watched, event);
    emit toolBarMenuRequested();
    return true;
}

void FrameWiring::finishCreation()
{
    Settings& s = nrv::settings();
    if (s.text(Setting::ProgramFixToolbars).trimmed() == QLatin1String("1"))
        m_bars->customizeToolBars(1); // they float as made; start-up locks them
    QAction* general = m_actions.actionToPlace(cmd::mi_toolbars1);
    QAction* palette = m_actions.actionToPlace(cmd::mi_toolbars2);
    // The user-command tool bar is made by its feature after the frame: page 5 takes it now,
    // with the commands read by then.
    if (auto* users = m_window->findChild<QToolBar*>(QStringLiteral("tool_useractions")))
        m_palette->setUserCommandsBar(users);
    // A palette with nothing on any page is no tool: it stays hidden, and its command waits for
    // the pages' buttons.
    if (m_palette->isEmpty() && palette)
        ActionRegistry::markComingLater(palette);
    const bool generalOn = s.text(Setting::CompPaletteVisibleBasic).trimmed() != QLatin1String("0");
    const bool paletteOn = s.text(Setting::CompPaletteVisible).trimmed() != QLatin1String("0");
    if (general && palette) {
        general->setCheckable(true);
        palette->setCheckable(true);
        general->setChecked(generalOn);
        palette->setChecked(paletteOn && !m_palette->isEmpty());
    }
    m_bars->setMainDockVisible(generalOn);
    m_paletteBar->setVisible(paletteOn && !m_palette->isEmpty());
    applySavedOptions();
    m_skins->repaintWithSkin(1, 0, nullptr);
    m_skins->watchWindowShows(true);
}

void FrameWiring::applySavedOptions()
{
    m_jumps->setTabJumpActions(nrv::settings().text(Setting::ProgramALTJump).trimmed() == QLatin1String("1") ? 1 : 0);
}

void FrameWiring::prepareClose()
{
    m_full->storeVisibilityBeforeFullScreen();
    if (m_full->isFullScreen()) {
        // Leaving full screen writes the settings from the menu checks: keep what was stored.
        const QString general = nrv::settings().text(Setting::CompPaletteVisibleBasic),
                      palette = nrv::settings().text(Setting::CompPaletteVisible);
        m_full->toggleFullScreen(true);
        nrv::settings().setText(Setting::CompPaletteVisibleBasic, general);
        nrv::settings().setText(Setting::CompPaletteVisible, palette);
    }
    m_jumps->setTabJumpActions(0);
}
