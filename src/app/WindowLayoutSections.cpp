#include "app/WindowLayoutSections.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/Setting.h"
#include "core/settings/Settings.h"
#include "core/spaces/WorkspaceSections.h"
#include "utils/IniFile.h"
#include "utils/IniRoutines.h"
#include "utils/TextPlaces.h"

namespace {
const QString kTool = QStringLiteral("Tool");
// The window's own layout of tool bars and panels, as Qt saves it: only restoring it makes a tool
// bar float again, which no call can do for a single bar.
const QString kWindowLayout = QStringLiteral("WindowLayout");
constexpr int kWindowLayoutVersion = 1;

QString areaName(Qt::ToolBarArea area)
{
    switch (area) {
    case Qt::BottomToolBarArea:
        return QStringLiteral("dockbottom");
    case Qt::LeftToolBarArea:
        return QStringLiteral("dockleft");
    case Qt::RightToolBarArea:
        return QStringLiteral("dockright");
    default:
        return QStringLiteral("dockmain");
    }
}

Qt::ToolBarArea toolBarArea(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("dockbottom"))
        return Qt::BottomToolBarArea;
    if (n == QLatin1String("dockleft"))
        return Qt::LeftToolBarArea;
    if (n == QLatin1String("dockright"))
        return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

QString dockAreaName(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea:
        return QStringLiteral("dockleft");
    case Qt::RightDockWidgetArea:
        return QStringLiteral("dockright");
    case Qt::TopDockWidgetArea:
        return QStringLiteral("docktop");
    case Qt::BottomDockWidgetArea:
        return QStringLiteral("dockbottom");
    default:
        return QString();
    }
}

Qt::DockWidgetArea dockArea(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("dockleft"))
        return Qt::LeftDockWidgetArea;
    if (n == QLatin1String("dockright"))
        return Qt::RightDockWidgetArea;
    if (n == QLatin1String("docktop"))
        return Qt::TopDockWidgetArea;
    if (n == QLatin1String("dockbottom"))
        return Qt::BottomDockWidgetArea;
    return Qt::NoDockWidgetArea;
}

// The section of a tool bar: "tool" and its name from the first "_" on.
QString toolBarSection(const QToolBar* bar)
{
    const QString name = bar->objectName();
    const int cut = name.indexOf(QLatin1Char('_'));
    return cut < 0 ? QString() : QStringLiteral("tool") + name.mid(cut);
}

// The command whose check shows each panel.
std::optional<ActionId> panelCommand(const QString& panel)
{
    static const struct
    {
        const char* panel;
        ActionId command;
    } kCommands[] = {{"tool_left", cmd::mi_leftbar},
                     {"tool_clipboard", cmd::mi_clipboard},
                     {"tool_searchhistory", cmd::mi_showsearched},
                     {"tool_files", cmd::mi_filebar},
                     {"tool_operation", cmd::mi_operation},
                     {"tool_spell", cmd::mi_spellshowpanel},
                     {"tool_filter", cmd::mi_filtershowpanel},
                     {"tool_content", cmd::mi_content},
                     {"tool_overview", cmd::mi_overview},
                     {"tool_webbrowser", cmd::mi_previewactive},
                     {"tool_compare", cmd::mi_compare},
                     {"tool_linkcontrol", cmd::mi_linkcontrol},
                     {"tool_tinymce", cmd::mi_tinymcecontrol},
                     {"tool_cmd", cmd::mi_cmd10},
                     {"tool_recent", cmd::mi_recenttool}};
    for (const auto& c : kCommands)
        if (panel.compare(QLatin1String(c.panel), Qt::CaseInsensitive) == 0)
            return c.command;
    return std::nullopt;
}

// A docked panel's place among the shown panels of its dock, counted from the top (or from the
// left in a dock that runs across the window); 0 for a floating one.
int dockPosition(const QMainWindow& window, QDockWidget* dock)
{
    if (dock->isFloating())
        return 0;
    const Qt::DockWidgetArea area = window.dockWidgetArea(dock);
    const bool across = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    const auto along = [across](const QDockWidget* d) { return across ? d->x() : d->y(); };
    int position = 0;
    for (QDockWidget* other : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != dock && !other->isFloating() && !other->isHidden() && window.dockWidgetArea(other) == area
            && along(other) < along(dock))
            ++position;
    return position;
}

