/*
 * Connects the workspace store to the main window. The constructor registers one section each for
 * layout, addresses, left panel, colours, new-page defaults and file manager, every one a pair of
 * save and load functions working on an IniFile, and hooks up the menu, the panels and the
 * automatic save. The store reaches the open documents only through the nested Documents adapter.
 * Saving a layout writes both Qt's own state and readable keys; loading tries Qt's state first,
 * then lets the keys correct tool bars and panels. Choosing a workspace from the menu saves the
 * current one before loading the next.
 */
#include "app/workspace/WorkspaceWiring.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QDockWidget>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <array>

#include "app/InputDialogCommands.h"
#include "app/MainWindow.h"
#include "app/SecondaryWindows.h"
#include "app/options/InputDialog.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/ToolBarManager.h"
#include "app/workspace/WorkspacePanels.h"
#include "core/ProcessFlags.h"
#include "core/panels/PanelRegistry.h"
#include "documents/load/OpenCommands.h"
#include "core/LoadedFiles.h"
#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/windows/WindowTable.h"
#include "core/settings/Setting.h"
#include "documents/model/Document.h"
#include "documents/load/TabOpener.h"
#include "documents/save/ClosingLogic.h"
#include "documents/view/DocumentTabs.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "files/FileManagerFeature.h"
#include "files/manager/FilePanel.h"
#include "platform/DesktopLauncher.h"
#include "preview/AddressHistory.h"
#include "preview/BrowserTabs.h"
#include "preview/PreviewFeature.h"
#include "utils/IniFile.h"
#include "utils/IniRoutines.h"
#include "utils/TextPlaces.h"

// ---- the documents -------------------------------------------------------------------------

class WorkspaceWiring::Documents : public WorkspaceDocuments
{
public:
    // The adapter handed to WorkspaceStore as its view of the documents. It keeps only a reference
    // to the window and asks for documents() afresh in each call, so it holds no state that could
    // go stale.
    explicit Documents(MainWindow& window) : m_window(window) {}

    QString activeFile() const override
    {
        const DocumentTabs& tabs = m_window.documents()->tabs();
        const Document* d = tabs.documentAt(-1);
        // An empty string covers two cases: no document came back, or the document has no file
        // yet.
        return d && d->hasFile() ? d->path() : QString();
    }
    QStringList openFileList() const override
    {
        // Keeps the order in which the tabs list their files, so a later openFiles() with this
        // list adds new tabs in the same order.
        QStringList files;
        for (const QString& file : m_window.documents()->tabs().files())
            if (QFileInfo(file).isAbsolute()) // an untitled document's name is no file
                files.append(file);
        return files;
    }
    bool closeAll() override
    {
        DocumentWorkspace* docs = m_window.documents();
        // The question about unsaved changes comes before anything is closed: when askToSave()
        // returns false, the method leaves with every document still open. Closing first would
        // leave nothing to go back to.
        ClosingLogic closing(docs->documents(), docs->dialogs());
        if (!closing.askToSave(true))
            return false;
        closing.closeAll(false, false);
        // Success is judged by what is left, not by the closing call itself: one document still
        // open makes the result false.
        return docs->documents().count() == 0;
    }
    void openFiles(const QStringList& files, const QString& active) override
    {
        DocumentWorkspace* docs = m_window.documents();
        // The tab to show is only remembered in the loop and activated after the last file.
        // Waiting tabs are read when first shown, so activating inside the loop would read files
        // nobody asked to see yet.
        int activeTab = -1;
        for (const QString& file : files) {
            // A document open already (the file of the command line) keeps its tab.
            int tab = docs->tabs().tabOfFile(file);
            if (tab < 0) {
                // Read when first shown, as a file handed over while the program runs.
                tab = docs->tabs().addWaitingTab(file);
                docs->tabs().refreshTabList(tab, 0);
            }
            addLoadedFile(file);
            if (file == active)
                activeTab = tab;
        }
        // Stays -1 when the list is empty or the active file is not in it; the tab in front is
        // then left as it is.
        if (activeTab >= 0)
            docs->tabs().activateTab(activeTab);
    }
    void openNote(const QString& text) override
    {
        TabOpener::NewOptions options;
        options.initialText = text;
        m_window.documents()->opener().openNew(QLatin1Char('t'), options);
    }
    void openWebPage(const QString& address) override
    {
        // Without the preview feature the address is dropped silently, so callers need not test
        // for it.
        if (PreviewFeature* preview = m_window.features().preview)
            preview->browserTabs().open(address);
    }

private:
    MainWindow& m_window;
};

// ---- the window's own sections --------------------------------------------------------------

