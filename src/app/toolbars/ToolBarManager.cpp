/*
 * Keeps the customisable tool bars with their starting areas, and decides when each is shown. Two
 * states take part: m_dockVisible for the whole group and m_wanted for the single bar. Menu checks
 * arrive through applyToolBarMenuChecks() and the page's ticks through saveToolBarPage(), while
 * pageRequested() asks the outside for a page.
 */
#include "app/toolbars/ToolBarManager.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

#include "core/Services.h"

ToolBarManager::ToolBarManager(QMainWindow* window, QObject* parent) : QObject(parent), m_window(window)
{
    const auto bars = window->findChildren<QToolBar*>();
    for (QToolBar* bar : bars) {
        // A bar that is already locked is not floatable and would be left out, so the manager has
        // to be made before the bars are locked.
        if (bar->property("Tag").toInt() == 1 || !bar->isFloatable())
            continue;
        if (!bar->objectName().toLower().startsWith(QLatin1String("tool_")))
            continue;
        m_bars.append(bar);
        // This area is where a reset puts the bar back, so it has to be read before any saved
        // layout moves the bars.
        m_defaultArea.insert(bar, int(window->toolBarArea(bar)));
        m_wanted.insert(bar, !bar->isHidden());
    }
    const auto docks = window->findChildren<QDockWidget*>();
    for (QDockWidget* d : docks)
        m_defaultDockArea.insert(d, int(window->dockWidgetArea(d)));
}

bool ToolBarManager::isLocked(const QToolBar* bar)
{
    return !bar->isFloatable() && !bar->isMovable();
}

void ToolBarManager::customizeToolBars(int mode)
{
    if (mode == 1) {
        bool lastLocked = false;
        for (QToolBar* bar : std::as_const(m_bars)) {
            bar->setUpdatesEnabled(false);
            // Each bar flips by its own flag: a floatable one loses both floating and moving,
            // another gets both.
            const bool lock = bar->isFloatable();
            bar->setFloatable(!lock);
            bar->setMovable(!lock);
            bar->setUpdatesEnabled(true);
            lastLocked = lock;
        }
        if (!m_bars.isEmpty())
            nrv::settings().setFlag(Setting::ProgramFixToolbars, lastLocked);
        return;
    }
    emit pageRequested(mode);
}

QList<QPair<QString, bool>> ToolBarManager::toolBarListItems() const
{
    QList<QPair<QString, bool>> out;
    // While the group is hidden every bar reports hidden, so the bar's own state comes from
    // m_wanted instead.
    for (QToolBar* bar : m_bars)
        out.append({bar->windowTitle(), m_dockVisible ? !bar->isHidden() : m_wanted.value(bar)});
    return out;
}

void ToolBarManager::setBarShown(QToolBar* bar, bool on)
{
    m_wanted[bar] = on;
    if (m_dockVisible)
        bar->setVisible(on);
}

void ToolBarManager::saveToolBarPage(bool reset, const QList<bool>& ticks)
{
    m_window->setUpdatesEnabled(false);
    for (int i = 0; i < m_bars.size(); ++i) {
        QToolBar* bar = m_bars.at(i);
        if (reset) {
            m_window->addToolBar(Qt::ToolBarArea(m_defaultArea.value(bar, Qt::TopToolBarArea)), bar);
            setBarShown(bar, true);
        } else {
            setBarShown(bar, ticks.value(i, false));
        }
    }
    for (auto it = m_defaultDockArea.cbegin(); it != m_defaultDockArea.cend(); ++it) {
        QDockWidget* d = it.key();
        // Panels that had no dock area at construction stay where they are; the others return on a
        // plain save as well as on a reset.
        if (!d || it.value() == Qt::NoDockWidgetArea)
            continue;
        d->setFloating(false);
        m_window->addDockWidget(Qt::DockWidgetArea(it.value()), d);
    }
    m_window->setUpdatesEnabled(true);
    if (reset)
        customizeToolBars(2);
}

void ToolBarManager::setMainDockVisible(bool on)
{
    // Without this return a second hide would read the already hidden bars and record each of them
    // as unwanted, and the next show would bring none back.
    if (on == m_dockVisible)
        return;
    if (!on)
        for (QToolBar* bar : std::as_const(m_bars))
            m_wanted[bar] = !bar->isHidden();
    m_dockVisible = on;
    for (QToolBar* bar : std::as_const(m_bars))
        bar->setVisible(on && m_wanted.value(bar));
}

bool ToolBarManager::isPaletteVisible() const
{
    return m_palette && !m_palette->isHidden();
}

void ToolBarManager::applyToolBarMenuChecks()
{
    // Both states are read before anything is shown or hidden; without a menu item the present
    // state is kept.
    const bool general = m_general ? m_general->isChecked() : m_dockVisible;
    const bool palette = m_paletteAction ? m_paletteAction->isChecked() : isPaletteVisible();
    setMainDockVisible(general);
    if (m_palette)
        m_palette->setVisible(palette);
    nrv::settings().setFlag(Setting::CompPaletteVisibleBasic, general);
    nrv::settings().setFlag(Setting::CompPaletteVisible, palette);
}
