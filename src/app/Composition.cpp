#include "app/Composition.h"
#include "app/WindowLayoutSections.h"
#include "files/workspace/Workspaces.h"
#include "documents/backup/BackupStore.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "search/files/FileSearchFeature.h"
#include "preview/AutoRefreshPage.h"
#include "files/jobs/ProgramFilesCleanup.h"
#include "files/linkcheck/UrlDetailsPage.h"
#include "files/favourites/FavouriteStore.h"
#include "files/favourites/FavouritesPanel.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/settings/Settings.h"
#include "core/ProgramName.h"

#include <QAction>
#include <memory>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QToolBar>
#include <QTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include "documents/completion/CompletionFeature.h"
#include "app/EditCommandWiring.h"
#include "utils/CodePageList.h"
#include "editor/commands/EditCommands.h"
#include "app/MainWindowCapabilities.h"
#include "app/MainWindow.h"
#include "preview/help/HelpPages.h"
#include "documents/window/WindowDocuments.h"
#include "app/frame/MessageCentre.h"
#include "app/InputDialogCommands.h"
#include "core/commands/CommandIds.h"
#include "app/StartupSequence.h"
#include "app/ShortcutQueries.h"
#include "app/SecondaryWindows.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/startup/CrashAssistant.h"
#include "app/startup/CrashHook.h"
#include "app/startup/StartupSplash.h"
#include "app/frame/ProgramWindows.h"
#include "tools/translation/InterfaceTranslation.h"
#include "tools/translation/Translation.h"
#include "app/startup/WelcomeText.h"
#include "app/toolbars/FrameWiring.h"
#include "preview/PageSnapshotter.h"
#include "preview/BrowserCommands.h"
#include "preview/PreviewFeature.h"
#include "preview/help/HelpWindows.h"
#include "preview/help/OfflineReference.h"
#include "preview/BrowserTabs.h"
#include "platform/DesktopLauncher.h"
#include <QUrl>
#include "preview/TabPreview.h"
#include "editor/completion/CompletionCommand.h"
#include "html/insertion/MarkupInserter.h"
#include "html/insertion/TemplateInsertion.h"
#include "core/settings/AutoRefreshFlags.h"
#include "html/contents/ContentsFeature.h"
#include "html/stylesheets/StyleManagerFeature.h"
#include "html/stylesheets/StyleManagerPage.h"
#include "html/table/TableEditorFeature.h"
#include "core/ProcessFlags.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/panels/PanelRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/Trace.h"
#include "core/messages/DisplayTextRules.h"
#include "platform/RelocationPages.h"
#include "platform/SingleInstance.h"
#include "tools/ExternalProgramsFeature.h"
#include "tools/plugins/PluginRunner.h"
#include "tools/linkcheck/LinkCheckPanel.h"
#include "tools/linkcheck/LinkScan.h"
#include "tools/system/SystemFeature.h"
#include "core/widgets/OwnWindowKeys.h"
#include "tools/system/SystemTools.h"
#include "tools/tidy/TidyCheckOnlyPage.h"
#include "search/find/PatternMenuModel.h"
#include "documents/save/ProgramFiles.h"
#include "tools/output/OutputListPanel.h"
#include "tools/userprograms/UserCommandBar.h"
#include "tools/ToolsFeature.h"
#include "tools/notes/Notes.h"
#include "tools/references/ReferenceFilesBar.h"
#include "tools/references/ReferenceMenu.h"
#include "tools/screen/ScreenToolsFeature.h"
#include "html/HtmlFeature.h"
#include "html/wizards/PageWizards.h"
#include "html/cleanup/CleanupWizardPanel.h"
#include "html/convert/ConversionFeature.h"
#include "html/tagdialogs/TagDialogs.h"
#include "core/windows/WindowTable.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/spelling/SpellService.h"
#include "search/find/FindCommands.h"
#include "search/find/FindNextCommand.h"
#include "search/find/FindWindow.h"
#include "textops/lineops/LineOperationsFeature.h"
#include "textops/lineops/TextChangePanel.h"
#include "textops/textsets/TextSetsFeature.h"
#include "search/find/SearchFeature.h"
#include "textops/batch/BatchOperationsFeature.h"
#include "documents/DocumentsFeature.h"
#include "documents/backup/BackupService.h"
#include "editor/EditorFeature.h"
#include "editor/completion/EditHelpsPanel.h"
#include "html/export/HighlightedHtml.h"
#include "documents/reopen/ReopenPanel.h"
#include "html/reference/TagReference.h"
#include "app/options/InputDialog.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "files/FileMenuItems.h"
#include "documents/view/AfterEditsTimer.h"
#include "documents/view/DocumentTabs.h"
#include "utils/TextPlaces.h"
#include "search/OperationFilterDock.h"
#include "search/OperationFilterPanel.h"
#include "app/BackupWiring.h"
#include "core/SoftAssert.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/lang/LangActions.h"
#include "html/emmet/EmmetCommand.h"
#include <QGuiApplication>
#include "files/FileManagerFeature.h"
#include "files/download/DownloadCentre.h"
#include "files/download/ProgramUpdates.h"
#include "textops/translate/TranslationFeature.h"
#include "files/manager/FilePanel.h"
#include "files/remote/RemoteSitesFeature.h"
#include "files/remote/RemoteLogView.h"
#include "core/routines/DesktopActions.h"
#include "core/ProgramFolders.h"
#include "documents/save/RemoteCopies.h"
#include "html/outline/OutlineFeature.h"
#include "textops/useroperations/OperationTextTarget.h"
#include "textops/useroperations/UserOperationsFeature.h"