namespace {
// Serves twice: as the section holding the window layout and the two Visible keys, and as the
// prefix of the per-bar sections that hold a tool bar's V key.
const QString kTool = QStringLiteral("Tool");
// The window's own layout of tool bars and panels, as Qt saves it: only restoring it makes a tool
// bar float again, which no call can do for a single bar.
const QString kWindowLayout = QStringLiteral("WindowLayout");
// Given to both saveState() and restoreState(). Qt refuses a state saved under another number, so
// changing it makes older saved layouts fail to restore, and the readable keys then place
// everything by themselves.
constexpr int kWindowLayoutVersion = 1;
const QString kNewPage = QStringLiteral("New_Html");

// The wizard's fields the workspace keeps: key and control name.
using NewPageField = std::pair<const char*, const char*>;
// Built on the first call and shared by saving, loading, reading the wizard and filling it, so a
// field added here is handled in all four places. The first string is the key in the workspace
// file: renaming it loses values already saved. The second must equal the control's object name,
// or the field reads as empty.
const std::array<NewPageField, 11>& newPageFields()
{
    static const std::array<NewPageField, 11> fields{{{"Charset", "edtnewcharset"},
                                                      {"C1", "edtcolor2"},
                                                      {"C2", "edtcolor3"},
                                                      {"C3", "edtcolor4"},
                                                      {"C4", "edtcolor5"},
                                                      {"C5", "edtcolor6"},
                                                      {"BG", "edt_newbg"},
                                                      {"M1", "edt_newmargin1"},
                                                      {"M2", "edt_newmargin2"},
                                                      {"M3", "edt_newmargin3"},
                                                      {"M4", "edt_newmargin4"}}};
    return fields;
}

QString fieldText(QWidget* panel, const char* name)
{
    // A missing control gives a null pointer, which both casts pass on as null, so an unknown name
    // ends in the empty string and not in a crash.
    QWidget* w = panel->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return QString();
}

void setFieldText(QWidget* panel, const char* name, const QString& text)
{
    // A missing control is skipped. For a combo box that is not editable, setCurrentText() selects
    // an entry with that text and changes nothing when there is none.
    QWidget* w = panel->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentText(text);
}

QString areaName(Qt::ToolBarArea area)
{
    // The top area has no case of its own and is written as "dockmain" by the default branch;
    // toolBarArea() maps that name back to the top because it knows only the other three.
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
    // Reads names in any letter case. Whatever is not bottom, left or right, the empty string
    // included, becomes the top area, so a tool bar always gets a valid place.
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
    // The empty result matters to the reader of the file: restorePanels() takes an empty P key as
    // a floating panel.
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
    // Unlike toolBarArea(), an unknown name is not given a default dock but NoDockWidgetArea,
    // which the callers take as "do not move this panel".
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
    // For example, an object name "bar_edit" gives "tool_edit". A name without an underscore gives
    // an empty section, and callers skip such a bar in saving and loading alike. Since "tool" has
    // four letters, section.mid(4) elsewhere yields "_edit" again.
    const QString name = bar->objectName();
    const int cut = name.indexOf(QLatin1Char('_'));
    return cut < 0 ? QString() : QStringLiteral("tool") + name.mid(cut);
}

// The command whose check shows each panel.
const char* panelCommand(const QString& panel)
{
    // Pairs a dock's object name with the name of its command. restorePanels() triggers that
    // command instead of showing the dock directly, so a panel missing here has its visibility set
    // without its feature hearing of it through a command.
    static const struct
    {
        const char* panel;
        const char* command;
    } kCommands[] = {{"tool_left", "mi_leftbar"},
                     {"tool_clipboard", "mi_clipboard"},
                     {"tool_searchhistory", "mi_showsearched"},
                     {"tool_files", "mi_filebar"},
                     {"tool_operation", "mi_useractions"},
                     {"tool_spell", "mi_spellshowpanel"},
                     {"tool_filter", "mi_filtershowpanel"},
                     {"tool_content", "mi_content"},
                     {"tool_overview", "mi_overview"},
                     {"tool_webbrowser", "mi_previewactive"},
                     {"tool_compare", "mi_compare"},
                     {"tool_linkcontrol", "mi_linkcontrol"},
                     {"tool_tinymce", "mi_tinymcecontrol"},
                     {"tool_cmd", "mi_cmd10"},
                     {"tool_recent", "mi_recenttool"},
                     {"tool_clips", "mi_clip"}};
    for (const auto& c : kCommands)
        if (panel.compare(QLatin1String(c.panel), Qt::CaseInsensitive) == 0)
            return c.command;
    // Null tells restorePanels() that there is no command and that it must set the visibility
    // itself.
    return nullptr;
}

// A docked panel's place among the shown panels of its dock, counted from the top (or from the
// left in a dock that runs across the window); 0 for a floating one.
int dockPosition(const MainWindow& window, QDockWidget* dock)
{
    if (dock->isFloating())
        return 0;
    const Qt::DockWidgetArea area = window.dockWidgetArea(dock);
    const bool across = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    // In the top and bottom docks panels stand side by side, so x orders them; in the left and
    // right docks they are stacked, so y does.
    const auto along = [across](const QDockWidget* d) { return across ? d->x() : d->y(); };
    // The position is the number of shown panels in the same dock that lie before this one. With
    // panels at y 0, 200 and 450, the one at 450 gets 2. Hidden and floating panels do not count.
    int position = 0;
    for (QDockWidget* other : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != dock && !other->isFloating() && !other->isHidden() && window.dockWidgetArea(other) == area
            && along(other) < along(dock))
            ++position;
    return position;
}

// The panels of each dock in their saved order: each is added again at its dock's end.
void restoreDockOrder(MainWindow& window, const IniFile& file)
{
    struct Place
    {
        QDockWidget* dock;
        Qt::DockWidgetArea area;
        int position;
    };
    QList<Place> places;
    // Only direct children are searched, here and in the other functions, so a dock nested inside
    // another widget is not mistaken for one of the window's own. A panel without a V key was not
    // in the saved workspace and keeps its place.
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = dock->objectName();
        if (name.isEmpty() || name == QLatin1String("tooldebug") || !file.hasKey(name, QStringLiteral("V")))
            continue;
        // A floating panel was saved with an empty P, which gives no dock area, so it is left out
        // here and handled by restorePanels().
        if (const Qt::DockWidgetArea area = dockArea(file.readString(name, QStringLiteral("P"))); area != Qt::NoDockWidgetArea)
            places.append({dock, area, toIntOrDefault(file.readString(name, QStringLiteral("S")), 0)});
    }
    // Sorting by area groups the docks; the position decides within each. Saved positions 2, 0, 1
    // in one dock are thus added as 0, 1, 2. Equal positions keep the order in which the panels
    // were found, which makes the result repeatable.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return std::tie(a.area, a.position) < std::tie(b.area, b.position); });
    for (const Place& p : places) {
        p.dock->setFloating(false);
        // Adding a panel that the window already has moves it to the end of the area, so going
        // through the sorted list rebuilds the order.
        window.addDockWidget(p.area, p.dock);
    }
}

