/*
 * Opens the input dialog and its options panel from commands, and sets up what those need: window
 * factories, the program panels and the run menu. The constructor only registers factories; the
 * window table calls createInputDialog() when inputDialog() first asks for the window, and
 * openOptions() reaches its panel through that. The context menus' history and the highlight
 * styles are read during construction, so they have to be set before it. The markup inserter and
 * the preview are looked up when an event arrives, so they may be filled in later.
 */
#include "app/InputDialogCommands.h"
#include <QMainWindow>
#include "app/frame/MessageCentre.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

#include "editor/contextmenu/ContextMenuHost.h"
#include "app/FeatureSet.h"
#include "app/MainWindowCapabilities.h"
#include "app/SecondaryWindows.h"
#include "search/OperationFilterDock.h"
#include "search/OperationFilterPanel.h"
#include "core/settings/Settings.h"
#include "app/options/InputDialog.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/options/OptionsPanel.h"
#include "app/options/ProgramPanels.h"
#include "app/EditorEventWiring.h"
#include "app/skins/ThemeColors.h"
#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/spelling/SpellPanel.h"
#include "documents/view/WindowSwitcher.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/panels/ControlTags.h"
#include "core/panels/PanelRegistry.h"
#include "core/windows/DownloadTimeWindow.h"
#include "core/windows/WindowTable.h"
#include "html/insertion/MarkupInserter.h"
#include "preview/BrowserTab.h"
#include "preview/BrowserTabs.h"
#include "preview/PreviewFeature.h"
#include "preview/RunMenu.h"
#include "core/capabilities/TestPrograms.h"
#include "preview/TestBrowsersPanel.h"
#include "editor/commands/AccentPanel.h"
#include "textops/panels/LineTextPanel.h"
#include "tools/plugins/PluginPanel.h"
#include "tools/userprograms/UserProgramsPanel.h"

namespace {
// Gives null for a missing dialog, for a name without a panel and for a panel of another type, so
// callers need a single test.
template <typename T> T* panelOf(InputDialog* d, const char* name)
{
    return d ? qobject_cast<T*>(d->panel(QString::fromLatin1(name))) : nullptr;
}
} // namespace

InputDialog* InputDialogCommands::inputDialog()
{
    if (!m_s.windows.createWindow(QStringLiteral("fbeker"), 1))
        return nullptr;
    // The table hands out a plain widget; the cast gives null if the window under this name is of
    // another class.
    return qobject_cast<InputDialog*>(m_s.windows.tableWindow(QStringLiteral("fbeker")));
}

// Runs as the table's factory for this name, so the connections below belong to the dialog just
// made.
QWidget* InputDialogCommands::createInputDialog()
{
    SettingsLifecycle* stored = m_s.stored;
    auto d = new InputDialog(nrv::panels(), m_s.capabilities, m_s.capabilities, stored ? &stored->grid() : nullptr, &m_s.windows.windows(),
                             &m_s.window);
    // Back from the dialog: to the tab of the moment it showed when the active tab has no
    // editor, and the focus to the editor.
    auto tabAtShow = std::make_shared<int>(-1);
    // The index is held by a shared pointer because both handlers use it long after this function
    // has returned; -1 means that no tab was recorded.
    connect(d, &InputDialog::shown, this, [this, tabAtShow] {
        *tabAtShow = m_s.tabs->currentIndex();
        // A dialog's markup goes to this tab even when another became active meanwhile.
        if (MarkupInserter* markup = m_s.features.markup)
            markup->setDialogOrigin(m_s.tabs->currentWidget());
    });
    connect(d, &InputDialog::closed, this, [this, tabAtShow] {
        // Tabs may have been closed while the dialog was open, so the recorded index is checked
        // against the present count. With 3 recorded and three tabs left, 3 < 3 fails and the
        // current tab stays.
        if (!m_s.capabilities.editor() && *tabAtShow >= 0 && *tabAtShow < m_s.tabs->count())
            m_s.tabs->setCurrentIndex(*tabAtShow);
        m_s.capabilities.focusEditor();
    });
    if (auto options = panelOf<OptionsPanel>(d, "pOptions")) {
        connect(options, &OptionsPanel::applied, this, [this] { m_s.capabilities.applyOptions(); });
    }
    if (auto users = panelOf<UserProgramsPanel>(d, "pUser"))
        connect(users, &UserProgramsPanel::commandSaved, this, [this] {
            m_s.capabilities.saveSettingsFile(1);
            m_s.capabilities.userCommandsChanged();
        });
    return d;
}