namespace {

// The input dialog's panel of a name; the dialog is made on first use.
std::function<InputPanel*(const QString&)> inputPanelOf(MainWindow* frm)
{
    return [frm](const QString& name) { return frm->capabilities().inputPanel(name); };
}

// Find in files: the dialog reads the program's lists of files through these sources.
void makeFileSearch(MainWindow* frm)
{
    MainWindowCapabilities& caps = frm->capabilities();
    DocumentRegistry& registry = frm->documents()->documents();
    FileSearchDialog::Sources sources;
    sources.reopenFiles = [&caps] { return caps.reopenList(); };
    sources.historyFiles = [frm] { return frm->documents()->history().fileNames(); };
    // The favourites hold files and folders, local and remote: the local files are searched.
    sources.favouriteFiles = [frm] {
        QStringList files;
        if (SettingsLifecycle* stored = frm->storedSettings())
            for (const QString& entry : stored->records().favoriteDirFiles)
                if (entry.startsWith(QLatin1Char('/')) && QFileInfo(entry).isFile())
                    files.append(entry);
        return files;
    };
    auto* fileSearch =
        new FileSearchFeature(frm, frm->actionRegistry(), frm->secondaryWindows().windows(), caps, caps, &registry, std::move(sources));
    fileSearch->setFileProperties([frm](const QString& path) {
        FileManagerFeature* files = frm->features().fileManager;
        return files && files->showProperties(path);
    });
}

SearchFeature* makeSearch(MainWindow* frm)
{
    MainWindowCapabilities& caps = frm->capabilities();
    auto* search = new SearchFeature(*frm->features().langDefinitions, frm, frm->actionRegistry(), frm->secondaryWindows().windows(), caps,
                                     caps, caps, frm->documents() ? &frm->documents()->documents() : nullptr, [frm](FindWindow* window) {
                                         if (auto* filter = frm->findChild<OperationFilterDock*>())
                                             filter->panel()->filterSearchesOf(window->engine(), window);
                                         if (auto* files = frm->findChild<FileSearchFeature*>())
                                             QObject::connect(window, &FindWindow::fileSearchWanted, files, &FileSearchFeature::searchFor);
                                     });
    if (!frm->documents())
        return search;
    makeFileSearch(frm);
    // The automatic-refresh options on the popup window's page.
    new AutoRefreshPage(frm->secondaryWindows().popups(), frm->actionRegistry(), frm);
    BackupStore* backups = frm->features().backups ? &frm->features().backups->service().store() : nullptr;
    new BatchOperationsFeature(frm, frm->actionRegistry(), frm->secondaryWindows().windows(), caps, caps, *frm->documents(), backups);
    return search;
}

DocumentsFeature* makeDocuments(MainWindow* frm)
{
    if (!frm->documents())
        return nullptr;
    return new DocumentsFeature(frm->capabilities(), *frm->documents());
}

EditorFeature* makeEditor(MainWindow* frm)
{
    static const HighlightedHtmlExport htmlExport{}; // stateless: one serves the program
    auto* editor = new EditorFeature(*frm->features().langDefinitions, frm->capabilities(), &htmlExport);
    QObject::connect(editor, &EditorFeature::sharedMenuRequested, frm, [frm](int kind, bool atMouse) {
        if (ContextMenuHost* menus = frm->features().contextMenus)
            menus->show(kind, {}, atMouse);
    });
    QObject::connect(editor, &EditorFeature::templatePickChanged, frm, [frm](bool on) {
        if (MarkupInserter* markup = frm->features().markup)
            markup->setSuppressed(MarkupInserter::Suppression::TemplatePick, on);
    });
    return editor;
}

// The popup window's page of an address, captioned "<URL adatai> (<address>)".
void showAddressDetails(MainWindow& window, const QString& address)
{
    const ActionRegistry& actions = window.actionRegistry();
    if (UrlDetailsPage* page = window.features().addressDetails)
        page->showAddress(address, actions.contains(cmd::mi_linkcontrol1) ? actions.text(cmd::mi_linkcontrol1) : QString());
}

// Inserting into a document that shows its preview closes the preview first.
void closeTabPreview(MainWindow& window)
{
    if (PreviewFeature* preview = window.features().preview)
        preview->tabPreview().close(-1);
}

// What the insertion routine needs of the window's tabs: the input dialog's tab back, the
// preview over an editor closed.
class WindowInsertionTabs : public QObject, public InsertionTabs
{
public:
    explicit WindowInsertionTabs(MainWindow& window) : QObject(&window), m_window(window) {}
    QWidget* activeTab() const override { return m_window.tabWidget()->currentWidget(); }
    void activateTab(QWidget* tab) override
    {
        if (const int index = m_window.tabWidget()->indexOf(tab); index >= 0)
            m_window.tabWidget()->setCurrentIndex(index);
    }
    void leavePreview() override { closeTabPreview(m_window); }

private:
    MainWindow& m_window;
};

// The favourite resources kept in the settings file, or for this run without one, with the
// reopen list beside them; the default programs and links while none are kept.
class SettingsFavourites : public QObject, public FavouriteStore
{
public:
    SettingsFavourites(MainWindow* window, ReopenMenus& reopen) : QObject(window), m_window(window), m_reopen(reopen) {}
    FavouriteLists lists() const override
    {
        FavouriteLists lists = m_fallback;
        if (SettingsLifecycle* stored = m_window->storedSettings()) {
            lists.dirFiles = stored->records().favoriteDirFiles;
            lists.programs = stored->records().favoritePrograms;
            lists.links = stored->records().favoriteLinks;
        }
        if (lists.programs.isEmpty())
            lists.programs = FavouriteTree::defaultPrograms();
        if (lists.links.isEmpty())
            lists.links = FavouriteTree::defaultLinks();
        lists.reopen = m_reopen.list().entries();
        return lists;
    }
    void store(const FavouriteLists& lists) override
    {
        m_fallback = lists;
        if (SettingsLifecycle* stored = m_window->storedSettings()) {
            stored->records().favoriteDirFiles = lists.dirFiles;
            stored->records().favoritePrograms = lists.programs;
            stored->records().favoriteLinks = lists.links;
        }
    }

private:
    MainWindow* m_window;
    ReopenMenus& m_reopen;
    FavouriteLists m_fallback;
};
} // namespace