void saveLayout(MainWindow& window, IniFile& file)
{
    // Qt's state is binary; Base64 turns it into plain characters that fit in one value of the
    // text file.
    file.writeString(kTool, kWindowLayout, QString::fromLatin1(window.saveState(kWindowLayoutVersion).toBase64()));
    // Tool bars: their dock and place in it, or their floating place; rows counted per dock.
    const QList<QToolBar*> bars = window.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolBar* bar : bars) {
        const QString section = toolBarSection(bar);
        if (section.isEmpty())
            continue;
        // An empty W marks a floating bar, with X and Y as its place. For tool bars W names the
        // dock and P the offset in it, whereas for panels further down W is the width and P the
        // dock.
        if (bar->isFloating()) {
            file.writeString(section, QStringLiteral("W"), QString());
            file.writeString(section, QStringLiteral("X"), QString::number(bar->x()));
            file.writeString(section, QStringLiteral("Y"), QString::number(bar->y()));
        } else {
            const Qt::ToolBarArea area = window.toolBarArea(bar);
            const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
            // Collects the distinct offsets of the shown bars in the same dock to turn pixels into
            // row numbers. Bars at y 0, 0 and 30 give the list 0, 30, so the bar at 30 is in row
            // 1. In side docks the rows are columns and x is used.
            QList<int> rows;
            for (QToolBar* other : bars)
                if (!other->isFloating() && window.toolBarArea(other) == area && !other->isHidden())
                    rows.append(horizontal ? other->y() : other->x());
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            file.writeString(section, QStringLiteral("W"), areaName(area));
            file.writeString(section, QStringLiteral("P"), QString::number(horizontal ? bar->x() : bar->y()));
            // A hidden bar's offset may not be in the list; indexOf() then gives -1, which is
            // written as row 0.
            file.writeString(section, QStringLiteral("R"),
                             QString::number(std::max(0, int(rows.indexOf(horizontal ? bar->y() : bar->x())))));
        }
        // Visibility goes into a second section for the same bar: "tool_edit" has its place,
        // "Tool_edit" its V. restoreToolBars() builds the name the same way, so both must change
        // together.
        file.writeString(kTool + section.mid(4), QStringLiteral("V"), bar->isHidden() ? QStringLiteral("0") : QStringLiteral("1"));
    }
    const auto checked = [&](ActionId id) {
        const QAction* a = window.action(id);
        // An action that does not exist is written like an unchecked one.
        return boolToDigit(a && a->isChecked());
    };
    file.writeString(kTool, QStringLiteral("Visible1"), checked(cmd::mi_toolbars1));
    file.writeString(kTool, QStringLiteral("Visible2"), checked(cmd::mi_toolbars2));

    // Docked panels: visibility, bounds and dock; the preview panel never opens by itself.
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = dock->objectName();
        if (name.isEmpty() || name == QLatin1String("tooldebug"))
            continue;
        const bool shown = !dock->isHidden() && name != QLatin1String("tool_preview");
        file.writeString(name, QStringLiteral("V"), boolToDigit(shown));
        // The bounds are written for docked and hidden panels too: on loading, the width or height
        // gives the size of the dock, and only a floating panel uses all four numbers.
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
// had: what shows a panel is its command, which the panel keys decide afterwards.
bool restoreWindowLayout(MainWindow& window, const IniFile& file)
{
    // A missing key reads as empty text and so as an empty state; false then makes the callers
    // rebuild everything from the readable keys.
    const QByteArray state = QByteArray::fromBase64(file.readString(kTool, kWindowLayout).toLatin1());
    if (state.isEmpty())
        return false;
    // The visibility has to be noted before restoreState(), which shows and hides docks itself.
    // Without putting it back, a panel could appear while its command is still unchecked, and
    // restorePanels() would then compare against a tick that no longer matches.
    QList<std::pair<QDockWidget*, bool>> hidden;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
        hidden.append({dock, dock->isHidden()});
    const bool restored = window.restoreState(state, kWindowLayoutVersion);
    for (const auto& [dock, wasHidden] : hidden)
        if (dock->isHidden() != wasHidden)
            dock->setHidden(wasHidden);
    return restored;
}

// Tool bars floated before the window was first shown end up under it once the window manager
// maps it: they are raised when the window first becomes active. This is not a leftover of the
// load running with updates off: with a workspace that floats a bar, the bar still starts
// mapped under the main window without the raise (openbox), and shows with it.
class FloatingBarsRaiser : public QObject
{
public:
    // Being a child of the window, it is destroyed with it if the window never becomes active.
    explicit FloatingBarsRaiser(QMainWindow& window) : QObject(&window), m_window(window)
    {
        // restoreToolBars() looks for this name, so that several floating bars share one raiser.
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
            // Works once: the filter is taken off at the first activation, so later ones do not
            // raise the bars again. The object is still running its own event handler here, so it
            // may only be deleted later.
            m_window.removeEventFilter(this);
            deleteLater();
        }
        // The event is never swallowed; the window handles its activation as usual.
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
    // The upper limit is the last place at which the bar still fits: on a screen from 0 to 1919 a
    // bar 300 wide may start at 1620 at most, so a wanted x of 1800 becomes 1620. The inner qMax
    // keeps the limit from falling below the lower one when the bar is larger than the screen; its
    // left or top edge is then aligned with the screen's.
    return {qBound(screen.left(), wanted.x(), qMax(screen.left(), screen.right() + 1 - bar.width())),
            qBound(screen.top(), wanted.y(), qMax(screen.top(), screen.bottom() + 1 - bar.height()))};
}

