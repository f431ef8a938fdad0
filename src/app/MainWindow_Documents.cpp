// The main window's documents: the documents area (registry, tabs as views, opening, saving)
// made for this window and connected to its menus, message bars, status and drops.
#include "app/MainWindow.h"
#include "editor/contextmenu/UniversalMenuModel.h"
#include "app/InputDialogCommands.h"
#include "app/EditorEventWiring.h"
#include "preview/help/HelpPages.h"
#include "app/SecondaryWindows.h"
#include "app/frame/MessageCentre.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "app/BackupWiring.h"
#include "core/Trace.h"

#include <QAction>
#include <QUrl>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTabWidget>

#include "app/MainWindowCapabilities.h"
#include "app/options/InputDialog.h"
#include "documents/reopen/ReopenPanel.h"
#include "app/frame/PanelStatusBar.h"
#include "app/frame/TopMessageBar.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/TextTables.h"
#include "core/Services.h"
#include "core/messages/Messages.h"
#include "documents/model/Document.h"
#include "documents/workspace/DocumentDialogs.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "files/FileManagerFeature.h"
#include "documents/workspace/EncodingMenu.h"
#include "documents/load/TabOpener.h"
#include "documents/compare/ComparisonCommands.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/OutsideChanges.h"
#include "documents/save/OutsideChangeWatcher.h"
#include "documents/save/SaveActions.h"
#include "documents/save/SaveCommands.h"
#include "editor/control/DocEditor.h"
#include "html/emmet/EmmetCommand.h"
#include "editor/highlight/HighlighterMenu.h"
#include "editor/lang/EditorContextMenu.h"
#include "preview/BrowserTabs.h"
#include "platform/web/WebView.h"
#include "preview/BrowserTab.h"
#include "preview/PreviewFeature.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/lang/LangEditorCommands.h"
#include "core/commands/CommandIds.h"
#include "core/routines/DesktopActions.h"
#include "core/ProgramFolders.h"