void Composition::makeWindowFeatures(MainWindow& window)
{
    FeatureSet& set = window.features();
    NRV_CHECK(!set.preview, return ); // once per window
    MainWindow* frm = &window;
    // A key pressed in a tool window or dialog of this window reaches that window first.
    qApp->installEventFilter(new OwnWindowKeys(&window));
    ActionRegistry& actions = window.actionRegistry();
    DocumentWorkspace& documents = *window.documents();
    MainWindowCapabilities& caps = window.capabilities();

    makeEmmet(window);

    // The spelling panel's dock first: the docks on the right of the window stack in the order
    // they come.
    if (auto* filter = frm->findChild<OperationFilterDock*>())
        SearchFeature::addSpellingDock(caps, caps.spellService(), filter->panel(), window.windowDocuments().editorMenu());

    // The previews, browser tabs and the commands on their pages.
    set.preview = new PreviewFeature(frm, actions, documents.tabs(), documents.documents());
    window.windowDocuments().setPageCommands(&set.preview->pageCommands());
    QObject::connect(set.preview, &PreviewFeature::optionsRequested, frm, [frm](int word) { frm->inputDialogs().openOptions(word, 0); });
    QObject::connect(set.preview, &PreviewFeature::newDocumentRequested, frm,
                     [frm](const QString& text) { frm->capabilities().openText(text); });
    QObject::connect(set.preview, &PreviewFeature::fileOpenRequested, frm,
                     [frm](const QString& path, const QString& jumpTo) { frm->capabilities().openFile(path, jumpTo); });

    // The document overview: a structure tree per document and its commands.
    set.outline =
        new OutlineFeature(*set.langDefinitions, frm, actions, documents.tabs(), set.langActions ? set.langActions->modeMenu() : nullptr);
    // With the file preview on, a node of the tree previews its range of the document.
    set.outline->setRangePreview(set.preview);
    set.preview->setTemporaryFileList(&frm->temporaryFiles());

    // The table editor on the bottom tool panel; the tab preview shows its table while it is used.
    set.tableEditor = new TableEditorFeature(frm, actions, caps, caps, &caps);
    set.preview->tabPreview().setTablePreview(set.tableEditor);
    set.markup->setCellEditorTarget(set.tableEditor);
    set.templates->setTable(set.tableEditor);
    set.markup->setTabs(new WindowInsertionTabs(window));
    set.tableEditor->setMarkupInsertion(set.markup);
    set.preview->setMarkupInsertion(set.markup);
    set.tableEditor->setInputPanels(&caps);
    // The style manager is the bottom panel's second page.
    auto* styles = new StyleManagerFeature(frm, actions, caps, caps, &caps);
    set.tableEditor->setStylePage([styles] { return styles->page(); });
    QObject::connect(set.tableEditor, &TableEditorFeature::stylePageShown, styles, &StyleManagerFeature::pageShown);
    // The table of contents keeps its paragraph formats in the settings file's list.
    auto* contents = new ContentsFeature(frm, actions, caps, frm->storedSettings() ? &frm->storedSettings()->records() : nullptr);
    // A while after the last edit the overview, the table of contents and the style manager
    // follow the text, each as its flag says.
    auto* afterEdits = new AfterEditsTimer(documents.tabs(), actions, frm);
    QObject::connect(afterEdits, &AfterEditsTimer::due, frm, [outline = set.outline, contents, styles] {
        outline->refreshAfterEdits();
        contents->refreshAfterEdits();
        styles->refreshAfterEdits();
    });
    QObject::connect(set.tableEditor, &TableEditorFeature::commandRecorded, frm, [frm](QObject* sender) {
        if (ContextMenuHost* menus = frm->features().contextMenus)
            menus->record(sender);
    });

    // The recorded user operations: the recordable dialogs report to it, its panel replays them.
    set.userOperations =
        new UserOperationsFeature(frm, actions, window.secondaryWindows().windows(), documents.tabs(), set.contextMenus->history());
    // A page in design mode takes the markup before a recorded operation does.
    set.markup->addTarget(&set.preview->commands());
    set.contextMenus->setHistoryGroup(1, set.userOperations);
    set.markup->addTarget(new OperationTextTarget(frm));

    // The file panel with the local file manager.
    set.fileManager = new FileManagerFeature(frm, actions, documents, caps);
    // Side pages of the file panel asked for by number (the display command, workspaces, help).
    frm->messageCentre().setFilePanel(set.fileManager);
    set.fileManager->setMarkupInsertion(set.markup);
    DownloadCentre::registerPanel(nrv::panels());
    set.downloadCentre = new DownloadCentre(caps, frm);
    QObject::connect(set.downloadCentre, &DownloadCentre::downloadTimeWanted, frm,
                     [frm](const QList<qint64>& sizes) { frm->secondaryWindows().showSpeed(sizes); });
    set.programUpdates = new ProgramUpdates(actions, frm, frm);
    set.programUpdates->setHelp(&window.capabilities());

    // The text translation over the translation service; its key lives in the secret store.
    SettingsLifecycle* stored = frm->storedSettings();
    ISecretStore* secrets = stored ? stored->secrets() : nullptr;
    TranslationFeature::registerPanel(nrv::panels(), secrets);
    new TranslationFeature(window.capabilities(), secrets, frm);
    // The reference-file menu of the help folder.
    // The help-files tool bar: a button per folder of the help folder, and the file chosen last.
    ReferenceFilesBar* files = nullptr;
    if (QToolBar* bar = actions.toolBar(cmd::toolbar::tool_chmhelpfiles)) {
        files = new ReferenceFilesBar(bar);
        files->rebuild(ReferenceMenu::scan(ReferenceMenu::folder()));
        // A language with a book of its own shows that book on the quick item.
        if (set.langActions)
            QObject::connect(set.langActions, &LangActions::referenceBookChanged, files, &ReferenceFilesBar::setQuickFile);
    }
    // The menu is read from the folder when it is made, and again at each opening; the bar follows.
    actions.whenMade(cmd::menu::mi_refs, frm, [&caps, files = QPointer<ReferenceFilesBar>(files)](QMenu* references) {
        auto* menu = new ReferenceMenu(references, caps);
        if (files) {
            files->rebuild(menu->groups());
            QObject::connect(menu, &ReferenceMenu::rebuilt, files, &ReferenceFilesBar::rebuild);
        }
    });
    set.fileManager->setTagTemplates(programCodeTemplates());
    documents.handOver().setTagTemplates(programCodeTemplates());
    // The favourite resources over the lists the settings file keeps.
    auto* favouritesPanel = new FavouritesPanel(frm, actions, caps, *new SettingsFavourites(frm, documents.reopen()));
    QObject::connect(favouritesPanel, &FavouritesPanel::openWanted, frm,
                     [&documents](const QString& entry) { documents.openCommands().openReopenEntry(entry); });
    QObject::connect(favouritesPanel, &FavouritesPanel::filePanelWanted, frm,
                     [files = set.fileManager](const QString& path) { files->showPath(path, 1); });
    QObject::connect(favouritesPanel, &FavouritesPanel::browserTabWanted, frm, [preview = set.preview](const QString& address) {
        preview->browserTabs().open(address, BrowserTabs::Mode::Plain, {}, {}, true);
    });
    if (set.fileManager)
        set.fileManager->serveFavourites(*favouritesPanel);
    // The favourites button drops down the favourite files and folders.
    if (ContextMenuHost* menus = set.contextMenus) {
        menus->sources().resourceTree = favouritesPanel;
        menus->addDropDown(cmd::mi_recenttool, QStringLiteral("subrecenttool"), 35);
        // Its drop-down part shows only while the reopen list has entries.
        ReopenMenus& reopen = documents.reopen();
        menus->setDropDownShown(cmd::mi_recenttool, !reopen.list().entries().isEmpty());
        QObject::connect(&reopen, &ReopenMenus::entriesChanged, menus,
                         [menus](bool any) { menus->setDropDownShown(cmd::mi_recenttool, any); });
    }
    QObject::connect(set.preview, &PreviewFeature::favouriteLinkWanted, favouritesPanel, [favouritesPanel](const QString& address) {
        if (favouritesPanel->addLink(address))
            nrv::messages().showInfo(QStringLiteral("Felvéve a kedvencek közé: ") + address, MessageLevel::Plain);
        else
            nrv::messages().showInfo(QStringLiteral("Már a kedvencek között van: ") + address, MessageLevel::Information);
    });
    // Program-files maintenance on the popup window's page, run as a file job.
    new ProgramFilesCleanup(window.secondaryWindows().popups(), actions, documents, set.fileManager->jobs(), frm);
    set.addressDetails = new UrlDetailsPage(window.secondaryWindows().popups(), documents, set.fileManager->downloads(), frm);
    // The file panel's and the previews' items of the shared context menu.
    if (ContextMenuHost* menus = set.contextMenus) {
        set.fileManager->contributeMenus(*menus, window.capabilities(), set.addressDetails)
            ->addFilePanelTransfers(set.fileManager->panel()->popupMenuUnfilled());
        if (set.preview)
            set.preview->contributeMenus(*menus);
    }
}

