/*
 * Puts the filter panel in a left dock that starts hidden, and keeps it in step with a checkable
 * action. Both the action and the tab widget may be null; their connections are then left out.
 */
#include "app/frame/OperationFilterDock.h"

#include <QAction>
#include <QMainWindow>
#include <QTabWidget>

#include "search/OperationFilterPanel.h"

OperationFilterDock::OperationFilterDock(QMainWindow* window, ActiveDocument& document, QAction* toggle, QTabWidget* tabs)
    : QDockWidget(QStringLiteral("Műveleti szűrő"), window), m_panel(new OperationFilterPanel(document, this))
{
    setObjectName(QStringLiteral("tool_filter"));
    setWidget(m_panel);
    window->addDockWidget(Qt::LeftDockWidgetArea, this);
    hide();
    if (toggle) {
        connect(toggle, &QAction::toggled, this, [this](bool on) {
            // Refilled before it shows, because tab changes are passed over while the dock is
            // hidden.
            if (on)
                m_panel->refresh();
            setVisible(on);
        });
        connect(this, &QDockWidget::visibilityChanged, toggle, [this, toggle](bool) {
            // Closed by its own button: the command's tick follows.
            if (!isVisible() && toggle->isChecked() && !isMinimized())
                toggle->setChecked(false);
        });
    }
    if (tabs)
        connect(tabs, &QTabWidget::currentChanged, this, [this] {
            if (isVisible())
                m_panel->refresh();
        });
}
