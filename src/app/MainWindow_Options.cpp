// The main window's commands that open the input dialog and its panels (options, highlighter
// chooser, user programs, plug-in creation, edit helps, test browsers, and the panels of the areas
// not built yet), the run menu, and the dialog's connections to the main window.
#include "app/MainWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>

#include "app/MainWindowCapabilities.h"
#include "app/frame/OperationFilterDock.h"
#include "app/options/EditHelpsPanel.h"
#include "app/options/InputDialog.h"
#include "app/options/OptionsPanel.h"
#include "app/options/ProgramPanels.h"
#include "app/options/SpellPanel.h"
#include "app/startup/FirstRunWindow.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/WindowSwitcher.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/panels/ControlTags.h"
#include "core/panels/PanelRegistry.h"
#include "core/windows/WindowTable.h"
#include "editor/highlight/HighlighterChooserPanel.h"
#include "editor/highlight/HighlighterStore.h"
#include "preview/RunMenu.h"
#include "preview/TestBrowsersPanel.h"
#include "editor/commands/AccentPanel.h"
#include "search/panels/LineTextPanel.h"
#include "tools/plugins/PluginPanel.h"
#include "tools/userprograms/UserProgramsPanel.h"

namespace {
// The edit-help panel shows its markup group for documents of the markup languages.
bool markupDocument(const QString& file)
{
    if (file.isEmpty())
        return true; // new documents start as HTML
    static const QStringList kinds = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("xhtml"), QStringLiteral("shtml"),
                                      QStringLiteral("php"), QStringLiteral("xml"),  QStringLiteral("xsl"),   QStringLiteral("svg")};
    return kinds.contains(QFileInfo(file).suffix().toLower());
}

template <typename T> T* panelOf(InputDialog* d, const char* name)
{
    return d ? qobject_cast<T*>(d->panel(QString::fromLatin1(name))) : nullptr;
}
} // namespace

InputDialog* MainWindow::inputDialog()
{
    if (!createWindow(QStringLiteral("fbeker"), 1))
        return nullptr;
    return qobject_cast<InputDialog*>(tableWindow(QStringLiteral("fbeker")));
}

QWidget* MainWindow::createInputDialog()
{
    auto d = new InputDialog(nrv::panels(), *m_capabilities, *m_capabilities, this);
    // Back from the dialog: to the tab of the moment it showed when the active tab has no
    // editor, and the focus to the editor.
    auto tabAtShow = std::make_shared<int>(-1);
    connect(d, &InputDialog::shown, this, [this, tabAtShow] { *tabAtShow = m_tabs->currentIndex(); });
    connect(d, &InputDialog::closed, this, [this, tabAtShow] {
        if (!editorAt(-1) && *tabAtShow >= 0 && *tabAtShow < m_tabs->count())
            m_tabs->setCurrentIndex(*tabAtShow);
        if (DocEditor* e = editorAt(-1))
            e->setFocus();
    });
    if (auto options = panelOf<OptionsPanel>(d, "pOptions")) {
        connect(options, &OptionsPanel::applied, this, [this] { m_capabilities->applyOptions(); });
        connect(options, &OptionsPanel::skinRepaintRequested, this, [this](bool load) { m_capabilities->repaintSkin(load); });
    }
    if (auto users = panelOf<UserProgramsPanel>(d, "pUser"))
        connect(users, &UserProgramsPanel::commandSaved, this, [this] {
            m_capabilities->saveSettingsFile(1);
            showUserCommandsOnPalette();
        });
    return d;
}

void MainWindow::openOptions(int word, int singlePage)
{
    auto options = panelOf<OptionsPanel>(inputDialog(), "pOptions");
    if (!options)
        return;
    QAction* command = action(QStringLiteral("mi_options"));
    if (!options->open(word, singlePage == 1, command ? command->text() : QStringLiteral("&Programbeállítások...")))
        return;
    options->host().dialog()->exec();
    options->afterClosed(singlePage == 1);
}

void MainWindow::listHighlighterFiles(int show)
{
    // Without the highlighter module the download centre would offer it; it is not built yet.
    if (!QFileInfo(HighlighterStore::folder()).isDir()) {
        controls::sayComingLater(nrv::texts().word(129));
        return;
    }
    auto chooser = panelOf<HighlighterChooserPanel>(inputDialog(), "pHighs");
    if (!chooser)
        return;
    if (show == 1)
        chooser->run();
    else
        chooser->refresh(this);
}

