/*
 * Puts the main window together and takes it apart again. The constructor builds the frame and the
 * left panel first, then the services, the documents area, the editor wiring, the shared menu and
 * the dialogs, each receiving references to parts made before it. m_features is the table through
 * which these parts find each other; some entries are filled in only after construction, so
 * handlers test them when they run. Closing passes through the close sequence once, and the
 * destructor removes the parts that lean on others while those still exist.
 */
#include "app/MainWindow.h"
#include "app/InputDialogCommands.h"
#include "app/options/InputDialog.h"
#include "app/EditorEventWiring.h"
#include "app/AnchorList.h"
#include "app/CloseSequence.h"
#include "app/Confirmations.h"
#include "app/FileServices.h"
#include "preview/help/HelpPages.h"
#include "app/SecondaryWindows.h"
#include "app/StartupSequence.h"
#include "app/ShortcutQueries.h"
#include "app/WindowMenuItems.h"
#include "files/FileManagerFeature.h"
#include "documents/text/TextKindChecks.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "app/BackupWiring.h"
#include "app/skins/ThemeColors.h"
#include "tools/translation/Translation.h"
#include "app/toolbars/FrameWiring.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "documents/model/Document.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/DocumentsFeature.h"
#include "documents/window/WindowDocuments.h"
#include "documents/compare/ComparisonCommands.h"
#include "app/frame/TopMessageBar.h"
#include "app/settings/SettingsLifecycle.h"
#include "editor/lang/EditorContextMenu.h"
#include "editor/lang/LangActions.h"
#include "preview/BrowserTabs.h"
#include "preview/PreviewFeature.h"
#include <QUrl>
#include "editor/control/DocEditor.h"
#include "editor/highlight/HighlighterChoice.h"
#include "app/frame/OperationsPanel.h"
#include "app/frame/MessageCentre.h"
#include "app/frame/PanelStatusBar.h"
#include "app/frame/SettingFallbacks.h"
#include "core/operations/Operations.h"
#include "core/ProcessFlags.h"
#include "core/ProgramName.h"
#include "app/frame/TipBar.h"
#include "app/MainWindowCapabilities.h"
#include "app/options/ProgramPanels.h"
#include "app/settings/WindowSettingsSources.h"
#include "core/ProgramFolders.h"
#include "core/windows/WindowTable.h"
#include "platform/Restart.h"
#include "core/TextTables.h"
#include "editor/lang/LangDefinitions.h"
#include "html/insertion/MarkupInserter.h"
#include "html/insertion/TemplateInsertion.h"
#include "html/table/TableEditorFeature.h"