// The tool bars by their keys. After the window's layout was restored, only the bars it left
// elsewhere than the keys say are placed again; without that layout a bar that floated comes
// back to its dock, since a single tool bar cannot be set floating.
void restoreToolBars(MainWindow& window, const IniFile& file, bool layoutRestored)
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
        // A bar the workspace does not mention, such as one added since it was saved, stays where
        // it is.
        if (section.isEmpty() || !file.hasSection(section))
            continue;
        const QString dock = file.readString(section, QStringLiteral("W"));
        // A bar that should float and does, thanks to Qt's state, only needs its position checked,
        // since the screen may be smaller than when it was saved. It must not reach the list
        // below, which would dock it.
        if (layoutRestored && dock.isEmpty() && bar->isFloating()) {
            const QPoint wanted(toIntOrDefault(file.readString(section, QStringLiteral("X")), bar->x()),
                                toIntOrDefault(file.readString(section, QStringLiteral("Y")), 0));
            bar->move(floatingPlace(wanted, bar->frameGeometry().size(), screen ? screen->availableGeometry() : QRect()));
            // The raiser waits for an activation, so it is of use only while the window is not
            // active yet.
            if (!window.isActiveWindow() && !window.findChild<QObject*>(QStringLiteral("floatingBarsRaiser"), Qt::FindDirectChildrenOnly))
                new FloatingBarsRaiser(window);
            continue;
        }
        // A bar already in the right dock is not touched: adding it again would move it to the end
        // and undo the order Qt has just restored.
        if (layoutRestored && !dock.isEmpty() && !bar->isFloating() && window.toolBarArea(bar) == toolBarArea(dock))
            continue;
        // A floating bar's entry names no dock; if it arrives here, it stays in the area the
        // window reports for it.
        places.append({bar, dock.isEmpty() ? window.toolBarArea(bar) : toolBarArea(dock),
                       toIntOrDefault(file.readString(section, QStringLiteral("R")), 0),
                       toIntOrDefault(file.readString(section, QStringLiteral("P")), 0)});
    }
    // The bars are added one after another, so they must come sorted by area, then by row, then by
    // offset in the row. Bars equal in all three keep the order in which they were found.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tie(a.area, a.row, a.position) < std::tie(b.area, b.row, b.position);
    });
    for (int i = 0; i < places.size(); ++i) {
        const Place& p = places.at(i);
        // A break starts a new row and is put in only between two neighbours of the same area with
        // different rows. Rows 0, 0, 2 give one break, before the third bar: gaps in the numbering
        // make no empty rows.
        if (i > 0 && places.at(i - 1).area == p.area && places.at(i - 1).row != p.row)
            window.addToolBarBreak(p.area);
        window.addToolBar(p.area, p.bar);
    }
    // Hiding comes last, after all bars have been placed. Only "0" hides; a missing V leaves the
    // bar as it is, and "1" does not show one that is hidden.
    for (QToolBar* bar : window.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString section = toolBarSection(bar);
        if (!section.isEmpty() && file.hasSection(section)
            && file.readString(kTool + section.mid(4), QStringLiteral("V")) == QLatin1String("0"))
            bar->hide();
    }
}

// The panels by their keys; their order in each dock is the restored layout's when there is one.
void restorePanels(MainWindow& window, const IniFile& file, bool layoutRestored)
{
    // With Qt's layout restored, the order is right already, and adding the panels again would
    // disturb it.
    if (!layoutRestored)
        restoreDockOrder(window, file);
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = dock->objectName();
        if (name.isEmpty() || name == QLatin1String("tooldebug") || !file.hasKey(name, QStringLiteral("V")))
            continue;
        // Whatever the file says, the preview panel starts hidden, the same rule that saveLayout()
        // applies when writing.
        const bool shown =
            file.readString(name, QStringLiteral("V"), QStringLiteral("1")) == QLatin1String("1") && name != QLatin1String("tool_preview");
        const QRect now = dock->geometry();
        const int x = toIntOrDefault(file.readString(name, QStringLiteral("X")), now.x());
        const int y = toIntOrDefault(file.readString(name, QStringLiteral("Y")), now.y());
        // Width and height are capped at half the window, so a panel saved on a large window
        // cannot crowd out the documents on a small one: 700 saved for a window 1000 wide becomes
        // 500. The inner maximum keeps the cap at 1 or more.
        const int w = std::min(toIntOrDefault(file.readString(name, QStringLiteral("W")), now.width()), std::max(1, window.width() / 2));
        const int h = std::min(toIntOrDefault(file.readString(name, QStringLiteral("H")), now.height()), std::max(1, window.height() / 2));
        const QString dockName = file.readString(name, QStringLiteral("P"));
        if (dockName.isEmpty()) {
            dock->setFloating(true);
            dock->setGeometry(x, y, w, h);
        }
        // No area results both for a floating panel and for a dock name that is not known; the
        // latter neither floats nor moves.
        const Qt::DockWidgetArea area = dockName.isEmpty() ? Qt::NoDockWidgetArea : dockArea(dockName);
        // Only the size across the dock's edge can be set: the width in the left and right docks,
        // the height in the top and bottom ones. Without an area it does nothing.
        const auto resize = [&] {
            if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
                window.resizeDocks({dock}, {w}, Qt::Horizontal);
            else if (area != Qt::NoDockWidgetArea)
                window.resizeDocks({dock}, {h}, Qt::Vertical);
        };
        if (area != Qt::NoDockWidgetArea) {
            dock->setFloating(false);
            // Added only when the dock differs, because adding moves a panel to the end of its
            // area and would lose the order restored before.
            if (window.dockWidgetArea(dock) != area)
                window.addDockWidget(area, dock);
            resize();
        }
        // The command that shows the panel follows, so that its feature does what showing needs
        // (a file panel lists its folder) and the command's tick matches. At start every command
        // is still off until the window has shown: it runs for this once all the same.
        QAction* command = nullptr;
        if (const char* commandName = panelCommand(name))
            command = window.actionRegistry().actionNamed(QString::fromLatin1(commandName));
        if (command && command->isCheckable() && !ActionRegistry::isComingLater(command) && (command->isEnabled() || nrv::startingUp)) {
            // Triggering a checkable command flips its tick, so it may run only when tick and
            // wanted state differ; otherwise a panel that is already right would be switched the
            // wrong way.
            if (command->isChecked() != shown) {
                const bool enabled = command->isEnabled();
                // trigger() has no effect on a disabled action, so the command is enabled for this
                // one call and then put back as it was.
                command->setEnabled(true);
                command->trigger();
                command->setEnabled(enabled);
                resize(); // a panel's first showing may size it to its own default
            }
        } else {
            dock->setVisible(shown);
        }
    }
}