namespace {
// The HTML tools' formatting commands over the window's insertion routine and templates.
void addFormattingCommands(MainWindow& window, HtmlFeature& html)
{
    FeatureSet& set = window.features();
    MainWindow* frm = &window;
    html.addFormattingCommands({.markup = *set.markup,
                                .templates = *set.templates,
                                .definitions = *set.langDefinitions,
                                .opener = frm->capabilities(),
                                .panels = frm->capabilities()});
}
} // namespace

void Composition::makeEmmet(MainWindow& window)
{
    FeatureSet& set = window.features();
    MainWindow* frm = &window;
    // Emmet expands the abbreviation at the caret; with Shift it shows its help page.
    set.emmet = new EmmetCommand(*set.langDefinitions, window.capabilities(), set.langActions->modeMenu(), &window.capabilities(), frm);
    set.emmet->serveCommand(window.actionRegistry());
    window.shortcuts().releaseCommandKeys(); // the open editors give Ctrl+E up
}

Composition::Features Composition::makeFeatures(MainWindow& window)
{
    makeWindowFeatures(window);
    Features made;
    made.documents = makeDocuments(&window);
    if (made.documents)
        QObject::connect(made.documents, &DocumentsFeature::addressDetailsRequested, &window,
                         [frm = &window](const QString& address) { showAddressDetails(*frm, address); });
    made.editor = makeEditor(&window);
    EditHelpsPanel::serveCommand(window.capabilities(), made.editor);
    made.search = makeSearch(&window);
    made.html = new HtmlFeature(&window, window.actionRegistry(), window.capabilities(),
                                {.markup = window.features().markup,
                                 .templates = window.features().templates,
                                 .panels = &window.capabilities(),
                                 .definitions = window.features().langDefinitions});
    addFormattingCommands(window, *made.html);
    if (LangDefinitions* defs = window.features().langDefinitions)
        made.html->addCleanupWizard(*defs, &window.capabilities(), [frm = &window](const QString& path) {
            return frm->documents() ? frm->documents()->history().cell(path, DocProperties::ColEncoding) : QString();
        });
    else
        window.actionRegistry().markComingLater(cmd::mi_optimal);
    made.html->addConversions(window.capabilities(), window.documents() ? &window.documents()->highlighters() : nullptr,
                              &window.capabilities());
    // Files dropped with Ctrl held for a conversion or the code optimiser.
    if (ConversionFeature* conversions = made.html->conversions()) {
        const std::pair<int, ConversionWindow::Mode> modes[] = {
            {6, ConversionWindow::Mode::HtmlToText}, {7, ConversionWindow::Mode::TextToHtml}, {8, ConversionWindow::Mode::RtfToHtml}};
        for (const auto& [drop, mode] : modes)
            window.windowDocuments().setDropTarget(drop, [conversions, mode = mode](const QStringList& files) {
                conversions->openWithFiles(mode, files);
            }); // a copy: clang 14 captures no binding
    }
    if (window.features().langDefinitions)
        window.windowDocuments().setDropTarget(5, [frm = &window](const QStringList& files) {
            auto* wizard = qobject_cast<CleanupWizardPanel*>(inputPanelOf(frm)(QStringLiteral("pTisztit")));
            if (!wizard)
                return;
            for (const QString& file : files)
                wizard->addSource(file);
            frm->actionRegistry().trigger(cmd::mi_optimal);
        });
    made.html->addPageWizards(window.capabilities());
    made.html->addScriptLibrary();
    if (PreviewFeature* preview = window.features().preview)
        preview->tabPreview().setScriptTest([html = made.html] { return html->popUpScriptTestMenu(); });
    made.html->addImageMapEditor(&window.temporaryFiles(), window.features().fileManager);
    made.html->addMenuMaker(window.secondaryWindows().windows(), window.capabilities());
    // Files dropped with Ctrl held for the download page, or a menu file for the menu maker.
    window.windowDocuments().setDropTarget(4, [html = made.html](const QStringList& files) {
        if (PageWizards* wizards = html->pageWizards())
            wizards->takeDroppedDownloads(files);
    });
    window.windowDocuments().setDropTarget(9, [html = made.html](const QStringList& files) { html->openDroppedMenu(files.last()); });
    made.tools = new ToolsFeature(window.capabilities(), window.features().markup);
    window.features().notes = made.tools->notes();
    // Screenshots and image conversion, the screen video and the colour picker.
    auto* screenTools = new ScreenToolsFeature(&window, window.actionRegistry(), window.capabilities(), window.features().markup);
    if (PreviewFeature* preview = window.features().preview)
        screenTools->setPageSnapshot(new PageSnapshotter(preview->commands(), screenTools));
    // Tidy, the output list on the bottom panel, the user commands and the command palette.
    auto* programs = new ExternalProgramsFeature(&window, window.actionRegistry(), window.capabilities(), window.capabilities(),
                                                 window.capabilities().userCommandTable());
    window.features().externalPrograms = programs;
    programs->setPopupWindows(window.secondaryWindows().popups());
    programs->userCommandsChanged();
    programs->addPlugins(window.capabilities(), window.documents() ? &window.documents()->tabs() : nullptr);
    // A saved plug-in description takes effect at once.
    if (window.documents())
        QObject::connect(&window.documents()->documents(), &DocumentRegistry::saved, programs, [programs](Document* d) {
            if (ProgramFiles::kindsOf(d->path()).contains(ProgramFiles::Plugins))
                programs->plugins()->refresh();
        });
    // A saved page reloads in the browsers arranged for it, when the fifth automatic refresh is on.
    if (window.documents())
        QObject::connect(&window.documents()->documents(), &DocumentRegistry::saved, &window, [frm = &window](Document* d) {
            if (PreviewFeature* preview = frm->features().preview; preview && AutoRefreshFlags::current(AutoRefreshFlags::TestBrowsers))
                preview->refreshTestWindows(d->path());
        });
    // The tools and system commands, the command window and the link checker.
    auto* systemTools =
        new SystemFeature(&window, window.actionRegistry(), window.capabilities(), window.capabilities(), window.capabilities(),
                          {.webPages = window.features().preview,
                           .builtinList =
                               [](const QString& name) {
                                   if (name == QStringLiteral("regularexpressions.lst"))
                                       return PatternMenuModel::builtinLines();
                                   if (name == QStringLiteral("linkcontrol.lst"))
                                       return linkcheck::builtinRows();
                                   if (name == QStringLiteral("codepage.lst"))
                                       return CodePageList::builtinLines();
                                   return QStringList();
                               },
                           .temporaryFiles = &window.temporaryFiles(),
                           .options = &window.capabilities().programOptions(),
                           .shownTips = &window.messageCentre().tips()});
    QObject::connect(systemTools->linkChecker(), &LinkCheckPanel::addressDetailsRequested, &window,
                     [frm = &window](const QString& address) { showAddressDetails(*frm, address); });
    // The file pane's terminal and file menu.
    if (auto* system = window.findChild<SystemFeature*>(QString(), Qt::FindDirectChildrenOnly); system && window.features().fileManager)
        window.features().fileManager->serveShell(*system);
    if (TableEditorFeature* table = window.features().tableEditor) {
        table->setOutputPage(programs->outputPanel());
        QObject::connect(programs, &ExternalProgramsFeature::outputPageRequested, table, [table](const QString& title) {
            if (!title.isEmpty())
                table->setOutputTitle(title);
            table->showPage(TableEditorFeature::BottomPage::Output, true);
        });
    }
    if (QMenu* used = window.findChild<QMenu*>(QStringLiteral("pUsedActions")))
        for (QAction* a : used->actions())
            if (a->objectName() == QStringLiteral("miuser"))
                a->setMenu(programs->userBar()->menu());
    if (PreviewFeature* preview = window.features().preview)
        preview->setHost(&window.capabilities());
    // The shared context menu: each feature contributes the items it lists and runs.
    if (ContextMenuHost* menus = window.features().contextMenus) {
        menus->sources().languageBlocks = made.editor;
        if (made.documents)
            made.documents->contributeMenus(*menus);
        made.html->contributeMenus(*menus, window.capabilities(), made.editor);
        made.tools->contributeMenus(*menus);
        screenTools->contributeMenus(*menus);
        programs->contributeMenus(*menus,
                                  new TidyCheckOnlyPage(
                                      window.secondaryWindows().popups(),
                                      [html = made.html] { return html ? html->tidyConfigurations() : QStringList(); }, menus));
    }
    // The spelling dictionary's custom word list saved as a document is read again.
    if (window.documents())
        QObject::connect(&window.documents()->documents(), &DocumentRegistry::saved, &window, [&window](Document* d) {
            if (ProgramFiles::kindsOf(d->path()).contains(ProgramFiles::SpellCustomWords))
                window.capabilities().spellService().reloadCustomWords();
        });
    made.programWindows = makeHelpWindows(window);
    // The translation editor collects from and applies to the program's windows.
    new InterfaceTranslation(window.actionRegistry(), window.secondaryWindows().windows(), *made.programWindows, made.tools);
    makeReferences(window);
    window.shortcuts().releaseCommandKeys();
    return made;
}