// The order of the steps matters, because later objects take references to earlier ones.
// `definitions` is kept as a pointer and must outlive the window and its features; `stored` may be
// null, and the window then works without stored records.
MainWindow::MainWindow(LangDefinitions& definitions, SettingsLifecycle* stored, QWidget* parent) : QMainWindow(parent), m_stored(stored)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(nrv::programCaption());
    // "hicolor" is the base theme other icon themes fall back on, so a desktop that names only
    // this one is treated as having no theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    // Set in either case: an icon that the user's own theme lacks is then looked for in Adwaita.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    resize(1100, 750);
    m_features->langDefinitions = &definitions;

    // These two make the tabs, status bar, tip bar, left dock and its pages, which the message
    // centre is given below. They also connect signals to parts that come later, so those handlers
    // look up their targets when they run.
    buildFrame();
    buildLeftPanel();
    // What the areas' panels and commands use of the main window; the messages and the document
    // set-up already hand it out.
    m_capabilities = std::make_unique<MainWindowCapabilities>(this, stored);
    m_messages = new MessageCentre(*this, m_registry, *m_capabilities, *m_features, m_tabs, m_statusBar, m_tipBar, m_leftDock, m_leftPages);
    m_confirmations = std::make_unique<Confirmations>(*m_messages);
    m_fileServices = std::make_unique<FileServices>(*m_messages);
    m_help = std::make_unique<HelpPages>(m_registry, *m_capabilities);
    m_startup = std::make_unique<StartupSequence>(*this);
    m_closeSequence = std::make_unique<CloseSequence>(*this);
    // The window table and the documents area are made after this call, so command handlers may
    // use them only when they run, not while they are being connected.
    connectCommands();
    // The windows the table creates on first use; the documents' backups register popup pages.
    m_windows = new WindowTable(this, this, &m_registry);
    m_secondaryWindows = std::make_unique<SecondaryWindows>(*this, *m_capabilities, *m_help, *m_windows);
    m_anchors = std::make_unique<AnchorList>(*m_features, *m_capabilities, *m_tabs);
    connect(&m_secondaryWindows->popups(), &PopupWindows::helpRequested, this, [this](const QString& key) { m_help->openLocalHelp(key); });
    // The documents area, its commands and menus; what they ask of the frame is connected here.
    WindowDocuments::Records records;
    // Without stored settings the documents area gets default records.
    if (stored)
        records = {&stored->records().history, &stored->records().reopen};
    m_windowDocuments = new WindowDocuments(this, m_tabs, definitions, m_registry, *m_capabilities, records);
    m_features->langActions = m_windowDocuments->langActions();
    // The message centre had to exist before the documents area, so it learns of the workspace
    // here.
    m_messages->setDocuments(&m_windowDocuments->workspace());
    DocumentTabs& tabs = m_windowDocuments->workspace().tabs();
    m_shortcuts = std::make_unique<ShortcutQueries>(*this, m_registry, m_capabilities->userCommandTable(), tabs);
    // Set before the backups are made, since their constructor is passed this pointer.
    m_features->comparison = m_windowDocuments->comparison();
    const auto updatePanels = [this] {
        if (m_editorEventWiring)
            m_editorEventWiring->updateEditorPanels();
    };
    // The editor wiring is made further down. Until then the test in the handler lets signals from
    // the documents area pass without effect.
    connect(m_windowDocuments, &WindowDocuments::editorPanelsStale, this, updatePanels);
    // An editor added before the wiring exists would not be connected by this handler, which is
    // why the first document is opened only near the end of the constructor.
    connect(m_windowDocuments, &WindowDocuments::editorAdded, this, [this](DocEditor* e) {
        if (m_editorEventWiring)
            m_editorEventWiring->connectEditor(e);
    });
    // The message bars of the documents' tabs.
    connect(&tabs, &DocumentTabs::messageRequested, this,
            [this](int tab, const QString& text, int level, int kind) { m_messages->showTopMessage(tab, text, level, kind); });
    // A tab need not have a message bar; without one there is nothing to hide.
    connect(&tabs, &DocumentTabs::messageHideRequested, this, [this](int tab) {
        if (TopMessageBar* bar = m_messages->topMessage(tab))
            bar->hide();
    });
    // Backups of the documents, their commands and browser.
    m_features->backups = new BackupWiring(this, *m_capabilities, m_windowDocuments->workspace(), *m_messages, *m_help,
                                           m_features->comparison, m_secondaryWindows->popups());
    // It takes the documents area by reference and so follows it. From here on the handlers above
    // that test m_editorEventWiring take effect.
    m_editorEventWiring = new EditorEventWiring({.window = *this,
                                                 .actions = m_registry,
                                                 .features = *m_features,
                                                 .documents = *m_windowDocuments,
                                                 .host = *m_capabilities,
                                                 .messages = *m_messages,
                                                 .statusBar = *m_statusBar,
                                                 .startup = *m_startup,
                                                 .stored = m_stored});
    // New documents' editors give up the commands' keys; the composition releases them once
    // more when every feature has set its keys.
    connect(&tabs, &DocumentTabs::editorCreated, this, [this](DocEditor* e) { e->releaseKeys(m_shortcuts->commandKeys()); });
    m_shortcuts->releaseCommandKeys();
    m_windowDocuments->connectCommandTwins();
    // The HTML tools and the universal menu insert through one routine.
    m_features->markup = new MarkupInserter(*m_capabilities, this);
    // Built on the inserter from the line before, which it takes by reference, so the two cannot
    // change places.
    m_features->templates = new TemplateInsertion(*m_features->markup, *m_capabilities, *m_features->langDefinitions, m_registry, this);
    m_features->contextMenus = new ContextMenuHost(this, m_registry, *m_capabilities, this);
    m_features->contextMenus->setAddressCheck([](const QString& text) { return hasAddressPrefix(text); });
    new WindowMenuItems(this, *m_features->contextMenus, m_registry, *m_messages);
    // The documents' parts that open the shared menu, and the items it adds to the editors' menu.
    const auto showMenu = [this](int kind) { m_features->contextMenus->show(kind); };
    m_features->langActions->contributeMenus(*m_features->contextMenus);
    connect(m_features->comparison, &ComparisonCommands::sharedMenuRequested, this, showMenu);
    connect(&m_features->backups->commands(), &BackupCommands::sharedMenuRequested, this, showMenu);
    // The editors' menu is built in the documents area, while the shared items come from the
    // context menu host; this relay lets both contribute without knowing each other.
    connect(m_windowDocuments, &WindowDocuments::editorMenuPreparing, this,
            [this](EditorContextMenu* menu, DocEditor* e, const QPoint& at, bool atCaret) {
                m_features->contextMenus->prepareEditorMenu(menu, e, at, atCaret);
            });
    // The operations' browser item opens the saved document in a browser tab; the preview item
    // shows the file named at the caret, even with the automatic preview off.
    EditorContextMenu* editorMenu = m_windowDocuments->editorMenu();
    connect(editorMenu, &EditorContextMenu::browserRequested, this, [this](const QString& file) {
        // The preview is not set during this constructor, so it is looked up at the time of the
        // request; without it the item does nothing.
        if (PreviewFeature* preview = m_features->preview)
            preview->browserTabs().open(QUrl::fromLocalFile(file).toString());
    });
    connect(editorMenu, &EditorContextMenu::previewRequested, this, [this] {
        if (PreviewFeature* preview = m_features->preview)
            preview->showHideFilePreview(true);
    });
    // The history belongs to the context menu host, which is made after the templates, so it is
    // handed over afterwards instead of in their constructor.
    m_features->templates->setUsedCommands(&m_features->contextMenus->history());
    m_messages->applyLevelColors();

    // The event log outlives the program when setting 92 keeps it.
    if (settingInt(Setting::ProgramLogging, 1) == 1)
        m_messages->eventLog().load(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));

    // Side panels show their captions as setting 452 says.
    m_registry.setChecked(cmd::mi_toolcaption, settingInt(Setting::ProgramShowToolCaption, 1) == 1);
    applyToolCaptions(false);

    // Registered before the first document opens, so that messages raised while opening it already
    // reach this window. The destructor withdraws it.
    nrv::messages().setPresenter(m_messages);
    // By now the editor wiring, the key release and the menu relay are connected, so the first
    // document's editor is handled like those opened later.
    newDocumentTab();

    // Skins, theme colours, tool-bar locks, full screen and the tab jumps.
    // finishCreation() runs in the creation steps, once the settings are read.
    m_frameWiring = new FrameWiring(this, m_registry, m_tabs, this);

    // Comes late because it dereferences the secondary windows and the editor wiring, and reads
    // the context menus' history while it is being constructed.
    m_inputDialogs = new InputDialogCommands({.window = *this,
                                              .actions = m_registry,
                                              .features = *m_features,
                                              .documents = m_windowDocuments->workspace(),
                                              .tabs = m_tabs,
                                              .capabilities = *m_capabilities,
                                              .windows = *m_secondaryWindows,
                                              .messages = *m_messages,
                                              .editorEvents = *m_editorEventWiring,
                                              .switcher = &m_windowDocuments->windowSwitcher(),
                                              .stored = m_stored});
    // The feature areas come from the composition, once the window stands.
}