// The panels of each dock in their saved order: each is added again at its dock's end.
void restoreDockOrder(QMainWindow& window, const IniFile& file)
{
    struct Place
    {
        QDockWidget* dock;
        Qt::DockWidgetArea area;
        int position;
    };
    QList<Place> places;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = dock->objectName();
        if (name.isEmpty() || name == QLatin1String("tooldebug") || !file.hasKey(name, QStringLiteral("V")))
            continue;
        if (const Qt::DockWidgetArea area = dockArea(file.readString(name, QStringLiteral("P"))); area != Qt::NoDockWidgetArea)
            places.append({dock, area, toIntOrDefault(file.readString(name, QStringLiteral("S")), 0)});
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return std::tie(a.area, a.position) < std::tie(b.area, b.position); });
    for (const Place& p : places) {
        p.dock->setFloating(false);
        window.addDockWidget(p.area, p.dock);
    }
}

void saveLayout(QMainWindow& window, const ActionRegistry& actions, IniFile& file)
{
    file.writeString(kTool, kWindowLayout, QString::fromLatin1(window.saveState(kWindowLayoutVersion).toBase64()));
    // Tool bars: their dock and place in it, or their floating place; rows counted per dock.
    const QList<QToolBar*> bars = window.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolBar* bar : bars) {
        const QString section = toolBarSection(bar);
        if (section.isEmpty())
            continue;
        if (bar->isFloating()) {
            file.writeString(section, QStringLiteral("W"), QString());
            file.writeString(section, QStringLiteral("X"), QString::number(bar->x()));
            file.writeString(section, QStringLiteral("Y"), QString::number(bar->y()));
        } else {
            const Qt::ToolBarArea area = window.toolBarArea(bar);
            const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
            QList<int> rows;
            for (QToolBar* other : bars)
                if (!other->isFloating() && window.toolBarArea(other) == area && !other->isHidden())
                    rows.append(horizontal ? other->y() : other->x());
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            file.writeString(section, QStringLiteral("W"), areaName(area));
            file.writeString(section, QStringLiteral("P"), QString::number(horizontal ? bar->x() : bar->y()));
            file.writeString(section, QStringLiteral("R"),
                             QString::number(std::max(0, int(rows.indexOf(horizontal ? bar->y() : bar->x())))));
        }
        file.writeString(kTool + section.mid(4), QStringLiteral("V"), bar->isHidden() ? QStringLiteral("0") : QStringLiteral("1"));
    }
    const auto checked = [&](ActionId id) { return boolToDigit(actions.isChecked(id)); };
    file.writeString(kTool, QStringLiteral("Visible1"), checked(cmd::mi_toolbars1));
    file.writeString(kTool, QStringLiteral("Visible2"), checked(cmd::mi_toolbars2));

    // Docked panels: visibility, bounds and dock; the preview panel never opens by itself.
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = dock->objectName();
        if (name.isEmpty() || name == QLatin1String("tooldebug"))
            continue;
        const bool shown = !dock->isHidden() && name != QLatin1String("tool_preview");
        file.writeString(name, QStringLiteral("V"), boolToDigit(shown));
        const QRect r = dock->geometry();
        file.writeString(name, QStringLiteral("X"), QString::number(r.x()));
        file.writeString(name, QStringLiteral("Y"), QString::number(r.y()));
        file.writeString(name, QStringLiteral("W"), QString::number(r.width()));
        file.writeString(name, QStringLiteral("H"), QString::number(r.height()));
        file.writeString(name, QStringLiteral("P"), dock->isFloating() ? QString() : dockAreaName(window.dockWidgetArea(dock)));
        file.writeString(name, QStringLiteral("S"), QString::number(dockPosition(window, dock)));
    }
}

// The window's saved layout, when the file has one Qt accepts. Panels keep the visibility they
// had: what shows a panel is its command, which the panel keys decide afterwards. So do the
// bars the program places itself (Tag 1, the palette): the settings show them.
bool restoreWindowLayout(QMainWindow& window, const IniFile& file)
{
    const QByteArray state = QByteArray::fromBase64(file.readString(kTool, kWindowLayout).toLatin1());
    if (state.isEmpty())
        return false;
    QList<std::pair<QWidget*, bool>> hidden;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        hidden.append({dock, dock->isHidden()});
    for (QToolBar* bar : window.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->property("Tag").toInt() == 1)
            hidden.append({bar, bar->isHidden()});
    const bool restored = window.restoreState(state, kWindowLayoutVersion);
    for (const auto& [widget, wasHidden] : hidden)
        if (widget->isHidden() != wasHidden)
            widget->setHidden(wasHidden);
    return restored;
}

