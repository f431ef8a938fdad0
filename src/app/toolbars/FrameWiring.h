#pragma once
// Hooks the skins, tool bars, palette, full screen and tab jumps into a
// main window: the window makes one of these at creation and calls the few methods
// below at the moments they name. Commands come from the window's action table.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class ActionRegistry;
class QAction;
class QMainWindow;
class QTabWidget;
class QToolBar;
class QWidget;
class FullScreenController;
class PageJumpActions;
class SkinManager;
class ToolBarManager;
class ToolBarsPage;
class ToolPalette;

class FrameWiring : public QObject
{
    Q_OBJECT
public:
    // `page` holds the document tabs. Make it after the window's tool bars and dock panels exist.
    FrameWiring(QMainWindow* window, const ActionRegistry& actions, QTabWidget* page, QObject* parent = nullptr);
    ~FrameWiring() override;

    // End of the window's creation: the palette under the tool bars, locked tool bars (241),
    // tool bar and palette visibility (178, 154), Alt+digit jumps (270), the skin and fonts,
    // and theming of every window on its first showing.
    void finishCreation();
    // Options saved: the jumps follow setting 270.
    void applySavedOptions();
    // The close request, before the settings are written: the tool bars as they were before
    // full screen, then full screen left and the jumps freed.
    void prepareClose();

    SkinManager& skins() { return *m_skins; }
    ToolBarManager& toolBars() { return *m_bars; }
    FullScreenController& fullScreen() { return *m_full; }
    PageJumpActions& pageJumps() { return *m_jumps; }
    ToolPalette* toolPalette() const { return m_palette; }

signals:
    // What the commands hand over to other parts.
    void shortcutPageRequested(); // the page of the commands' keys
    void toolBarMenuRequested();  // right button on a general tool bar

protected:
    // Right button on a general tool bar: the shared menu's three tool-bar commands.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();

    QMainWindow* m_window;
    const ActionRegistry& m_actions;
    std::unique_ptr<SkinManager> m_skins;
    ToolPalette* m_palette = nullptr;
    QToolBar* m_paletteBar = nullptr;
    ToolBarManager* m_bars = nullptr;
    FullScreenController* m_full = nullptr;
    PageJumpActions* m_jumps = nullptr;
    QPointer<ToolBarsPage> m_toolBarsPage;
};