void MainWindow::connectOptionsCommands()
{
    // Every area's panels, and the windows the table creates on first use.
    m_programPanels = std::make_unique<ProgramPanels>(*m_capabilities, m_log);
    m_windows = new WindowTable(this, this);
    m_windows->setFactory(QStringLiteral("fbeker"), [this] { return createInputDialog(); });
    m_windows->setFactory(QStringLiteral("frmtab"),
                          [this]() -> QWidget* { return m_frameWiring ? m_frameWiring->windowSwitcher().makePopup() : nullptr; });
    m_windows->setFactory(QStringLiteral("frmfirstrun"), [this] { return createFirstRunWindow(this); });
    connect(m_windows, &WindowTable::created, this, [this](const QString& name, QWidget* w) {
        if (name != QLatin1String("frmruler"))
            prepareWindow(w);
    });

    auto on = [this](const char* name, auto fn) {
        if (QAction* a = action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, fn);
    };
    on("mi_options", [this] { openOptions(0, 0); });
    on("mi_spell2", [this] {
        if (auto spelling = panelOf<SpellPanel>(inputDialog(), "pSpell"))
            spelling->run();
    });
    // The operation filter: which highlighter classes find and replace may touch.
    new OperationFilterDock(this, *m_capabilities, action(QStringLiteral("mi_filtershowpanel")), tabWidget());

    on("mi_highligtersall", [this] {
        if (!editorAt(-1))
            return;
        if (QFileInfo::exists(HighlighterStore::folder() + QStringLiteral("/Text files.ini")))
            listHighlighterFiles(1);
        else
            controls::sayComingLater(nrv::texts().word(129));
    });
    on("mi_user1", [this] {
        auto users = panelOf<UserProgramsPanel>(inputDialog(), "pUser");
        if (!users)
            return;
        users->showCommands();
    });
    on("miplugin6", [this] {
        if (auto plugins = panelOf<PluginPanel>(inputDialog(), "pPlugin"))
            plugins->showPanel();
    });
    on("mi_edithelps", [this] {
        auto helps = panelOf<EditHelpsPanel>(inputDialog(), "pEditHelps");
        if (helps && helps->run(markupDocument(activeFileName())))
            openOptions(147, 0);
    });
    on("mi_stringother", [this] {
        QAction* a = action(QStringLiteral("mi_stringother"));
        if (auto lines = panelOf<LineTextPanel>(inputDialog(), "pszovegkezeles"))
            lines->run(a ? a->text() : QString());
    });
    on("mi_specchars", [this] {
        QAction* a = action(QStringLiteral("mi_specchars"));
        if (auto accents = panelOf<AccentPanel>(inputDialog(), "pEkezetatiras"))
            accents->runCommand(controls::cleanCaption(a ? a->text() : QString()));
    });
    on("mi_testbrowsers", [this] {
        QAction* a = action(QStringLiteral("mi_testbrowsers"));
        if (auto wizard = panelOf<TestBrowsersPanel>(inputDialog(), "pTestBrowsers"))
            wizard->run(a ? a->statusTip() : QString());
    });

    // Commands whose feature is a panel of the input dialog: the HTML tools' tag dialogs and
    // wizards, the workspaces, the text tools. Until an area registers the panel, its command
    // is disabled and says that it comes later.
    struct PanelOpener
    {
        const char* action;
        const char* panel;
        const char* help;
    };
    static const PanelOpener kPanelCommands[] = {
        {"mi_newhtmlwizard", "pTunder", "wizard_webpage"},
        {"mi_newdownwizard", "pLetoltesTunder", "wizard_downloads"},
        {"mi_newframewizard", "pKeretTunder", "wizard_frame"},
        {"mi_newspace", "pUjWebhely", "project"},
        {"mi_spacesave", "pMunka", "space-save"},
        {"mi_spacesaveedit", "pMunka", "space-save"},
        {"mi_spaceopen", "pMunkaBe", "space-open"},
        {"mi_codepage", "pCodepage", "codepage"},
        {"mi_searchbetween", "pSearchBetween", "searchbetween"},
        {"mi_link", "pHivatkozas", "tag-a"},
        {"mi_img", "pInsertHTML", ""},
        {"mi_hr", "pVonal", "tag-hr"},
        {"mi_marquee", "pFenyUjsag", "tag-marquee"},
        {"mi_font", "pFont", "tag-font"},
        {"mi_specialchars", "pKarakter", "tag-specchars"},
        {"mi_otherpatterns", "pPatterns", "template"},
        {"mi_scriptopen", "pscripts", "source-open"},
        {"mi_linkcontrol", "pLinkcontrol", "edithelps"},
        {"mi_optimal", "pTisztit", "source-optimal"},
        {"mi_translatetext", "pTranslate", ""},
        {"mi_scriptconvert", "pScriptKonvert", "source-convert"},
    };
    for (const PanelOpener& c : kPanelCommands) {
        QAction* a = action(QString::fromLatin1(c.action));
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
    if (QMenu* runs = m_registry.menu(QStringLiteral("mi_runs"))) {
        auto* menu = new RunMenu(runs, action(QStringLiteral("aFuttat")), m_capabilities->testPrograms(), *m_capabilities, this);
        connect(menu, &RunMenu::optionsRequested, this, [this](int word, bool single) { openOptions(word, single ? 1 : 0); });
    }
}