// The colour dialog's own colours as the workspace keeps them: "ColorA=BBGGRR" ... "ColorP=...".
QString colourEntry(int slot)
{
    const QColor c = QColorDialog::customColor(slot);
    // Slot 0 gives the letter A, slot 15 the letter P.
    const QString letter = QChar(QLatin1Char('A').unicode() + slot);
    // White and unset slots share one mark of eight digits. It is longer than a colour's six, and
    // that length is how colourOf() recognises it.
    if (!c.isValid() || c == QColor(Qt::white))
        return QStringLiteral("Color") + letter + QStringLiteral("=FFFFFFFF");
    // Blue goes into the highest byte and red into the lowest. Pure red (255, 0, 0) becomes 0000FF
    // and pure blue FF0000, the reverse of the usual web notation.
    const uint bgr = uint(c.blue()) << 16 | uint(c.green()) << 8 | uint(c.red());
    return QStringLiteral("Color") + letter + QLatin1Char('=') + QStringLiteral("%1").arg(bgr, 6, 16, QLatin1Char('0')).toUpper();
}

QColor colourOf(const QString& entry)
{
    // Takes what follows the first "=". An entry without one gives empty text, which fails to
    // convert and so reads as white.
    const QString hex = entry.section(QLatin1Char('='), 1);
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok || hex.size() > 6)
        return QColor(Qt::white);
    // Undoes the byte order of colourEntry(): 0000FF has 255 in its lowest byte and gives red 255.
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}
} // namespace

// ---- the wiring ----------------------------------------------------------------------------

WorkspaceWiring::WorkspaceWiring(MainWindow& window)
    : QObject(&window),
      m_window(window),
      m_documents(std::make_unique<Documents>(window)),
      m_store(std::make_unique<WorkspaceStore>(*m_documents))
{
    // The sections are registered while the wiring is being built, so they are in place before any
    // load or save can be asked of it. The store gets a reference to the documents adapter, so
    // that adapter must be made before the store and outlive it.
    registerSections();
    ActionRegistry& actions = window.actionRegistry();
    m_menu = actions.menu(cmd::menu::mi_space);
    if (m_menu)
        m_fixedEntries = int(m_menu->actions().size());
    actions.handle(cmd::mi_spacesave, this, [this] { m_store->saveCurrent(WorkspaceStore::Mode::Full, false, true); });
    actions.handle(cmd::mi_spacerefresh, this, [this] { fillMenu(true); });
    registerWorkspacePanels(nrv::panels(), [this] { return panelServices(); });
    actions.handle(cmd::mi_spacesaveedit, this, [this] {
        if (auto* p = panel<WorkspaceSavePanel>("pMunka")) {
            const QAction* save = m_window.action(cmd::mi_spacesave);
            p->open(save ? save->toolTip().section(QLatin1Char('|'), 0, 0) : QString());
        }
    });
    actions.handle(cmd::mi_spaceopen, this, [this] {
        if (auto* p = panel<WorkspaceOpenPanel>("pMunkaBe"))
            p->open(QStringLiteral("Munkakörnyezet betöltése"));
    });
    // A changed list may ask the user about an empty folder; a mere change of the current
    // workspace below only moves the tick and must not ask.
    connect(m_store.get(), &WorkspaceStore::listChanged, this, [this] { fillMenu(true); });
    connect(m_store.get(), &WorkspaceStore::currentChanged, this, [this] { fillMenu(false); });
    // A document the user opens is in the workspace at once, so a crash does not lose it; the
    // files of one drop or one open dialog are kept by one save, after the last of them.
    if (DocumentWorkspace* docs = window.documents())
        connect(&docs->opener(), &TabOpener::fileShownFirst, this, [this] {
            // Documents opened by the program itself during start or closing are no reason to
            // save. The pending flag folds several openings into one save: five files dropped
            // together set it once, and the other four return here.
            if (nrv::startingUp || nrv::closingFlag || m_savePending)
                return;
            m_savePending = true;
            // A zero timer fires when control is back in the event loop, that is after the running
            // batch of openings has ended.
            QTimer::singleShot(0, this, [this] {
                m_savePending = false;
                // Tested again, because closing may have begun between setting the timer and its
                // firing.
                if (!nrv::closingFlag)
                    m_store->saveCurrent(WorkspaceStore::Mode::Full, false, true);
            });
        });
}

