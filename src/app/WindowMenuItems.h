#pragma once
// The main window's own part of the shared context menu: the tool bars' menu (kind 16), shown
// also by a right click on the window's empty dock area, and the status panel's hide item.
#include <QObject>

#include "editor/contextmenu/MenuSources.h"

class ActionRegistry;
class ContextMenuHost;
class MessageCentre;
class QMainWindow;
class QPoint;

class WindowMenuItems : public QObject, public ToolBarState
{
    Q_OBJECT
public:
    WindowMenuItems(QMainWindow* window, ContextMenuHost& menus, ActionRegistry& actions, MessageCentre& messages);

    // ToolBarState: setting 241 locks the tool bars.
    bool toolBarsLocked() const override;
    // Whether a right click at `at` (window pixels) is on the dock area: its empty part, a tool
    // bar, a panel's title or the menu bar.
    bool onDockArea(const QPoint& at) const;

private:
    QMainWindow* m_window;
};
