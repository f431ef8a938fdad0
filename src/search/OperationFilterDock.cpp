/*
 * Hosts the filter panel in a dock on the left, hidden at first, and ties it to the program's
 * commands. The show command and the dock's visibility follow each other, and the panel is
 * refilled on showing and on a tab change while visible. connectCommands restores the coloured
 * display from the settings and gives the panel its popup actions, which has to happen before the
 * panel makes its controls. The action registry and the help object are kept by reference, so both
 * must outlive the dock.
 */
#include "search/OperationFilterDock.h"

#include <QListWidget>
#include <QMainWindow>
#include <QTabWidget>

#include "core/Services.h"
#include "core/capabilities/Help.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/Settings.h"
#include "search/OperationFilterPanel.h"

OperationFilterDock::OperationFilterDock(QMainWindow* window, ActiveDocument& document, const ActionRegistry& actions, Help& help,
                                         QTabWidget* tabs)
    : QDockWidget(QStringLiteral("Műveleti szűrő"), window), m_panel(new OperationFilterPanel(document, this)), m_actions(actions)
{
    setObjectName(QStringLiteral("tool_filter"));
    setWidget(m_panel);
    window->addDockWidget(Qt::LeftDockWidgetArea, this);
    hide();
    if (actions.contains(cmd::mi_filtershowpanel)) {
        actions.forArea<Area::Search>().handleToggled(cmd::mi_filtershowpanel, this, [this](bool on) {
            if (on)
                m_panel->refresh();
            setVisible(on);
        });
        // The signal also comes when docks sharing a tab area are switched, so the handler asks
        // isVisible() instead of using the argument.
        connect(this, &QDockWidget::visibilityChanged, this, [this](bool) {
            // Closed by its own button: the command's tick follows.
            if (!isVisible() && m_actions.isChecked(cmd::mi_filtershowpanel) && !isMinimized())
                m_actions.setChecked(cmd::mi_filtershowpanel, false);
        });
    }
    // A hidden dock is not refilled here; the show command refreshes it before it appears.
    if (tabs)
        connect(tabs, &QTabWidget::currentChanged, this, [this] {
            if (isVisible())
                m_panel->refresh();
        });
    connectCommands(help);
}

void OperationFilterDock::connectCommands(Help& help)
{
    const auto searchCommands = m_actions.forArea<Area::Search>();
    OperationFilterPanel* filter = m_panel;
    // Any stored text but "0" means coloured. The tick is set before the handler is attached, so
    // start-up does not write the setting back, and the panel is told directly.
    m_actions.setChecked(cmd::mi_filter1, nrv::settings().text(Setting::FilterColoredList) != QLatin1String("0"));
    filter->setColouredDisplay(m_actions.isChecked(cmd::mi_filter1));
    searchCommands.handleToggled(cmd::mi_filter1, this, [filter](bool on) {
        nrv::settings().setFlag(Setting::FilterColoredList, on);
        filter->setColouredDisplay(on);
    });
    // refresh empties the filter's looks, so the filter is built again with the present whole-text
    // choice. The count reported includes the group headers.
    searchCommands.handle(cmd::mispell6, this, [filter] {
        filter->refresh();
        filter->buildFilter(filter->checksWholeText());
        // Only highlighters made from a definition file have classes to list; the count says
        // the list was made again.
        const int classes = filter->classList()->count();
        nrv::messages().showInfo(classes == 0 ? QStringLiteral("Az aktuális dokumentum színkiemelőjének nincsenek választható stílusai.")
                                              : QStringLiteral("A stíluslista frissítve (%1 sor).").arg(classes),
                                 MessageLevel::Information);
    });
    searchCommands.handle(cmd::mifilter3, this, [&help] { help.openPage(QStringLiteral("operation_filter")); });
    // The list's popup places them.
    QList<QAction*> popup;
    for (ActionId id : {cmd::mi_filter1, cmd::mispell6, cmd::mifilter3})
        if (m_actions.contains(id))
            popup << m_actions.actionToPlace(id);
    filter->setPopupActions(popup);
    // The command is a toggle: triggering it while ticked would hide the panel, so it is triggered
    // only when unticked.
    connect(filter, &OperationFilterPanel::showRequested, this, [this] {
        if (m_actions.contains(cmd::mi_filtershowpanel) && !m_actions.isChecked(cmd::mi_filtershowpanel))
            m_actions.trigger(cmd::mi_filtershowpanel);
    });
}