// Tool bars floated before the window was first shown end up under it once the window manager
// maps it: they are raised when the window first becomes active. This is not a leftover of the
// load running with updates off: with a workspace that floats a bar, the bar still starts
// mapped under the main window without the raise (openbox), and shows with it.
class FloatingBarsRaiser : public QObject
{
public:
    explicit FloatingBarsRaiser(QMainWindow& window) : QObject(&window), m_window(window)
    {
        setObjectName(QStringLiteral("floatingBarsRaiser"));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::WindowActivate) {
            for (QToolBar* bar : m_window.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
                if (bar->isFloating() && bar->isVisible())
                    bar->raise();
            m_window.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QMainWindow& m_window;
};

// A floating tool bar's place, moved so that the whole bar is on the screen.
QPoint floatingPlace(QPoint wanted, QSize bar, const QRect& screen)
{
    if (!screen.isValid())
        return wanted;
    return {qBound(screen.left(), wanted.x(), qMax(screen.left(), screen.right() + 1 - bar.width())),
            qBound(screen.top(), wanted.y(), qMax(screen.top(), screen.bottom() + 1 - bar.height()))};
}

// The tool bars by their keys. After the window's layout was restored, only the bars it left
// elsewhere than the keys say are placed again; without that layout a bar that floated comes
// back to its dock, since a single tool bar cannot be set floating.
void restoreToolBars(QMainWindow& window, const IniFile& file, bool layoutRestored)
{
    struct Place
    {
        QToolBar* bar;
        Qt::ToolBarArea area;
        int row;
        int position;
    };
    QList<Place> places;
    const QScreen* screen = window.screen();
    for (QToolBar* bar : window.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString section = toolBarSection(bar);
        if (section.isEmpty() || !file.hasSection(section))
            continue;
        const QString dock = file.readString(section, QStringLiteral("W"));
        if (layoutRestored && dock.isEmpty() && bar->isFloating()) {
            const QPoint wanted(toIntOrDefault(file.readString(section, QStringLiteral("X")), bar->x()),
                                toIntOrDefault(file.readString(section, QStringLiteral("Y")), 0));
            bar->move(floatingPlace(wanted, bar->frameGeometry().size(), screen ? screen->availableGeometry() : QRect()));
            if (!window.isActiveWindow() && !window.findChild<QObject*>(QStringLiteral("floatingBarsRaiser"), Qt::FindDirectChildrenOnly))
                new FloatingBarsRaiser(window);
            continue;
        }
        if (layoutRestored && !dock.isEmpty() && !bar->isFloating() && window.toolBarArea(bar) == toolBarArea(dock))
            continue;
        places.append({bar, dock.isEmpty() ? window.toolBarArea(bar) : toolBarArea(dock),
                       toIntOrDefault(file.readString(section, QStringLiteral("R")), 0),
                       toIntOrDefault(file.readString(section, QStringLiteral("P")), 0)});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tie(a.area, a.row, a.position) < std::tie(b.area, b.row, b.position);
    });
    for (int i = 0; i < places.size(); ++i) {
        const Place& p = places.at(i);
        if (i > 0 && places.at(i - 1).area == p.area && places.at(i - 1).row != p.row)
            window.addToolBarBreak(p.area);
        window.addToolBar(p.area, p.bar);
    }
    for (QToolBar* bar : window.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString section = toolBarSection(bar);
        if (!section.isEmpty() && file.hasSection(section)
            && file.readString(kTool + section.mid(4), QStringLiteral("V")) == QLatin1String("0"))
            bar->hide();
    }
}

// The panels by their keys; their order in each dock is the restored layout's when there is one.
void restorePanels(QMainWindow& window, const ActionRegistry& actions, const IniFile& file, bool layoutRestored)
{
    if (!layoutRestored)
        restoreDockOrder(window, file);
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = dock->objectName();
        if (name.isEmpty() || name == QLatin1String("tooldebug") || !file.hasKey(name, QStringLiteral("V")))
            continue;
        const bool shown =
            file.readString(name, QStringLiteral("V"), QStringLiteral("1")) == QLatin1String("1") && name != QLatin1String("tool_preview");
        const QRect now = dock->geometry();
        const int x = toIntOrDefault(file.readString(name, QStringLiteral("X")), now.x());
        const int y = toIntOrDefault(file.readString(name, QStringLiteral("Y")), now.y());
        const int w = std::min(toIntOrDefault(file.readString(name, QStringLiteral("W")), now.width()), std::max(1, window.width() / 2));
        const int h = std::min(toIntOrDefault(file.readString(name, QStringLiteral("H")), now.height()), std::max(1, window.height() / 2));
        const QString dockName = file.readString(name, QStringLiteral("P"));
        if (dockName.isEmpty()) {
            dock->setFloating(true);
            dock->setGeometry(x, y, w, h);
        }
        const Qt::DockWidgetArea area = dockName.isEmpty() ? Qt::NoDockWidgetArea : dockArea(dockName);
        const auto resize = [&] {
            if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
                window.resizeDocks({dock}, {w}, Qt::Horizontal);
            else if (area != Qt::NoDockWidgetArea)
                window.resizeDocks({dock}, {h}, Qt::Vertical);
        };
        if (area != Qt::NoDockWidgetArea) {
            dock->setFloating(false);
            if (window.dockWidgetArea(dock) != area)
                window.addDockWidget(area, dock);
            resize();
        }
        // The command that shows the panel follows, so that its feature does what showing needs
        // (a file panel lists its folder) and the command's tick matches. At start every command
        // is still off until the window has shown: it runs for this once all the same.
        const std::optional<ActionId> command = panelCommand(name);
        if (actions.contains(command) && !actions.isComingLater(*command) && (actions.isEnabled(*command) || nrv::startingUp)) {
            if (actions.isChecked(*command) != shown) {
                actions.triggerDuringStart(*command);
                resize(); // a panel's first showing may size it to its own default
            }
        } else {
            dock->setVisible(shown);
        }
    }
}
} // namespace