namespace {
// Files dropped on an editor are opened, not pasted as their names.
class UrlDropFilter : public QObject
{
public:
    UrlDropFilter(std::function<void(QDropEvent*)> drop, QObject* parent) : QObject(parent), m_drop(std::move(drop)) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (d->mimeData()->hasUrls()) {
                d->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasUrls()) {
                m_drop(d);
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void(QDropEvent*)> m_drop;
};
} // namespace

void MainWindow::setupDocuments()
{
    // The background shown instead of the page while no document is open.
    auto* hatter = new QWidget(m_tabs->parentWidget());
    hatter->setObjectName(QStringLiteral("pHatter"));
    hatter->setAutoFillBackground(true);
    hatter->setBackgroundRole(QPalette::Dark);
    if (auto* lay = qobject_cast<QBoxLayout*>(m_tabs->parentWidget()->layout()))
        lay->insertWidget(lay->indexOf(m_tabs) + 1, hatter, 1);
    hatter->hide();
    m_documentDialogs = std::make_unique<QtDocumentDialogs>(this);
    m_documents = new DocumentWorkspace(*m_features->langDefinitions, m_tabs, hatter, *m_documentDialogs, this);
    DocumentTabs& tabs = m_documents->tabs();
    DocumentRegistry& registry = m_documents->documents();
    // The encoding and line-end menus show the active document's.
    connect(&tabs, &DocumentTabs::encodingShown, this, [this](Encoding enc, LineEnd eol, const QString&) {
        if (QMenu* m = m_registry.menu(cmd::menu::mi_encodings))
            m->setTitle(enc.name());
        if (m_encodingMenu)
            m_encodingMenu->showEncoding(enc);
        if (QMenu* m = m_registry.menu(cmd::menu::mi_lineends))
            m->setTitle(lineEndName(eol));
    });
    setAcceptDrops(true);

    // The history rows and the reopen list of earlier runs: what the settings read at start
    // (again once the start-up has read them), handed back to them when the program quits.
    if (SettingsLifecycle* stored = m_stored) {
        m_documents->history().setRows(stored->records().history);
        m_documents->reopen().list().setEntries(stored->records().reopen);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            SettingsLifecycle* s = m_stored;
            if (!s || !m_documents)
                return;
            m_documents->recordForShutdown();
            s->records().history = m_documents->history().rows();
            s->records().reopen = m_documents->reopen().list().entries();
        });
    } else {
        m_documents->history().load(ProgramFolders::dataPath(QStringLiteral("Data/history.lst")));
    }
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_documents)
            m_documents->locks().releaseAll();
    });
    m_features->langDefinitions->loadLanguageDefinitions(0);

    // Language commands and the editor's context menu act on the active document.
    m_features->langActions = new LangActions(
        *m_features->langDefinitions, [this]() -> DocEditor* { return editorAt(-1); }, this);
    for (QAction* a : m_features->langActions->actions())
        addAction(a);
    connect(m_features->langActions, &LangActions::helpRequested, this, [this](const QString& topic) { m_help->openLocalHelp(topic); });
    connect(m_features->langActions, &LangActions::sharedMenuRequested, this,
            [this](int kind) { m_features->contextMenus->show(kind, {}, false); });
    // The language definitions open as a document, at the section of the language in force.
    connect(m_features->langActions, &LangActions::openDefinitionsRequested, this, [this] {
        const QString language = m_features->langDefinitions->ActualProgLanguage;
        capabilities().openFile(LangDefinitions::filePath(),
                                language.isEmpty() ? QString() : QLatin1Char('[') + language.toLower() + QLatin1Char(']'));
    });
    if (QMenu* edit = m_registry.menu(cmd::menu::mi_edit)) {
        // One "Külalak formázása" in the menu: the language menu takes the table item's place.
        QAction* twin = action(cmd::mi_parse);
        if (twin && edit->actions().contains(twin)) {
            edit->insertMenu(twin, m_features->langActions->formatMenu());
            edit->removeAction(twin);
        } else {
            edit->addMenu(m_features->langActions->formatMenu());
        }
        edit->addSeparator();
        edit->addMenu(m_features->langActions->modeMenu());
    }
    // Emmet expands the abbreviation at the caret; with Shift it shows its help page.
    m_emmet = new EmmetCommand(
        *m_features->langDefinitions, [this] { return editorAt(-1); }, m_features->langActions->modeMenu(), &capabilities(), this);
    if (QAction* emmet = action(cmd::mi_emmet)) {
        emmet->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
        connect(emmet, &QAction::triggered, this, [this] { m_emmet->run(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier); });
    }
    // The highlighter menu (pHigh): built-in ones, definition files, the files used so far.
    auto* high = new QMenu(QStringLiteral("Színkiemelő"), this);
    high->setObjectName(QStringLiteral("mihighs"));
    m_highlighterMenu = new HighlighterMenu(high, m_documents->highlighters(), [this]() -> DocEditor* { return editorAt(-1); });
    connect(high, &QMenu::aboutToShow, this,
            [this] { m_highlighterMenu->checkActiveHighlighter(editorAt(-1), m_documents->tabs().activeMode()); });
    restoreDocumentRecords(m_documents->history().rows(), m_documents->reopen().list().entries());
    if (QMenu* view = m_registry.menu(cmd::menu::mi_view)) {
        view->addSeparator();
        view->addMenu(high);
    }
    connect(&tabs, &DocumentTabs::highlighterShown, this, [high](const QString& name, const QString& hint, int) {
        high->setTitle(name.trimmed().isEmpty() ? QStringLiteral("Színkiemelő") : name.trimmed());
        high->setToolTip(hint.section(QLatin1Char('|'), -1));
    });
    m_editorMenu = new EditorContextMenu(
        [this] {
            EditorContextMenu::Document d;
            d.editor = editorAt(-1);
            d.fileName = activeFileName();
            return d;
        },
        this);
    m_editorMenu->setObjectName(QStringLiteral("popHtml"));
    connect(m_editorMenu, &EditorContextMenu::statusRefreshRequested, this, [this] {
        if (m_editorEventWiring)
            m_editorEventWiring->updateEditorPanels();
    });
    connect(m_editorMenu, &EditorContextMenu::dynamicStringsRequested, this, [this] {
        if (QAction* a = action(cmd::mi_jokers))
            a->trigger();
    });
    // The operations' browser item opens the saved document in a browser tab; the preview item
    // and the save asked for first are the window's own commands.
    connect(m_editorMenu, &EditorContextMenu::browserRequested, this, [this](const QString& file) {
        if (PreviewFeature* preview = m_features->preview)
            preview->browserTabs().open(QUrl::fromLocalFile(file).toString());
    });
    const auto runCommand = [this](ActionId id) {
        if (QAction* a = action(id); a && a->isEnabled())
            a->trigger();
    };
    // The preview item shows the file named at the caret, even with the automatic preview off.
    connect(m_editorMenu, &EditorContextMenu::previewRequested, this, [this] {
        if (PreviewFeature* preview = m_features->preview)
            preview->showHideFilePreview(true);
    });
    // The selection item highlights every occurrence of the selected text (again: switches off).
    connect(m_editorMenu, &EditorContextMenu::highlightSelectionRequested, this, [runCommand] { runCommand(cmd::mihighlightwords); });
    connect(m_editorMenu, &EditorContextMenu::saveRequested, this, [runCommand] { runCommand(cmd::mi_save); });
    if (QAction* file = action(cmd::mi_favfile), *folder = action(cmd::mi_favdir); file && folder)
        m_editorMenu->setFavouriteCaptions(file->text(), folder->text());
    connect(m_editorMenu, &EditorContextMenu::favouriteRequested, this,
            [runCommand](bool folder) { runCommand(folder ? cmd::mi_favdir : cmd::mi_favfile); });

    connect(&tabs, &DocumentTabs::editorCreated, this, [this](DocEditor* e) {
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint& p) {
            m_editorMenu->refresh();
            // From the keyboard the menu opens at the caret, for the text there.
            const bool atCaret = !e->viewport()->rect().contains(e->viewport()->mapFromGlobal(QCursor::pos()));
            BufferCoord at = e->caretXY();
            if (!atCaret)
                e->coordAtPoint(e->viewport()->mapFrom(e, p), at);
            m_editorMenu->prepareSpelling(e, at.Line, at.Char);
            if (m_features->contextMenus)
                m_features->contextMenus->prepareEditorMenu(m_editorMenu, e, e->viewport()->mapFrom(e, p), atCaret);
            const QPoint caret = e->pointAtCoord(e->caretXY()) + QPoint(0, e->textHeight(e->caretY() - 1));
            m_editorMenu->popup(atCaret ? e->viewport()->mapToGlobal(caret) : e->mapToGlobal(p));
        });
        if (m_editorEventWiring)
            m_editorEventWiring->connectEditor(e);
        e->viewport()->installEventFilter(new UrlDropFilter(
            [this, e](QDropEvent* d) {
                BufferCoord at;
                if (e->coordAtPoint(d->position().toPoint(), at))
                    e->setCaretXY(at); // insertions land where the mouse let go
                dropEvent(d);
            },
            e));
    });
    connect(&tabs, &DocumentTabs::statusChanged, this, [this] {
        if (m_editorEventWiring)
            m_editorEventWiring->updateEditorPanels();
    });
    // The message bars of the documents' tabs.
    connect(&tabs, &DocumentTabs::messageRequested, this,
            [this](int tab, const QString& text, int level, int kind) { m_messages->showTopMessage(tab, text, level, kind); });
    connect(&tabs, &DocumentTabs::messageHideRequested, this, [this](int tab) {
        if (TopMessageBar* bar = m_messages->topMessage(tab))
            bar->hide();
    });
    // A folder named for opening is shown in the file panel.
    const auto showFolder = [this](const QString& f) { m_capabilities->showInFilePanel(f); };
    connect(&m_documents->openCommands(), &OpenCommands::folderShowRequested, this, showFolder);
    connect(&m_documents->handOver(), &HandOver::folderShowRequested, this, showFolder);
    connect(&m_documents->openCommands(), &OpenCommands::webAddressRequested, this, [](const QString& a) { openOrRun(a); });
    connect(&tabs, &DocumentTabs::tabActivated, this, [this](int tab) {
        const Document* d = m_documents->tabs().documentAt(tab);
        if (DocEditor* e = m_documents->tabs().editor(tab); e && d)
            LangEditorCommands::detectLanguage(*m_features->langDefinitions, e, d->path(), d->hasFile());
        m_editorEventWiring->updateEditorPanels();
        if (m_documents->documents().checksOutsideOnActivation() && isActiveWindow())
            OutsideChanges::startBackgroundCheck(m_documents->documents());
    });
    // Comparing a document with its file on disk, or with another file.
    m_features->comparison = new ComparisonCommands(*m_documents, m_registry, this, this);
    connect(&registry, &DocumentRegistry::comparisonRequested, this, [this](Document* d, const QString& file) {
        m_features->comparison->compareFileWithDocument(file.isEmpty() ? d->path() : file, d);
    });
    connect(&tabs, &DocumentTabs::comparisonTabRequested, m_features->comparison, &ComparisonCommands::showTextComparerTab);
    connect(m_features->comparison, &ComparisonCommands::sharedMenuRequested, this,
            [this](int kind) { m_features->contextMenus->show(kind); });
    if (QAction* compare = action(cmd::mi_compare))
        connect(compare, &QAction::triggered, this, [this] { m_help->setHelpKey(QStringLiteral("textdiff")); });
    // Backups of the documents, their commands and browser.
    m_features->backups = new BackupWiring(
        this, m_registry, *m_documents, *m_messages, *m_help, m_features->comparison,
        [this]() -> InputDialogCommands& { return *m_inputDialogs; },
        [this](const QString& path) { m_capabilities->showInFilePanel(path); }, m_secondaryWindows->popups());
    connect(&m_features->backups->commands(), &BackupCommands::sharedMenuRequested, this,
            [this](int kind) { m_features->contextMenus->show(kind); });
    setupSaving();
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int i) {
        if (Document* d = m_documents->tabs().documentAt(i))
            ClosingLogic(m_documents->documents(), m_documents->dialogs()).close(d, true);
        else
            m_documents->tabs().closeTab(i);
    });

    m_documents->clipLibraries().fill(m_registry.menu(cmd::menu::mi_clip), QString(), QString());
    if (QMenu* reopen = m_registry.menu(cmd::menu::pReopen))
        m_documents->reopen().setMenus(reopen, nullptr);
    // Ctrl+H: a browser page's address history, else the reopen list at the caret (at the
    // mouse without a document editor).
    m_registry.handle(cmd::mi_showrecent, this, [this] {
        PreviewFeature* preview = m_features->preview;
        const BrowserTab* page = preview ? preview->browserTabs().tab(-1) : nullptr;
        const WebView* view = page ? page->view() : nullptr;
        if (view && view->isVisible() && view->isReady() && !view->url().isEmpty()) {
            if (ContextMenuHost* menus = m_features->contextMenus)
                menus->show(14, {}, false);
            return;
        }
        QMenu* reopen = m_registry.menu(cmd::menu::pReopen);
        if (!reopen)
            return;
        DocEditor* e = editorAt(-1);
        if (!e) {
            reopen->popup(QCursor::pos());
            return;
        }
        const QPoint caret = e->pointAtCoord(e->caretXY()) + QPoint(0, e->textHeight(e->caretY() - 1));
        reopen->popup(e->viewport()->mapToGlobal(caret));
    });
    // The table's placeholder of the history menu is no command: the menu lists the files.
    if (QAction* placeholder = action(cmd::mi_reopen_1)) {
        placeholder->setVisible(false);
        placeholder->setEnabled(false);
    }
}