MainWindow::~MainWindow()
{
    // Hidden while every part is there: its docks tell their features as they hide.
    hide();
    // Goes before the documents area, because it was given references to the workspace and the
    // comparison commands that live there.
    delete m_features->backups; // waits for the copies being written
    m_features->backups = nullptr;
    // These two entries point to objects obtained from the documents area. They are cleared before
    // it is deleted, so that code running during the deletion finds null instead of a dying
    // object.
    m_features->comparison = nullptr;
    m_features->langActions = nullptr;
    // Deleted in the body, while the registry and the capabilities it was given still exist;
    // members are destroyed only after the body has ended.
    delete m_windowDocuments;
    m_windowDocuments = nullptr;
    // Withdrawn only if it is still this window's own; a presenter that someone else has set since
    // then stays in place.
    if (nrv::messages().presenter() == m_messages)
        nrv::messages().setPresenter(nullptr);
}

void MainWindow::buildFrame()
{
    // Has to come first: buildLeftPanel() reads the dock's caption from the registry.
    m_registry.buildDefault(this);

    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("Page"));
    m_tabs->setDocumentMode(true);
    m_tabs->setMovable(true);
    // The stretch of 1 gives the tabs the spare height, while the tip bar below keeps its own.
    lay->addWidget(m_tabs, 1);
    m_tipBar = new TipBar(central);
    lay->addWidget(m_tipBar);
    setCentralWidget(central);

    m_statusBar = new PanelStatusBar(this);
    setStatusBar(m_statusBar);
    auto* operationsPanel = new OperationsPanel(nrv::operations(), m_statusBar, this);
    connect(operationsPanel, &OperationsPanel::settingsWanted, this, [this] {
        // The dialog commands are made at the end of the constructor, hence the test. The dialog
        // is run only when showPanel() found the panel.
        InputDialog* d = m_inputDialogs ? m_inputDialogs->inputDialog() : nullptr;
        if (d && d->showPanel(nrv::texts().general(42), QStringLiteral("pRunProcess"), QStringLiteral("runprocess")))
            d->exec();
    });
    connect(operationsPanel, &OperationsPanel::folderWanted, this, [this](const QString& folder) {
        if (FileManagerFeature* files = m_features->fileManager)
            files->showPath(folder, 1);
    });
    // Brings the window of that object name forward, else runs its command.
    connect(operationsPanel, &OperationsPanel::ownerWanted, this, [this](const QString& ownerName) {
        // The main window is left out of the search, and the first other top-level window with
        // this name ends it. Hidden windows are matched as well, which is why show() comes before
        // raise().
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->objectName() == ownerName) {
                w->show();
                w->raise();
                w->activateWindow();
                return;
            }
        // A command that is already checked is left alone, because triggering a checked switch
        // would turn off the very panel that was asked for.
        if (const std::optional<ActionId> id = commandIdNamed(ownerName); m_registry.contains(id) && !m_registry.isChecked(*id))
            m_registry.trigger(*id);
    });
    connect(operationsPanel, &OperationsPanel::logWanted, this, [this](const QString& caption, const QString& log) {
        OperationsPanel::showLog(m_secondaryWindows->popups(), caption, log,
                                 [this](const QString& text) { m_capabilities->openText(text); });
    });

    // Tabs can change before the editor wiring exists; there is nothing to keep in step at that
    // point.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (m_editorEventWiring)
            m_editorEventWiring->updateEditorPanels();
    });
}