ProgramWindows* Composition::makeHelpWindows(MainWindow& window)
{
    HelpWindows* help =
        PreviewFeature::addHelpWindows(window.capabilities(), window.secondaryWindows().windows(), window.features().preview);
    return new ProgramWindows({.window = window,
                               .actions = window.actionRegistry(),
                               .help = window.help(),
                               .messages = window.messageCentre(),
                               .capabilities = window.capabilities(),
                               .windows = window.secondaryWindows(),
                               .inputDialogs = window.inputDialogs(),
                               .startup = window.startup(),
                               .features = window.features()},
                              *help);
}

OfflineReference* Composition::makeReferences(MainWindow& window)
{
    auto* references =
        PreviewFeature::addReferencePages(window.capabilities(), window.secondaryWindows().windows(), window.features().langDefinitions);
    references->setHelpFiles(window.findChild<ReferenceFilesBar*>());
    return references;
}

Workspaces* Composition::makeWorkspaces(MainWindow& window)
{
    new WindowLayoutSections(window, window.actionRegistry());
    window.features().workspaces =
        FileManagerFeature::addWorkspaces(window.capabilities(), *window.documents(), window.secondaryWindows().windows(),
                                          window.features().fileManager, window.features().preview);
    return window.features().workspaces;
}

EditCommandWiring* Composition::makeEditing(MainWindow& window, SettingsLifecycle* stored, QObject* parent)
{
    auto* editing = new EditCommandWiring({.window = window,
                                           .actions = window.actionRegistry(),
                                           .documents = window.documents(),
                                           .activeDocument = window.capabilities(),
                                           .secondaryWindows = window.secondaryWindows(),
                                           .messages = window.messageCentre(),
                                           .features = window.features(),
                                           .tipBar = window.tipBar(),
                                           .statusBar = window.panelStatusBar(),
                                           .stored = stored},
                                          parent);
    // The tools' markup goes through the insert-text modifier as pasted text does.
    if (MarkupInserter* markup = window.features().markup)
        markup->setInsertModifier(
            [editing = QPointer<EditCommandWiring>(editing)](const QString& code, bool atLineStart, const QString& lineEnd) {
                return editing ? editing->commands().modifiedForInsert(code, atLineStart, lineEnd) : code;
            });
    return editing;
}