void MainWindow::restoreDocumentRecords(const QVector<QStringList>& history, const QStringList& reopen)
{
    if (!m_documents)
        return;
    m_documents->history().setRows(history);
    m_documents->reopen().list().setEntries(reopen);
    m_documents->reopen().refresh(true);
    // The highlighter menu lists the highlighters of the files used so far.
    for (const QString& file : m_documents->history().fileNames())
        m_highlighterMenu->addDefinitionItem(m_documents->history().entry(file));
}

void MainWindow::setupSaving()
{
    m_saveActions = new SaveActions(m_registry, m_documents->tabs(), m_documents->dialogs(), this);
    connect(m_saveActions, &SaveActions::newDocumentWanted, this,
            [this](char kind) { m_documents->opener().openNew(QChar::fromLatin1(kind)); });
    connect(m_saveActions, &SaveActions::reloadWanted, this, [this](Document* d) { m_documents->opener().reload(*d); });
    // The encoding the active document is written in from its next save on, or read again in.
    m_encodingMenu = new EncodingMenu(
        EncodingMenu::commandItems(m_registry), action(cmd::mi_encmanual), m_registry.menu(cmd::menu::mi_encodings),
        m_documents->documents(), [this](Document& d, Encoding encoding) { return m_documents->opener().reload(d, encoding.name()); },
        this);
    // Outside changes: looked at when a watched file changes and when the program comes back
    // to the front.
    new OutsideChangeWatcher(m_documents->documents(), this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (!m_documents || nrv::closingFlag)
            return;
        if (state == Qt::ApplicationActive)
            OutsideChanges::applicationActivated(m_documents->documents(), QApplication::activeModalWidget() != nullptr);
        else if (state == Qt::ApplicationInactive)
            OutsideChanges::applicationDeactivated(m_documents->documents());
    });
}

