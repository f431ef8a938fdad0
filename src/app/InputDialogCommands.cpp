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
#include "app/frame/OperationFilterDock.h"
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
#include "editor/control/DocEditor.h"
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
template <typename T> T* panelOf(InputDialog* d, const char* name)
{
    return d ? qobject_cast<T*>(d->panel(QString::fromLatin1(name))) : nullptr;
}
} // namespace

InputDialog* InputDialogCommands::inputDialog()
{
    if (!m_s.windows.createWindow(QStringLiteral("fbeker"), 1))
        return nullptr;
    return qobject_cast<InputDialog*>(m_s.windows.tableWindow(QStringLiteral("fbeker")));
}

QWidget* InputDialogCommands::createInputDialog()
{
    SettingsLifecycle* stored = m_s.stored;
    auto d = new InputDialog(nrv::panels(), m_s.capabilities, m_s.capabilities, stored ? &stored->grid() : nullptr, &m_s.windows.windows(),
                             &m_s.window);
    // Back from the dialog: to the tab of the moment it showed when the active tab has no
    // editor, and the focus to the editor.
    auto tabAtShow = std::make_shared<int>(-1);
    connect(d, &InputDialog::shown, this, [this, tabAtShow] {
        *tabAtShow = m_s.tabs->currentIndex();
        // A dialog's markup goes to this tab even when another became active meanwhile.
        if (MarkupInserter* markup = m_s.features.markup)
            markup->setDialogOrigin(m_s.tabs->currentWidget());
    });
    connect(d, &InputDialog::closed, this, [this, tabAtShow] {
        if (!m_s.capabilities.editor() && *tabAtShow >= 0 && *tabAtShow < m_s.tabs->count())
            m_s.tabs->setCurrentIndex(*tabAtShow);
        if (DocEditor* e = m_s.capabilities.editor())
            e->setFocus();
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

void InputDialogCommands::openOptions(int word, int singlePage)
{
    auto options = panelOf<OptionsPanel>(inputDialog(), "pOptions");
    if (!options)
        return;
    QAction* command = m_s.actions.action(cmd::mi_options);
    if (!options->open(word, singlePage == 1, command ? command->text() : QStringLiteral("&Programbeállítások...")))
        return;
    options->host().dialog()->exec();
    options->afterClosed(singlePage == 1);
}

InputDialogCommands::InputDialogCommands(const Services& services) : QObject(&services.window), m_s(services)
{
    // Every area's panels, and the windows the table creates on first use.
    m_programPanels =
        std::make_unique<ProgramPanels>(m_s.capabilities, m_s.messages.eventLog(), m_s.documents.highlighters(),
                                        m_s.features.contextMenus ? &m_s.features.contextMenus->history() : nullptr,
                                        m_s.editorEvents.highlightStyles(), [] { return quint32(themeColor(QStringLiteral("fore"))); });
    m_s.windows.windows().setFactory(QStringLiteral("fbeker"), [this] { return createInputDialog(); });
    m_s.windows.windows().setFactory(QStringLiteral("frmtab"),
                                     [this]() -> QWidget* { return m_s.switcher ? m_s.switcher->makePopup() : nullptr; });
    m_s.windows.windows().setFactory(QStringLiteral("frmspeed"), [] { return new DownloadTimeWindow; });
    connect(&m_s.windows.windows(), &WindowTable::created, this, [this](const QString& name, QWidget* w) {
        if (name != QLatin1String("frmruler"))
            m_s.windows.prepareWindow(w);
    });

    m_s.actions.handle(cmd::mi_options, this, [this] { openOptions(0, 0); });
    // The options of the component in view: the style manager's page while it shows.
    m_s.actions.handle(cmd::mi_help1, this, [this] {
        const QAction* styles = m_s.actions.action(cmd::mi_cssbar);
        openOptions(styles && styles->isChecked() ? 120 : 91, 0);
    });
    // The operation filter: which highlighter classes find and replace may touch.
    auto* filterDock = new OperationFilterDock(&m_s.window, m_s.capabilities, m_s.actions.action(cmd::mi_filtershowpanel), m_s.tabs);
    wireOperationFilter(filterDock->panel());

    // Commands whose feature is a panel of the input dialog: the HTML tools' tag dialogs and
    // wizards, the workspaces, the text tools. Until an area registers the panel, its command
    // is disabled and says that it comes later.
    struct PanelOpener
    {
        ActionId action;
        const char* panel;
        const char* help;
    };
    // One command a line.
    // clang-format off
    static const PanelOpener kPanelCommands[] = {
        {cmd::mi_codepage, "pCodepage", "codepage"},
        {cmd::mi_codep, "pCodepage", "codepage"},
    };
    // clang-format on
    for (const PanelOpener& c : kPanelCommands) {
        QAction* a = m_s.actions.action(c.action);
        if (!a)
            continue;
        if (!nrv::panels().contains(QString::fromLatin1(c.panel))) {
            ActionRegistry::markComingLater(a);
            continue;
        }
        connect(a, &QAction::triggered, this, [this, a, c] {
            InputDialog* d = inputDialog();
            if (d && d->showPanel(controls::cleanCaption(a->text()), QString::fromLatin1(c.panel), QString::fromLatin1(c.help)))
                d->exec();
        });
    }

    // The run menu of the test programs; it follows the list.
    if (QMenu* runs = m_s.actions.menu(cmd::menu::mi_runs)) {
        auto* menu = new RunMenu(runs, m_s.actions.action(cmd::aFuttat), m_s.capabilities.testPrograms(), m_s.capabilities, &m_s.window);
        connect(menu, &RunMenu::optionsRequested, this, [this](int word, bool single) { openOptions(word, single ? 1 : 0); });
        // The style manager and the script library show their test pages through it.
        nrv::setTestPrograms(menu);
        menu->setSaveAction(m_s.actions.action(cmd::mi_save));
        menu->setDocumentTabs(&m_s.documents.tabs());
        // A browser tab runs its address.
        menu->setPageAddress([this]() -> QString {
            PreviewFeature* preview = m_s.features.preview;
            BrowserTab* tab = preview ? preview->browserTabs().tab(-1) : nullptr;
            return tab && tab->addressBox() ? tab->addressBox()->currentText() : QString();
        });
    }
}

InputDialogCommands::~InputDialogCommands() = default;

void InputDialogCommands::wireOperationFilter(OperationFilterPanel* filter)
{
    QAction* coloured = m_s.actions.action(cmd::mi_filter1);
    if (coloured) {
        coloured->setChecked(nrv::settings().text(Setting::FilterColoredList) != QLatin1String("0"));
        filter->setColouredDisplay(coloured->isChecked());
        connect(coloured, &QAction::toggled, filter, [filter](bool on) {
            nrv::settings().setFlag(Setting::FilterColoredList, on);
            filter->setColouredDisplay(on);
        });
    }
    QAction* rebuild = m_s.actions.action(cmd::mispell6);
    if (rebuild)
        connect(rebuild, &QAction::triggered, filter, [filter] {
            filter->refresh();
            filter->buildFilter(filter->checksWholeText());
            // Only highlighters made from a definition file have classes to list; the count says
            // the list was made again.
            const int classes = filter->classList()->count();
            nrv::messages().showInfo(classes == 0
                                         ? QStringLiteral("Az aktuális dokumentum színkiemelőjének nincsenek választható stílusai.")
                                         : QStringLiteral("A stíluslista frissítve (%1 sor).").arg(classes),
                                     MessageLevel::Information);
        });
    QAction* help = m_s.actions.action(cmd::mifilter3);
    if (help)
        connect(help, &QAction::triggered, this, [this] { m_s.capabilities.openPage(QStringLiteral("operation_filter")); });
    QList<QAction*> popup;
    for (QAction* a : {coloured, rebuild, help})
        if (a)
            popup << a;
    filter->setPopupActions(popup);
    connect(filter, &OperationFilterPanel::showRequested, this, [this] {
        if (QAction* show = m_s.actions.action(cmd::mi_filtershowpanel); show && !show->isChecked())
            show->trigger();
    });
}