void MainWindow::buildLeftPanel()
{
    m_leftDock = new QDockWidget(frame::cleanCaption(m_registry.text(cmd::mi_display)), this);
    m_leftDock->setObjectName(QStringLiteral("tool_left"));
    m_leftDock->setProperty("HelpKeyword", QStringLiteral("mdisplay")); // what the find window searches in it
    m_leftPages = new QStackedWidget(m_leftDock);
    m_leftPages->setObjectName(QStringLiteral("pgBal"));
    // Pages 0 and 1 are empty placeholders that takeLeftPage() replaces by index, and the display
    // page follows as page 2. Adding a page ahead of these would shift the indexes that callers
    // pass.
    m_leftPages->addWidget(new QWidget(m_leftPages));
    m_leftPages->addWidget(new QWidget(m_leftPages));
    m_displayPage = new QWidget(m_leftPages);
    auto* lay = new QVBoxLayout(m_displayPage);
    lay->setContentsMargins(0, 0, 0, 0);
    // The stack's handler below takes the dock's caption from the front page's window title, so a
    // page needs one to be named.
    m_displayPage->setWindowTitle(m_leftDock->windowTitle());
    // The filter waits for this page's first Show event, at which eventFilter() makes the views.
    m_displayPage->installEventFilter(this);
    m_leftPages->addWidget(m_displayPage);
    // The dock is captioned after the page in front; a page without a caption keeps the last.
    connect(m_leftPages, &QStackedWidget::currentChanged, m_leftDock, [this] {
        if (QWidget* page = m_leftPages->currentWidget(); page && !page->windowTitle().isEmpty())
            m_leftDock->setWindowTitle(page->windowTitle());
    });
    m_leftDock->setWidget(m_leftPages);
    addDockWidget(Qt::LeftDockWidgetArea, m_leftDock);
    m_leftDock->hide();
    resizeDocks({m_leftDock}, {217}, Qt::Horizontal);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    // Making the views is put off until the page is first seen. The event is still passed on
    // afterwards, so the page shows as usual.
    if (watched == m_displayPage && e->type() == QEvent::Show && !m_displayViewsMade)
        makeDisplayViews();
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::makeDisplayViews()
{
    // Set before anything is built, so that another Show event arriving meanwhile does not make a
    // second pair of views.
    m_displayViewsMade = true;
    auto* memo = new QPlainTextEdit(m_displayPage);
    memo->setObjectName(QStringLiteral("mdisplay"));
    auto* list = new QListWidget(m_displayPage);
    list->setObjectName(QStringLiteral("lststatustexts"));
    m_displayPage->layout()->addWidget(memo);
    m_displayPage->layout()->addWidget(list);
    // The display panel's commands are its own: they open on the panel, not in the view menu,
    // which already has the panel's switch.
    for (QWidget* view : {static_cast<QWidget*>(memo), static_cast<QWidget*>(list)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view, memo](const QPoint& at) {
            // The text view starts from its standard menu with the usual editing items, the list
            // from an empty one. Either way the menu is made for this one request.
            QMenu* menu = view == memo ? memo->createStandardContextMenu() : new QMenu(view);
            menu->addSeparator();
            for (ActionId name : {cmd::mi_display1, cmd::mi_display2, cmd::mi_display3, cmd::mi_display5, cmd::mi_display6,
                                  cmd::mi_display4, cmd::mi_displaysimple})
                if (QAction* a = m_registry.actionToPlace(name))
                    menu->addAction(a);
            menu->exec(view->mapToGlobal(at));
            // The standard menu belongs to the caller, so it is deleted here. The actions added to
            // it are not owned by the menu and live on.
            delete menu;
        });
    }
    // The message centre receives the views only now, so before the page's first showing it has to
    // do without them.
    m_messages->setDisplayViews(memo, list);
}