CompletionFeature* Composition::makeCompletion(MainWindow& window, QObject* parent)
{
    if (!window.documents())
        return nullptr;
    MainWindow* frm = &window;
    auto* completion =
        new CompletionFeature(*frm->features().langDefinitions, frm->capabilities(), *frm->documents(), frm->features().langActions,
                              frm->features().tableEditor, std::make_unique<TagReference>(), parent);
    // F2 renames while the file panel has the focus, else the floating file preview takes it.
    QObject::connect(completion, &CompletionFeature::f2Offered, frm, [frm](bool* taken) {
        FileManagerFeature* files = frm->features().fileManager;
        QWidget* focus = QApplication::focusWidget();
        if (files && files->panel() && focus && files->panel()->isAncestorOf(focus)) {
            const ActionRegistry& actions = frm->actionRegistry();
            if (actions.isEnabled(cmd::mi_renamefile))
                actions.trigger(cmd::mi_renamefile);
            else if (actions.contains(cmd::mi_renamefile))
                nrv::messages().showComingLater(frame::cleanCaption(actions.text(cmd::mi_renamefile)));
            *taken = true;
        } else if (frm->features().preview && frm->features().preview->focusFilePreview()) {
            *taken = true;
        }
    });
    QObject::connect(completion, &CompletionFeature::editorNeeded, frm, [frm] { closeTabPreview(*frm); });
    QObject::connect(completion, &CompletionFeature::sharedMenuRequested, frm, [frm](int kind, bool atMouse) {
        if (ContextMenuHost* menus = frm->features().contextMenus)
            menus->show(kind, {}, atMouse);
    });
    completion->command().setMarkupInsertion(frm->features().markup);
    // The table editor's cell editor gets the completion lists too.
    if (TableEditorFeature* table = frm->features().tableEditor)
        table->whenCellEditorMade([completion](DocEditor* cell) { completion->command().attach(cell); });
    frm->features().completion = completion;
    if (ContextMenuHost* menus = frm->features().contextMenus)
        completion->contributeMenus(*menus);
    return completion;
}