WorkspaceWiring::~WorkspaceWiring()
{
    // The registered functions hold pointers to this object and to the window, while the registry
    // is shared and may be used after this object is gone; leaving them there would let it call
    // into freed memory.
    for (const QString& name : std::as_const(m_sectionNames))
        nrv::workspaceSections().remove(name);
}

void WorkspaceWiring::registerSections()
{
    const auto add = [this](WorkspaceSection section) {
        // The name has to be copied before the section is moved into the registry. The destructor
        // depends on this list, so each new section must go through add().
        m_sectionNames.append(section.name);
        nrv::workspaceSections().add(std::move(section));
    };
    MainWindow* window = &m_window;

    WorkspaceSection layout;
    layout.name = QStringLiteral("layout");
    layout.order = WorkspaceSections::Layout;
    layout.save = [window](IniFile& file, const WorkspaceParts& parts) {
        if (parts.layout)
            saveLayout(*window, file);
    };
    layout.load = [window](const IniFile& file, const WorkspaceLoad&) {
        // This setting stops only the loading; whether the layout is saved is decided by the parts
        // passed to save.
        if (nrv::settings().text(Setting::SpaceSaveToolbars) == QLatin1String("0"))
            return;
        // Repainting is off while bars and panels jump about, so the user sees just the final
        // arrangement. No early return may come between here and the matching call below, or the
        // window would stop painting.
        window->setUpdatesEnabled(false);
        const bool layoutRestored = restoreWindowLayout(*window, file);
        // Tool bars and panels both need to know whether Qt's layout was accepted, so that call
        // has to come first: with it they correct only the differences, without it they place
        // everything.
        restoreToolBars(*window, file, layoutRestored);
        restorePanels(*window, file, layoutRestored);
        window->setUpdatesEnabled(true);
        // A bar or panel that became a window meanwhile is not reached by the window's switch.
        for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isWindow() && (qobject_cast<QToolBar*>(child) || qobject_cast<QDockWidget*>(child)))
                child->setUpdatesEnabled(true);
    };
    add(std::move(layout));

    WorkspaceSection addresses;
    addresses.name = QStringLiteral("addresses");
    addresses.order = WorkspaceSections::Addresses;
    addresses.save = [window](IniFile& file, const WorkspaceParts& parts) {
        PreviewFeature* preview = window->features().preview;
        // A list of one address is not worth keeping.
        if (parts.addresses && preview && preview->addressHistory().addresses().size() >= 2)
            file.writePrefixedList(QStringLiteral("WebAddress"), QStringLiteral("A"), preview->addressHistory().addresses());
    };
    addresses.load = [window](const IniFile& file, const WorkspaceLoad&) {
        PreviewFeature* preview = window->features().preview;
        if (!preview)
            return;
        // Merges instead of replacing: the addresses already known stay in front, and the file
        // adds those that are missing. A and B in the history with B and C in the file give A, B,
        // C.
        QStringList list = preview->addressHistory().addresses();
        for (const QString& a : file.readPrefixedList(QStringLiteral("WebAddress"), QStringLiteral("A"), 0))
            if (!list.contains(a))
                list.append(a);
        preview->addressHistory().replace(list);
    };
    add(std::move(addresses));

    WorkspaceSection left;
    left.name = QStringLiteral("left");
    left.order = WorkspaceSections::LeftPanel;
    left.save = [window](IniFile& file, const WorkspaceParts& parts) {
        if (!parts.leftPanel)
            return;
        if (auto* dock = window->findChild<QDockWidget*>(QStringLiteral("tool_left"), Qt::FindDirectChildrenOnly)) {
            file.writeString(QStringLiteral("Left"), QStringLiteral("P"), QStringLiteral("0"));
            file.writeString(QStringLiteral("Left"), QStringLiteral("W"), QString::number(dock->width()));
        }
    };
    left.load = [window](const IniFile& file, const WorkspaceLoad&) {
        auto* dock = window->findChild<QDockWidget*>(QStringLiteral("tool_left"), Qt::FindDirectChildrenOnly);
        if (!dock || !file.hasKey(QStringLiteral("Left"), QStringLiteral("W")))
            return;
        // The width never goes below 217, which is also the value used when the saved text is not
        // a number.
        const int width = std::max(217, toIntOrDefault(file.readString(QStringLiteral("Left"), QStringLiteral("W")), 217));
        window->resizeDocks({dock}, {width}, Qt::Horizontal);
    };
    add(std::move(left));

    WorkspaceSection colours;
    colours.name = QStringLiteral("colours");
    colours.order = WorkspaceSections::Colours;
    colours.save = [](IniFile& file, const WorkspaceParts& parts) {
        if (!parts.colours)
            return;
        // Each slot is written, white ones included, so the section always describes the full set
        // and loading can overwrite every slot.
        for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
            file.writeString(QStringLiteral("Colors"), QString::number(slot), colourEntry(slot));
    };
    colours.load = [](const IniFile& file, const WorkspaceLoad&) {
        // A workspace without colours leaves the present ones alone; the loop below would
        // otherwise turn them all white.
        if (!file.hasSection(QStringLiteral("Colors")))
            return;
        // The 16 slots are replaced, never added to.
        for (int slot = 0; slot < QColorDialog::customCount(); ++slot) {
            const QString entry = file.readString(QStringLiteral("Colors"), QString::number(slot));
            // An entry that is empty or holds "#" or a space is not in the expected form, and its
            // slot becomes white.
            const bool usable = !entry.isEmpty() && !entry.contains(QLatin1Char('#')) && !entry.contains(QLatin1Char(' '));
            QColorDialog::setCustomColor(slot, usable ? colourOf(entry) : QColor(Qt::white));
        }
    };
    add(std::move(colours));

    // The new-page wizard's defaults, kept with the workspace when its "Beállítások mentése" box
    // is ticked. The input dialog is big and made when first needed, so the loaded values wait
    // for it, and a workspace saved before it was made keeps them.
    WorkspaceSection newPage;
    newPage.name = QStringLiteral("newpage");
    newPage.order = WorkspaceSections::NewPage;
    newPage.save = [this](IniFile& file, const WorkspaceParts& parts) {
        if (!parts.leftPanel)
            return;
        // A wizard that exists has the latest values and replaces the waiting ones. With neither a
        // wizard nor loaded values, nothing is written at all.
        if (QWidget* wizard = existingPanel("pTunder"))
            m_newPage = newPageOf(wizard);
        if (!m_newPage)
            return;
        file.writeString(kNewPage, QStringLiteral("SaveData"), boolToDigit(m_newPage->keep));
        // With the box unticked only SaveData is written, and the fields stay out of the file.
        if (!m_newPage->keep)
            return;
        for (const auto& [key, field] : newPageFields())
            file.writeString(kNewPage, QString::fromLatin1(key), m_newPage->fields.value(QString::fromLatin1(key)));
    };
    newPage.load = [this](const IniFile& file, const WorkspaceLoad&) {
        if (!file.hasSection(kNewPage))
            return;
        NewPageDefaults values;
        values.keep = file.readString(kNewPage, QStringLiteral("SaveData"), QStringLiteral("0")) == QLatin1String("1");
        for (const auto& [key, field] : newPageFields())
            values.fields.insert(QString::fromLatin1(key), file.readString(kNewPage, QString::fromLatin1(key)));
        // Kept even when the wizard can be filled right away, since a dialog created later takes
        // its values from here.
        m_newPage = values;
        if (QWidget* wizard = existingPanel("pTunder"))
            applyNewPage(wizard, values);
    };
    // The other half of the waiting: once the input dialog "fbeker" has been created, the values
    // loaded earlier are put into its wizard.
    connect(&m_window.secondaryWindows().windows(), &WindowTable::created, this, [this](const QString& name, QWidget*) {
        if (name.compare(QLatin1String("fbeker"), Qt::CaseInsensitive) != 0 || !m_newPage)
            return;
        if (QWidget* wizard = existingPanel("pTunder"))
            applyNewPage(wizard, *m_newPage);
    });
    add(std::move(newPage));

    WorkspaceSection files;
    files.name = QStringLiteral("filemanager");
    files.order = WorkspaceSections::FileManager;
    files.save = [window](IniFile& file, const WorkspaceParts&) {
        FileManagerFeature* manager = window->features().fileManager;
        // Page 0 stands in when there is no file manager or its panel has not been made. Pages 0
        // to 2 are written as they are; 3 and above, or a negative number, become 0.
        const int page = manager && manager->panel() ? manager->panel()->currentPage() : 0;
        // A remote site's page is gone at the next start.
        file.writeString(QStringLiteral("FileManager"), QStringLiteral("ActivePage"), QString::number(page >= 3 || page < 0 ? 0 : page));
    };
    files.load = [window](const IniFile& file, const WorkspaceLoad&) {
        FileManagerFeature* manager = window->features().fileManager;
        if (!manager || !manager->panel() || !file.hasKey(QStringLiteral("FileManager"), QStringLiteral("ActivePage")))
            return;
        manager->panel()->setCurrentPage(toIntOrDefault(file.readString(QStringLiteral("FileManager"), QStringLiteral("ActivePage")), 0));
    };
    add(std::move(files));
}

