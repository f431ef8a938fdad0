#pragma once
// The main window's customisable tool bars: the list the tool-bar page shows, lock and unlock,
// save and reset of the page, and showing or hiding the general tool bars and the palette.
// Customisable: tool bars whose name begins with "tool_" (any case), that float and whose
// "Tag" property is not 1, taken once when the manager is made (as the window was designed).
#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

class QDockWidget;
class QMainWindow;
class QToolBar;

class ToolBarManager : public QObject
{
    Q_OBJECT
public:
    explicit ToolBarManager(QMainWindow* window, QObject* parent = nullptr);

    const QList<QToolBar*>& customizableToolBars() const { return m_bars; }

    // The "Általános eszközök" and "Eszközpaletta" menu items and the palette they show.
    void setMenuActions(QAction* general, QAction* palette)
    {
        m_general = general;
        m_paletteAction = palette;
    }
    void setPaletteWidget(QWidget* palette) { m_palette = palette; }
    QWidget* paletteWidget() const { return m_palette; }
    QAction* generalAction() const { return m_general; }
    QAction* paletteAction() const { return m_paletteAction; }

    // Mode 0: the tool-bar page; 1: lock or unlock; 2: refill the page's list; 3: shortcut page.
    // Modes 0, 2 and 3 ask for the page (pageRequested) after the list is filled.
    void customizeToolBars(int mode);

    // Lines of the tool-bar page: caption and whether that tool bar is shown.
    QList<QPair<QString, bool>> toolBarListItems() const;
    // Save (ticks by list index) or reset of the page; every dock panel goes back to its dock.
    void saveToolBarPage(bool reset, const QList<bool>& ticks);

    // The general tool bars as one group ("dockmain"): hiding it keeps each bar's own state.
    void setMainDockVisible(bool on);
    bool isMainDockVisible() const { return m_dockVisible; }
    // Applies the two menu items' checks and stores them in settings 178 and 154.
    void applyToolBarMenuChecks();
    bool isPaletteVisible() const;

    // True when the tool bar cannot float or move.
    static bool isLocked(const QToolBar* bar);

signals:
    void pageRequested(int mode);

private:
    void setBarShown(QToolBar* bar, bool on);

    QMainWindow* m_window;
    QList<QToolBar*> m_bars;
    QHash<QToolBar*, int> m_defaultArea;
    QHash<QDockWidget*, int> m_defaultDockArea;
    QHash<QToolBar*, bool> m_wanted; // each bar's own state while the group is hidden
    bool m_dockVisible = true;
    QPointer<QAction> m_general, m_paletteAction;
    QPointer<QWidget> m_palette;
};