// Nothing is shown when the dialog or its options panel is unavailable, or when the panel's open()
// declines. Just the value 1 for `singlePage` means a single page; other values count as the full
// options.
void InputDialogCommands::openOptions(int word, int singlePage)
{
    auto options = panelOf<OptionsPanel>(inputDialog(), "pOptions");
    if (!options)
        return;
    if (!options->open(word, singlePage == 1,
                       m_s.actions.contains(cmd::mi_options) ? m_s.actions.text(cmd::mi_options)
                                                             : QStringLiteral("&Programbeállítások...")))
        return;
    // exec() returns only once the dialog has closed, so afterClosed() must stay behind it, with
    // the same single-page choice that open() received.
    options->host().dialog()->exec();
    options->afterClosed(singlePage == 1);
}

InputDialogCommands::InputDialogCommands(const Services& services) : QObject(&services.window), m_s(services)
{
    const auto appCommands = m_s.actions.forArea<Area::App>();
    // Every area's panels, and the windows the table creates on first use.
    m_programPanels =
        std::make_unique<ProgramPanels>(m_s.capabilities, m_s.messages.eventLog(), m_s.documents.highlighters(),
                                        m_s.features.contextMenus ? &m_s.features.contextMenus->history() : nullptr,
                                        m_s.editorEvents.highlightStyles(), [] { return quint32(themeColor(QStringLiteral("fore"))); });
    // Setting a factory builds nothing. The lambda keeps `this`, so this object has to be alive
    // when the window is first asked for.
    m_s.windows.windows().setFactory(QStringLiteral("fbeker"), [this] { return createInputDialog(); });
    // Without a switcher the factory returns null and there is no popup.
    m_s.windows.windows().setFactory(QStringLiteral("frmtab"),
                                     [this]() -> QWidget* { return m_s.switcher ? m_s.switcher->makePopup() : nullptr; });
    m_s.windows.windows().setFactory(QStringLiteral("frmspeed"), [] { return new DownloadTimeWindow; });
    // Windows are prepared as the table reports them created, apart from the one named here; a new
    // factory therefore needs no preparation call of its own.
    connect(&m_s.windows.windows(), &WindowTable::created, this, [this](const QString& name, QWidget* w) {
        if (name != QLatin1String("frmruler"))
            m_s.windows.prepareWindow(w);
    });

    appCommands.handle(cmd::mi_options, this, [this] { openOptions(0, 0); });
    // The options of the component in view: the style manager's page while it shows.
    appCommands.handle(cmd::mi_help1, this, [this] { openOptions(m_s.actions.isChecked(cmd::mi_cssbar) ? 120 : 91, 0); });
    // The operation filter: which highlighter classes find and replace may touch.
    new OperationFilterDock(&m_s.window, m_s.capabilities, m_s.actions, m_s.capabilities, m_s.tabs);

    // The run menu of the test programs; it follows the list.
    if (QMenu* runs = m_s.actions.menu(cmd::menu::mi_runs)) {
        // The menu places the default run's command; the run menu handles it.
        auto* menu =
            new RunMenu(runs, m_s.actions.actionToPlace(cmd::aFuttat), m_s.capabilities.testPrograms(), m_s.capabilities, &m_s.window);
        menu->serveDefaultRun(m_s.actions);
        // The signal's bool becomes the 1 or 0 that openOptions() compares with.
        connect(menu, &RunMenu::optionsRequested, this, [this](int word, bool single) { openOptions(word, single ? 1 : 0); });
        // The style manager and the script library show their test pages through it.
        nrv::setTestPrograms(menu);
        // The handler holds a reference to the registry itself, not to this object, so the
        // registry has to outlive the menu.
        menu->setSave([&actions = m_s.actions] { actions.trigger(cmd::mi_save); });
        menu->setDocumentTabs(&m_s.documents.tabs());
        // A browser tab runs its address.
        menu->setPageAddress([this]() -> QString {
            // Looked up at each run, because the preview may be set after this constructor. No
            // preview, no tab or a tab without an address box gives an empty string.
            PreviewFeature* preview = m_s.features.preview;
            BrowserTab* tab = preview ? preview->browserTabs().tab(-1) : nullptr;
            return tab && tab->addressBox() ? tab->addressBox()->currentText() : QString();
        });
    }
}

// Defined here, where ProgramPanels is a complete type; the header only declares it, and the
// unique_ptr needs the full class to delete it.
InputDialogCommands::~InputDialogCommands() = default;