template <typename Panel> Panel* WorkspaceWiring::panel(const char* name) const
{
    // Null results when there is no dialog, no panel of that name, or a panel of another type, so
    // callers have to test the pointer.
    InputDialog* dialog = m_window.inputDialogs().inputDialog();
    return dialog ? qobject_cast<Panel*>(dialog->panel(QString::fromLatin1(name))) : nullptr;
}

QWidget* WorkspaceWiring::existingPanel(const char* name) const
{
    // Looks for the dialog in the table of windows instead of going through inputDialogs() as
    // panel() does, so that saving and loading can cope with a dialog that is not there yet.
    auto* dialog = qobject_cast<InputDialog*>(m_window.secondaryWindows().tableWindow(QStringLiteral("fbeker")));
    return dialog ? dialog->panel(QString::fromLatin1(name)) : nullptr;
}

WorkspaceWiring::NewPageDefaults WorkspaceWiring::newPageOf(QWidget* wizard)
{
    NewPageDefaults values;
    const auto* keep = wizard->findChild<QCheckBox*>(QStringLiteral("chk_newsave"));
    // A wizard without the box counts as unticked.
    values.keep = keep && keep->isChecked();
    for (const auto& [key, field] : newPageFields())
        values.fields.insert(QString::fromLatin1(key), fieldText(wizard, field));
    return values;
}

void WorkspaceWiring::applyNewPage(QWidget* wizard, const NewPageDefaults& values)
{
    if (auto* keep = wizard->findChild<QCheckBox*>(QStringLiteral("chk_newsave")))
        keep->setChecked(values.keep);
    for (const auto& [key, field] : newPageFields())
        setFieldText(wizard, field, values.fields.value(QString::fromLatin1(key)));
}