void MainWindow::teardownDocuments()
{
    delete m_features->backups; // waits for the copies being written
    m_features->backups = nullptr;
    if (m_features->comparison)
        m_features->comparison->shutdown();
    delete m_features->comparison;
    m_features->comparison = nullptr;
    delete m_saveActions;
    m_saveActions = nullptr;
    delete m_encodingMenu;
    m_encodingMenu = nullptr;
    // Nothing may reach the documents or this window through the core services while the
    // widgets go down.
    delete m_documents;
    m_documents = nullptr;
    m_documentDialogs.reset();
}

DocEditor* MainWindow::editorAt(int index) const
{
    return m_documents ? m_documents->tabs().editor(index) : nullptr;
}

int MainWindow::openDocument(const QString& fileName)
{
    if (!m_documents)
        return -1;
    m_documents->opener().show(QFileInfo(fileName).absoluteFilePath());
    return m_tabs->currentIndex();
}

void MainWindow::openPassedFile(const QString& name, int mode)
{
    // Developer mode keeps a line of every name that arrived, so a lost one can be traced.
    traceStartup(QStringLiteral("átadott fájl: ") + name);
    if (m_documents)
        m_documents->handOver().pass(name, mode == 1);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e)
{
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.isEmpty() || !m_documents)
        return;
    e->acceptProposedAction();
    activateWindow();
    raise();
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        // The drop choices: open, insert the paths or tags here, or hand the files to a tool.
        QMenu menu(this);
        menu.setToolTipsVisible(true);
        const QStringList captions = UniversalMenuModel::dropModeCaptions();
        for (int mode = 1; mode <= captions.size(); ++mode) {
            QAction* a = menu.addAction(captions[mode - 1]);
            a->setData(mode);
            if (mode > 3 && !m_dropTargets.contains(mode)) {
                a->setEnabled(false);
                a->setToolTip(ActionRegistry::comingLaterText());
            }
        }
        const QAction* chosen = menu.exec(mapToGlobal(e->position().toPoint()));
        const int mode = chosen ? chosen->data().toInt() : 0;
        if (mode >= 1 && mode <= 3)
            m_documents->handOver().drop(urls, HandOver::DropAction(mode));
        else if (mode > 3) {
            const QStringList files = m_documents->handOver().drop(urls, HandOver::DropAction::Names);
            if (!files.isEmpty())
                m_dropTargets.value(mode)(files);
        }
        return;
    }
    m_messages->showTipNumber(18, QString(), false, QString(), QString(), nrv::texts().word(31));
    m_documents->handOver().drop(urls, HandOver::DropAction::Open);
}