Composition::Composition(SingleInstance& server, const QStringList& commandLine) : m_splash(std::make_unique<StartupSplash>())
{
    m_splash->show();
    traceStartup(QStringLiteral("0-4"));
    m_settings = std::make_unique<SettingsLifecycle>();
    m_definitions = std::make_unique<LangDefinitions>();
    m_window = std::make_unique<MainWindow>(*m_definitions, m_settings.get());
    MainWindow* frm = m_window.get();
    frm->startup().setCommandLine(commandLine);

    // The start-up's progress on the splash, which goes once the window has shown.
    connect(&frm->startup(), &StartupSequence::startupStep, m_splash.get(), &StartupSplash::showStep);
    connect(&frm->startup(), &StartupSequence::startupShown, m_splash.get(), &StartupSplash::close);
    // The loader's tables are read once, at load; with the window up their pages go back.
    connect(&frm->startup(), &StartupSequence::startupShown, this, [] { RelocationPages::release(); });
    // Later starts hand their names over and bring the window to the front. The server queues
    // what came before this connection (it serves from the first moment of the start). Queued:
    // opening a name may ask the user (a key, a binary file, a refusal), and a dialog's event
    // loop inside the socket's own signal lets the socket go while Qt still uses it.
    const auto takeHandOvers = [frm, &server] { frm->startup().openHandedOverFiles(server.takeNames()); };
    connect(&server, &SingleInstance::namesWaiting, frm, takeHandOvers, Qt::QueuedConnection);
    connect(&server, &SingleInstance::raiseRequested, &frm->startup(), &StartupSequence::bringToFront);
    takeHandOvers();
    connectFrame();
    m_features = makeFeatures(*frm);
}

Composition::~Composition()
{
    // The window goes first, then what was made over it for the composition (the edit commands,
    // completion); the language definitions they all read go after them.
    m_window.reset();
    const QObjectList made = children();
    qDeleteAll(made);
}

void Composition::connectFrame()
{
    MainWindow* frm = m_window.get();
    FrameWiring* look = frm->frameWiring();
    if (!look)
        return;
    connect(look, &FrameWiring::shortcutPageRequested, frm, [frm] {
        InputDialog* d = frm->inputDialogs().inputDialog();
        if (!d || !d->showPanel(frame::cleanCaption(nrv::texts().general(34)), QStringLiteral("pShortcuts"), QStringLiteral("shortcuts")))
            return;
        d->exec();
        frm->capabilities().focusEditor();
    });
    const auto sharedMenu = [frm](int kind) {
        if (ContextMenuHost* menus = frm->features().contextMenus)
            menus->show(kind);
    };
    connect(look, &FrameWiring::toolBarMenuRequested, frm, [sharedMenu] { sharedMenu(16); });
    connect(&frm->messageCentre(), &MessageCentre::sharedMenuRequested, frm, sharedMenu);
}

namespace {
// The profiles and the recent list of a run without a settings file.
struct RunProfiles : QObject
{
    using QObject::QObject;
    QVector<QStringList> rows;
    QStringList recent;
};

// The remote sites on the file panel's pages; documents reach them as RemoteSites.
void makeRemoteSites(MainWindow& frm, SettingsLifecycle* stored)
{
    FileManagerFeature* files = frm.features().fileManager;
    if (!files || !frm.documents())
        return;
    RemoteSitesFeature::Services services;
    services.workingRoot = RemoteCopies::folder();
    services.knownHostsFile = ProgramFolders::dataPath(QStringLiteral("Data/known_hosts"));
    if (stored)
        services.secrets = stored->secrets();
    services.popup = files->panel()->popupMenuUnfilled(); // filled with the panel's pages, before any connection page
    // The profile table and the recent list live with the settings; without them, for this run.
    auto* kept = new RunProfiles(&frm);
    services.profileRows = stored ? &stored->records().connectionProfiles : &kept->rows;
    services.recentProfiles = stored ? &stored->records().remoteFavorites : &kept->recent;
    services.recentMenu = files->remoteMenu();
    services.profilesCommand = frm.actionRegistry().actionToPlace(cmd::mi_remote0); // the menu places it
    const auto saveProfiles = [stored] {
        // The settings part holds the connections file; it is written in the background, in
        // order with the other settings writes.
        if (stored)
            stored->saveInBackground(1);
    };
    // The log's height is setting 347.
    const int logHeight = stored ? stored->records().remoteLogHeight.value_or(200) : 200;
    std::function<void(int)> keepLogHeight;
    if (stored)
        keepLogHeight = [stored](int height) { stored->records().remoteLogHeight = height; };
    RemoteSitesFeature* sites =
        files->addRemoteSites(frm.capabilities(), std::move(services), saveProfiles, logHeight, std::move(keepLogHeight));
    QObject::connect(sites, &RemoteSitesFeature::openWanted, &frm,
                     [&frm](const QString& file) { frm.documents()->opener().openFile(file); });
    QObject::connect(sites, &RemoteSitesFeature::infoShown, &frm,
                     [](const QString& text, int level) { nrv::messages().showInfo(text, MessageLevel(level)); });
    QObject::connect(sites, &RemoteSitesFeature::uploaded, &frm, [&frm] {
        if (PreviewFeature* preview = frm.features().preview)
            preview->refreshAfterUpload();
    });
    QObject::connect(sites, &RemoteSitesFeature::workingCopySent, &frm, [&frm](const QString& localCopy) {
        if (PreviewFeature* preview = frm.features().preview)
            preview->refreshTestWindows(localCopy);
    });
}
} // namespace