// Bundles what the workspace panels may do to the rest of the program, so that they need not know
// the main window. The store pointer is lent, not handed over: it stays owned by this object.
WorkspacePanelServices WorkspaceWiring::panelServices()
{
    MainWindow* window = &m_window;
    WorkspacePanelServices s;
    s.store = m_store.get();
    // The member is read at the time of the call, not when the bundle is made, so a function set
    // afterwards still takes effect; until then the call does nothing.
    s.clearSearches = [this](bool goTo) {
        if (m_clearSearches)
            m_clearSearches(goTo);
    };
    s.resetToolBars = [window] {
        if (FrameWiring* frame = window->frameWiring())
            frame->toolBars().saveToolBarPage(true, {});
    };
    s.clearAddresses = [window] {
        if (PreviewFeature* preview = window->features().preview)
            preview->addressHistory().clear();
    };
    s.resetColours = [] {
        for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
            QColorDialog::setCustomColor(slot, QColor(Qt::white));
    };
    s.closeDocument = [window](const QString& file) {
        DocumentWorkspace* docs = window->documents();
        // A file without a tab counts as closed, so the caller can go on; otherwise the result
        // tells whether closing worked.
        if (docs->tabs().tabOfFile(file) < 0)
            return true;
        return ClosingLogic(docs->documents(), docs->dialogs()).closeFile(file, true);
    };
    s.openEntry = [window](const QString& entry) {
        // The order of the tests decides how an entry is read: a web address by its beginning,
        // then an existing file, and anything else is left to the open command to make out as a
        // name.
        if (entry.startsWith(QLatin1String("http://")) || entry.startsWith(QLatin1String("www."))) {
            if (PreviewFeature* preview = window->features().preview)
                preview->browserTabs().open(entry);
        } else if (QFileInfo::exists(entry)) {
            window->documents()->opener().openFile(entry);
        } else {
            window->documents()->openCommands().openName(entry);
        }
    };
    s.refreshMenu = [this] { fillMenu(false); };
    s.keepSearches = [this] { return keepSearches(); };
    return s;
}

bool WorkspaceWiring::keepSearches() const
{
    const QAction* keep = m_window.action(cmd::mi_spacekeep);
    return keep && keep->isChecked();
}

void WorkspaceWiring::loadAtStart(bool shiftAtStart)
{
    // Start modes 0 and 4 pass true to the store and all others false; the startup flag set below
    // marks this load as the one at program start.
    const int startMode = nrv::settings().integer(Setting::ProgramStartMode);
    WorkspaceLoad how;
    how.startup = true;
    m_store->load(WorkspaceStore::currentName(), how, startMode == 0 || startMode == 4, shiftAtStart);
}

void WorkspaceWiring::saveBeforeClose()
{
    m_store->saveCurrent(WorkspaceStore::Mode::ActiveFileOnly, false, false);
}

void WorkspaceWiring::completeAtClose()
{
    m_store->saveCurrent(WorkspaceStore::Mode::Complete, true, false);
}

void WorkspaceWiring::fillMenu(bool ask)
{
    if (!m_menu)
        return;
    const QList<QAction*> entries = m_menu->actions();
    // The separator is among the removed entries. With 6 fixed entries and two workspaces, indexes
    // 6 to 8 go: the separator and both names.
    for (int i = m_fixedEntries; i < entries.size(); ++i) {
        m_menu->removeAction(entries.at(i));
        // Deleted later, not at once, because this method can run from inside the triggered signal
        // of one of these very entries, by way of chooseFromMenu().
        entries.at(i)->deleteLater();
    }
    const QStringList names = WorkspaceStore::names();
    // With no workspaces the menu ends after its fixed entries, without a dangling separator. Only
    // callers that pass true let the user be asked whether to open the folder.
    if (names.isEmpty()) {
        if (ask) {
            const QString nl = crlf();
            const QString text =
                fillPlaces(nrv::texts().message(14), {nl + QDir::toNativeSeparators(WorkspaceStore::folder()) + nl + nl, nl + nl});
            if (nrv::messages().confirm(text, true)) {
                // The folder may not exist yet, and it has to before the desktop can open it. If
                // opening fails, its path is shown, so the user can still find it.
                QDir().mkpath(WorkspaceStore::folder());
                if (!nrv::launcher().openUrl(QUrl::fromLocalFile(WorkspaceStore::folder())))
                    nrv::messages().showInfo(WorkspaceStore::folder(), MessageLevel::Error);
            }
        }
        return;
    }
    m_menu->addSeparator();
    // An action group is exclusive by default, so at most one workspace is ticked at a time.
    auto* group = new QActionGroup(m_menu);
    const QString current = WorkspaceStore::currentName();
    for (const QString& name : names) {
        QAction* entry = m_menu->addAction(WorkspaceStore::displayName(name));
        entry->setCheckable(true);
        entry->setChecked(name.compare(current, Qt::CaseInsensitive) == 0);
        group->addAction(entry);
        // The name is captured by value, since the loop's variable is gone by the time of the
        // click. It is needed because the entry shows only the display name, which the store does
        // not load by.
        connect(entry, &QAction::triggered, this, [this, name] { chooseFromMenu(name); });
    }
}

void WorkspaceWiring::chooseFromMenu(const QString& name)
{
    const QString current = WorkspaceStore::currentName();
    if (name.compare(current, Qt::CaseInsensitive) == 0) {
        fillMenu(false); // clicking the current one changes nothing
        return;
    }
    // The workspace in use is saved under its own name before the other one comes.
    m_store->save(current, WorkspaceStore::partsFromSettings(), current, WorkspaceStore::Mode::Full, false, false);
    // The tick for keeping searches is read at the moment of the switch, so the latest choice
    // counts.
    WorkspaceLoad how;
    how.keepSearches = keepSearches();
    // The click has already moved the tick to the chosen entry. When loading fails, rebuilding the
    // menu sets it back to the workspace that is really in use.
    if (!m_store->load(name, how, true))
        fillMenu(false);
}
