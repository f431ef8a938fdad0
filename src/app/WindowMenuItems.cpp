#include "app/WindowMenuItems.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include "app/frame/MessageCentre.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/Settings.h"
#include "editor/contextmenu/ContextMenuHost.h"

WindowMenuItems::WindowMenuItems(QMainWindow* window, ContextMenuHost& menus, ActionRegistry& actions, MessageCentre& messages)
    : QObject(window), m_window(window)
{
    menus.sources().toolBars = this;
    // The three items are the tool-bar menu's own commands: customise, lock, keys.
    menus.handle(UniversalCommand::ToolBars, this, [&actions](const UniversalMenuItem& item, Qt::KeyboardModifiers) {
        const ActionId id = item.caption == nrv::texts().general(271) ? cmd::mitoolbar2
            : item.caption == nrv::texts().general(34)                ? cmd::mitoolbar3
                                                                      : cmd::mitoolbar1;
        actions.trigger(id);
    });
    menus.handle(UniversalCommand::StatusPanel, this, [&actions, &messages](const UniversalMenuItem& item, Qt::KeyboardModifiers) {
        if (item.hint != QLatin1String("1"))
            return;
        actions.setChecked(cmd::mi_displaysimple, false);
        messages.showStatusShortInfo(QString(), false);
    });
    // Qt's own list of bars and panels gives way to the tool bars' menu.
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window, &QWidget::customContextMenuRequested, this, [this, &menus](const QPoint& at) {
        if (onDockArea(at))
            menus.show(16);
    });
}

bool WindowMenuItems::toolBarsLocked() const
{
    return nrv::settings().integer(Setting(241)) == 1;
}

bool WindowMenuItems::onDockArea(const QPoint& at) const
{
    // As the window's own menu decided: nothing there (the empty dock area), a bar, or a panel
    // outside its contents; anything else of the window has a menu of its own or none.
    QWidget* child = m_window->childAt(at);
    if (!child)
        return true;
    for (; child && child != m_window; child = child->parentWidget()) {
        if (qobject_cast<QToolBar*>(child) || qobject_cast<QMenuBar*>(child))
            return true;
        if (auto* dock = qobject_cast<QDockWidget*>(child))
            return !(dock->widget() && dock->widget()->geometry().contains(child->mapFrom(m_window, at)));
    }
    return false;
}