void Composition::start(bool crashedBefore, const QString& crashKind, const QString& crashPicture)
{
    MainWindow& frm = *m_window;
    frm.startup().initialise();
    m_editing = makeEditing(frm, m_settings.get(), this);
    if (SettingsLifecycle* stored = m_settings.get(); stored && frm.features().userOperations && frm.documents()) {
        ExternalProgramsFeature* programs = frm.features().externalPrograms;
        auto* sets = new TextSetsFeature(frm.capabilities(), frm.capabilities(), frm.secondaryWindows().windows(), frm.documents()->tabs(),
                                         frm.features().contextMenus->history(), *frm.features().userOperations, m_editing->textChanges(),
                                         stored->records().operationGroups, programs);
        connect(sets, &TextSetsFeature::setsStored, this,
                [this] { QTimer::singleShot(0, this, [this] { m_settings->saveInBackground(0); }); });
        frm.features().textSets = sets;
    }
    if (frm.documents() && frm.features().contextMenus) {
        // The line operations, the user's line inserts and the conversions; sets run them as steps.
        SettingsLifecycle* stored = m_settings.get();
        auto* lines = new LineOperationsFeature(
            frm.capabilities(), frm.capabilities(), frm.documents()->tabs(), frm.features().contextMenus->history(),
            stored ? stored->records().insertRows : m_insertRows, &m_editing->textChanges(), &m_editing->textChangeMenu());
        lines->contributeMenus(*frm.features().contextMenus);
        if (TextSetsFeature* sets = frm.features().textSets) {
            sets->contributeMenus(*frm.features().contextMenus);
            sets->setActionSteps(lines);
            connect(lines, &LineOperationsFeature::lineInsertsChanged, sets, &TextSetsFeature::refreshPalettesLater);
        }
    }
    makeCompletion(frm, this);
    makeRemoteSites(frm, m_settings.get());
    makeWorkspaces(frm);
    if (SearchFeature* search = m_features.search)
        connect(frm.features().workspaces, &Workspaces::searchHistoriesResetWanted, search, [search](bool goTo) {
            if (FindWindow* find = search->commands().window())
                find->clearHistories(goTo);
        });
    // Widgets may be drawn only on the main thread; an end on another thread takes no picture.
    CrashHook::setPictureRoutine([this](const QString& file) {
        if (m_window && QThread::currentThread() == m_window->thread())
            m_window->grab().save(file, "PNG");
    });
    CrashHook::setSaveRoutine([this] {
        m_settings->save(0);
        // The active document goes into "last.tmp"; the last whole workspace stays in place.
        if (Workspaces* workspaces = m_window ? m_window->features().workspaces : nullptr)
            workspaces->store().saveCurrent(WorkspaceStore::Mode::ActiveFileOnly, true, true);
    });
    if (nrv::translateMode)
        Translation::collectWindowTexts(&frm, frm.objectName(), Translation::sessionGrids());
    traceStartup(QStringLiteral("0-5"));
    frm.setProperty("version", QStringLiteral(NORVANE_VERSION));
    frm.show();
    // A settings file put aside is said over the window, once it is on the screen.
    QTimer::singleShot(0, this, [this] { m_settings->tellFileProblem(); });
    if (crashedBefore) {
        frm.messageCentre().showInfo(QStringLiteral("A program legutóbb váratlanul leállt."), MessageLevel::Warning);
        QTimer::singleShot(0, this, [this, crashKind, crashPicture] { showCrashAssistant(crashKind, crashPicture); });
    }
    showStartWindows();
}

void Composition::showCrashAssistant(const QString& kind, const QString& picture)
{
    if (!m_window || nrv::closingFlag)
        return;
    CrashAssistant assistant(kind, picture, ProgramFolders::dataPath(QStringLiteral("Data/crashreport.ini")), m_window.get());
    if (assistant.exec() == QDialog::Accepted) {
        CrashReport report = assistant.report();
        report.when = QDateTime::currentDateTime();
        report.version = QStringLiteral(NORVANE_VERSION);
        const QString saved = report.saveInto(ProgramFolders::dataPath(QStringLiteral("Data/CrashReports")));
        if (saved.isEmpty())
            m_window->messageCentre().showInfo(nrv::texts().message(2), MessageLevel::Warning);
        else
            m_window->messageCentre().showInfo(QStringLiteral("A hibajelent\u00e9s elmentve: ") + saved, MessageLevel::Information);
    }
    QFile::remove(picture);
}

void Composition::showStartWindows()
{
    MainWindow& frm = *m_window;
    // The tips at start, when asked for; the daily update check comes with its feature.
    if (nrv::settings().flag(Setting::ProgramTips))
        QTimer::singleShot(0, this, [this] {
            if (!nrv::closingFlag && m_features.search)
                m_features.search->showTips();
        });
    // Documents of the last run that are gone but have backups: offered in the popup window.
    // The backups' index is read first.
    QTimer::singleShot(0, this, [this] {
        MainWindow& w = *m_window;
        if (!nrv::closingFlag && w.features().backups && w.features().fileManager)
            w.features().backups->offers().showLostFilesInBackground(w.features().fileManager->jobs());
    });
    // The welcome of the first start on the information bar, and the first-run window beside
    // the main window (also after a restart asked for there).
    if (nrv::firstRun) {
        const QString two = crlf() + crlf();
        frm.messageCentre().showOnPanel(3, welcomeText(nrv::texts().general(41), QString(), {two, two, two, crlf(), two}));
    }
    if (m_features.programWindows)
        m_features.programWindows->applySavedTranslation();
    if ((nrv::firstRun || nrv::settings().text(Setting::ProgramSFSP) == QLatin1String("1")) && m_features.programWindows)
        QTimer::singleShot(0, this, [this] {
            if (!nrv::closingFlag && m_features.programWindows)
                m_features.programWindows->showFirstRunWindow();
        });
}