WindowLayoutSections::WindowLayoutSections(QMainWindow& window, const ActionRegistry& actions) : QObject(&window)
{
    QMainWindow* frame = &window;
    const ActionRegistry* commands = &actions;

    WorkspaceSection layout;
    layout.name = QStringLiteral("layout");
    layout.order = WorkspaceSections::Layout;
    layout.save = [frame, commands](IniFile& file, const WorkspaceParts& parts) {
        if (parts.layout)
            saveLayout(*frame, *commands, file);
    };
    layout.load = [frame, commands](const IniFile& file, const WorkspaceLoad&) {
        if (nrv::settings().text(Setting::SpaceSaveToolbars) == QLatin1String("0"))
            return;
        frame->setUpdatesEnabled(false);
        const bool layoutRestored = restoreWindowLayout(*frame, file);
        restoreToolBars(*frame, file, layoutRestored);
        restorePanels(*frame, *commands, file, layoutRestored);
        frame->setUpdatesEnabled(true);
        // A bar or panel that became a window meanwhile is not reached by the window's switch.
        for (QWidget* child : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isWindow() && (qobject_cast<QToolBar*>(child) || qobject_cast<QDockWidget*>(child)))
                child->setUpdatesEnabled(true);
    };
    m_sections.add(std::move(layout));

    WorkspaceSection left;
    left.name = QStringLiteral("left");
    left.order = WorkspaceSections::LeftPanel;
    left.save = [frame](IniFile& file, const WorkspaceParts& parts) {
        if (!parts.leftPanel)
            return;
        if (auto* dock = frame->findChild<QDockWidget*>(QStringLiteral("tool_left"), Qt::FindDirectChildrenOnly)) {
            file.writeString(QStringLiteral("Left"), QStringLiteral("P"), QStringLiteral("0"));
            file.writeString(QStringLiteral("Left"), QStringLiteral("W"), QString::number(dock->width()));
        }
    };
    left.load = [frame](const IniFile& file, const WorkspaceLoad&) {
        auto* dock = frame->findChild<QDockWidget*>(QStringLiteral("tool_left"), Qt::FindDirectChildrenOnly);
        if (!dock || !file.hasKey(QStringLiteral("Left"), QStringLiteral("W")))
            return;
        const int width = std::max(217, toIntOrDefault(file.readString(QStringLiteral("Left"), QStringLiteral("W")), 217));
        frame->resizeDocks({dock}, {width}, Qt::Horizontal);
    };
    m_sections.add(std::move(left));
}