// Swaps the page at `index` for a new one with an empty layout and returns it for the caller to
// fill; the stack owns it. An index outside the stack gives null. `watcher` receives the page's
// events, for instance to fill it when first shown.
QWidget* MainWindow::takeLeftPage(int index, const QString& title, QObject* watcher)
{
    if (!m_leftPages || index < 0 || index >= m_leftPages->count())
        return nullptr;
    auto* page = new QWidget(m_leftPages);
    page->setWindowTitle(title);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    page->installEventFilter(watcher);
    // In place of the placeholder, so that a page in front already names the dock.
    QWidget* placeholder = m_leftPages->widget(index);
    // Read before the swap, because inserting at or before the front page moves the current index.
    // With page 0 in front and replaced, the insertion makes it 1; setting 0 again afterwards
    // brings the new page forward, and the dock takes its title.
    const int current = m_leftPages->currentIndex();
    m_leftPages->insertWidget(index, page);
    // The insertion has pushed the placeholder to index + 1, so it is removed by pointer. The
    // stack does not delete a page it gives up, hence the deleteLater().
    m_leftPages->removeWidget(placeholder);
    placeholder->deleteLater();
    m_leftPages->setCurrentIndex(qMax(0, current));
    return page;
}

QString MainWindow::activeFileName() const
{
    // Asking for the editor first keeps tabs without one, such as browser tabs, from being taken
    // for documents. The result is empty for these and for a document without a file.
    const Document* d = editorAt(-1) ? documents()->tabs().documentAt(-1) : nullptr;
    return d && d->hasFile() ? d->path() : QString();
}

int MainWindow::newDocumentTab()
{
    return DocumentsFeature::openTextTab(m_windowDocuments->workspace(), this);
}

bool MainWindow::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        // Hints go to the information panel, not over the whole status bar.
        m_messages->onHint(static_cast<QStatusTipEvent*>(e)->tip());
        // Returning true keeps QMainWindow from showing the tip itself. Qt also sends an empty tip
        // when the pointer leaves an item, so onHint() has to accept empty text.
        return true;
    }
    return QMainWindow::event(e);
}

// There are three ways through: a window whose start-up never ran closes without questions, a
// close already accepted passes at once, and any other close has to be confirmed first. A failed
// save of the log is only reported as a warning and does not hold up the close.
void MainWindow::closeEvent(QCloseEvent* e)
{
    if (!m_startup->created()) {
        // A window that never ran the start-up (tests) only keeps its log.
        QString error;
        if (!m_messages->saveEventLog(&error))
            qWarning("events.log: %s", qPrintable(error));
        m_closeSequence->setClosing(true);
        QMainWindow::closeEvent(e);
        return;
    }
    // A further close event after an accepted one must not ask again or run finishClose() a second
    // time.
    if (m_closeAccepted) {
        e->accept();
        return;
    }
    if (!m_closeSequence->confirmClose()) {
        // A refused close also drops a pending restart; otherwise a later, ordinary close could
        // start the program again.
        cancelRestart();
        e->ignore();
        return;
    }
    // Set before finishClose(), so that a close event arriving while it works takes the short way
    // above instead of entering the sequence again.
    m_closeAccepted = true;
    m_closeSequence->finishClose();
    e->accept();
    // Emitted last, so that listeners find the closing work done and the event accepted.
    emit closed();
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Show events come again when the window is shown after being hidden, so windowShown() has to
    // cope with repeated calls.
    m_startup->windowShown();
}
