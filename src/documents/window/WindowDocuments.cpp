#include "documents/window/WindowDocuments.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/Trace.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/capabilities/PageCommands.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/Messages.h"
#include "core/routines/DesktopActions.h"
#include "documents/compare/ComparisonCommands.h"
#include "documents/load/TabOpener.h"
#include "documents/model/Document.h"
#include "documents/reopen/ReopenPanel.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/OutsideChangeWatcher.h"
#include "documents/save/OutsideChanges.h"
#include "documents/save/SaveActions.h"
#include "documents/view/WindowSwitcher.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/menus/EncodingMenu.h"
#include "editor/contextmenu/UniversalMenuModel.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include "editor/highlight/HighlighterMenu.h"
#include "editor/lang/EditorContextMenu.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/lang/LangEditorCommands.h"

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

WindowDocuments::WindowDocuments(QMainWindow* window, QTabWidget* tabWidget, LangDefinitions& definitions, ActionRegistry& actions,
                                 WindowHost& host, Records records)
    : QObject(window), m_window(window), m_tabs(tabWidget), m_definitions(definitions), m_registry(actions)
{
    const auto documentCommands = m_registry.forArea<Area::Documents>();
    // The background shown instead of the page while no document is open.
    auto* hatter = new QWidget(m_tabs->parentWidget());
    hatter->setObjectName(QStringLiteral("pHatter"));
    hatter->setAutoFillBackground(true);
    hatter->setBackgroundRole(QPalette::Dark);
    if (auto* lay = qobject_cast<QBoxLayout*>(m_tabs->parentWidget()->layout()))
        lay->insertWidget(lay->indexOf(m_tabs) + 1, hatter, 1);
    hatter->hide();
    m_documentDialogs = std::make_unique<QtDocumentDialogs>(window);
    m_documents = new DocumentWorkspace(definitions, m_tabs, hatter, *m_documentDialogs, window);
    DocumentTabs& tabs = m_documents->tabs();
    DocumentRegistry& registry = m_documents->documents();
    // The encoding and line-end menus show the active document's.
    connect(&tabs, &DocumentTabs::encodingShown, this, [this](Encoding enc, LineEnd eol, const QString&) {
        m_registry.setMenuTitle(cmd::menu::mi_encodings, enc.name());
        if (m_encodingMenu)
            m_encodingMenu->showEncoding(enc);
        m_registry.setMenuTitle(cmd::menu::mi_lineends, lineEndName(eol));
    });
    window->setAcceptDrops(true);
    window->installEventFilter(this);

    // The history rows and the reopen list of earlier runs: what the settings read at start
    // (again once the start-up has read them), handed back to them when the program quits.
    if (records.history && records.reopen) {
        m_documents->history().setRows(*records.history);
        m_documents->reopen().list().setEntries(*records.reopen);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this, records] {
            m_documents->recordForShutdown();
            *records.history = m_documents->history().rows();
            *records.reopen = m_documents->reopen().list().entries();
        });
    } else {
        m_documents->history().load(ProgramFolders::dataPath(QStringLiteral("Data/history.lst")));
    }
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_documents->locks().releaseAll(); });
    m_definitions.loadLanguageDefinitions(0);

    makeLanguageMenus(host);
    makeEditorMenu(host);
    connect(&tabs, &DocumentTabs::editorCreated, this, [this](DocEditor* e) { connectEditor(e); });
    connect(&tabs, &DocumentTabs::statusChanged, this, &WindowDocuments::editorPanelsStale);
    // A folder named for opening is shown in the file panel.
    DocumentOpener* opener = &host.documentOpener();
    const auto showFolder = [opener](const QString& f) { opener->showInFilePanel(f); };
    connect(&m_documents->openCommands(), &OpenCommands::folderShowRequested, this, showFolder);
    connect(&m_documents->handOver(), &HandOver::folderShowRequested, this, showFolder);
    connect(&m_documents->openCommands(), &OpenCommands::webAddressRequested, this, [](const QString& a) { openOrRun(a); });
    connect(&tabs, &DocumentTabs::tabActivated, this, [this](int tab) {
        const Document* d = m_documents->tabs().documentAt(tab);
        if (DocEditor* e = m_documents->tabs().editor(tab); e && d)
            LangEditorCommands::detectLanguage(m_definitions, e, d->path(), d->hasFile());
        emit editorPanelsStale();
        if (m_documents->documents().checksOutsideOnActivation() && m_window->isActiveWindow())
            OutsideChanges::startBackgroundCheck(m_documents->documents());
    });
    // Comparing a document with its file on disk, or with another file.
    m_comparison = new ComparisonCommands(*m_documents, m_registry, window, window);
    m_switcher = new WindowSwitcher(m_tabs, window, this);
    documentCommands.handle(cmd::mi_changevindow, this, [this] { m_switcher->showOrAdvance(); });
    // Ctrl+H: a browser page's address history, else the reopen list.
    documentCommands.handle(cmd::mi_showrecent, this, [this] {
        if (!m_pages || !m_pages->showAddressHistory())
            showReopenMenu();
    });
    connect(&registry, &DocumentRegistry::comparisonRequested, this,
            [this](Document* d, const QString& file) { m_comparison->compareFileWithDocument(file.isEmpty() ? d->path() : file, d); });
    connect(&tabs, &DocumentTabs::comparisonTabRequested, m_comparison, &ComparisonCommands::showTextComparerTab);
    Help* help = &host.help();
    connect(m_comparison, &ComparisonCommands::panelCommandRun, this, [help] { help->setTopic(QStringLiteral("textdiff")); });
    makeSaving();
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int i) {
        if (Document* d = m_documents->tabs().documentAt(i))
            ClosingLogic(m_documents->documents(), m_documents->dialogs()).close(d, true);
        else
            m_documents->tabs().closeTab(i);
    });

    m_documents->clipLibraries().fillClipMenu(m_registry, QString(), QString());
    // The history menu lists the files from when it is made; the list's notices start now.
    m_documents->reopen().setMenus(nullptr, nullptr);
    m_registry.whenMade(cmd::menu::pReopen, this, [this](QMenu* reopen) { m_documents->reopen().setMenus(reopen, nullptr); });
    // It is made with the file menu, which shows whether it has any.
    m_registry.whenMade(cmd::menu::mi_file, this, [this](QMenu*) { m_registry.menu(cmd::menu::pReopen); });
    // The table's placeholder of the history menu is no command: the menu lists the files.
    m_registry.setVisible(cmd::mi_reopen_1, false);
    m_registry.setEnabled(cmd::mi_reopen_1, false);
}

WindowDocuments::~WindowDocuments()
{
    if (m_comparison)
        m_comparison->shutdown();
    delete m_comparison;
    m_comparison = nullptr;
    delete m_saveActions;
    m_saveActions = nullptr;
    delete m_encodingMenu;
    m_encodingMenu = nullptr;
    // Nothing may reach the documents or the window through the core services while the
    // widgets go down.
    delete m_documents;
    m_documents = nullptr;
    m_documentDialogs.reset();
}

void WindowDocuments::connectCommandTwins()
{
    if (m_langActions)
        m_langActions->serveCommands(m_registry);
    // The editor's context menu: its close item closes the document.
    if (m_editorMenu)
        connect(m_editorMenu, &EditorContextMenu::closeRequested, this, [this] { m_registry.trigger(cmd::mi_closefile); });
}

DocEditor* WindowDocuments::activeEditor() const
{
    return m_documents ? m_documents->tabs().editor(-1) : nullptr;
}

void WindowDocuments::makeLanguageMenus(WindowHost& host)
{
    // Language commands and the editor's context menu act on the active document.
    m_langActions = new LangActions(m_definitions, host.activeDocument(), m_window);
    m_langActions->addKeysTo(m_window);
    Help* help = &host.help();
    connect(m_langActions, &LangActions::helpRequested, this, [help](const QString& topic) { help->openPage(topic); });
    // The language definitions open as a document, at the section of the language in force.
    DocumentOpener* opener = &host.documentOpener();
    connect(m_langActions, &LangActions::openDefinitionsRequested, this, [this, opener] {
        const QString language = m_definitions.ActualProgLanguage;
        opener->openFile(LangDefinitions::filePath(),
                         language.isEmpty() ? QString() : QLatin1Char('[') + language.toLower() + QLatin1Char(']'));
    });
    // Placed when the edit menu first opens, with its table entries. One "Külalak formázása" in
    // the menu: the language menu takes the table item's place.
    m_registry.whenMade(cmd::menu::mi_edit, this, [langActions = QPointer<LangActions>(m_langActions)](QMenu* edit) {
        if (!langActions)
            return;
        QAction* twin = nullptr;
        for (QAction* a : edit->actions())
            if (a->objectName() == QLatin1String(cmd::mi_parse.name))
                twin = a;
        edit->insertAction(twin, langActions->formatMenu()->menuAction());
        if (twin)
            edit->removeAction(twin);
        edit->addSeparator();
        edit->addAction(langActions->modeMenu()->menuAction());
    });
    // The highlighter menu (pHigh): built-in ones, definition files, the files used so far.
    auto* high = new QMenu(QStringLiteral("Színkiemelő"), m_window);
    high->setObjectName(QStringLiteral("mihighs"));
    m_highlighterMenu = new HighlighterMenu(high, m_documents->highlighters(), host.activeDocument(), &m_registry);
    // The tick follows the highlighter shown (the tab's code), not the document's kind.
    connect(high, &QMenu::aboutToShow, this, [this] { m_highlighterMenu->checkActiveHighlighter(activeEditor()); });
    restoreRecords(m_documents->history().rows(), m_documents->reopen().list().entries());
    m_registry.whenMade(cmd::menu::mi_view, high, [high](QMenu* view) {
        view->addSeparator();
        view->addAction(high->menuAction());
    });
    const auto showHighlighter = [this, high](const QString& name, const QString& hint, int tag) {
        m_highlighterMenu->setCurrentTag(tag);
        high->setTitle(name.trimmed().isEmpty() ? QStringLiteral("Színkiemelő") : name.trimmed());
        high->setToolTip(hint.section(QLatin1Char('|'), -1));
    };
    connect(&m_documents->tabs(), &DocumentTabs::highlighterShown, this, showHighlighter);
    connect(m_highlighterMenu, &HighlighterMenu::applied, this, showHighlighter);
}

void WindowDocuments::makeEditorMenu(WindowHost& host)
{
    m_editorMenu = new EditorContextMenu(host.activeDocument(), m_window);
    m_editorMenu->setObjectName(QStringLiteral("popHtml"));
    connect(m_editorMenu, &EditorContextMenu::statusRefreshRequested, this, &WindowDocuments::editorPanelsStale);
    connect(m_editorMenu, &EditorContextMenu::dynamicStringsRequested, this, [this] { m_registry.trigger(cmd::mi_jokers); });
    const auto runCommand = [this](ActionId id) {
        if (m_registry.isEnabled(id))
            m_registry.trigger(id);
    };
    // The selection item highlights every occurrence of the selected text (again: switches off).
    connect(m_editorMenu, &EditorContextMenu::highlightSelectionRequested, this, [runCommand] { runCommand(cmd::mihighlightwords); });
    connect(m_editorMenu, &EditorContextMenu::saveRequested, this, [runCommand] { runCommand(cmd::mi_save); });
    if (m_registry.contains(cmd::mi_favfile) && m_registry.contains(cmd::mi_favdir))
        m_editorMenu->setFavouriteCaptions(m_registry.text(cmd::mi_favfile), m_registry.text(cmd::mi_favdir));
    connect(m_editorMenu, &EditorContextMenu::favouriteRequested, this,
            [runCommand](bool folder) { runCommand(folder ? cmd::mi_favdir : cmd::mi_favfile); });
}

void WindowDocuments::connectEditor(DocEditor* e)
{
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint& p) {
        m_editorMenu->refresh();
        // From the keyboard the menu opens at the caret, for the text there.
        const bool atCaret = !e->viewport()->rect().contains(e->viewport()->mapFromGlobal(QCursor::pos()));
        BufferCoord at = e->caretXY();
        if (!atCaret)
            e->coordAtPoint(e->viewport()->mapFrom(e, p), at);
        m_editorMenu->prepareSpelling(e, at.Line, at.Char);
        emit editorMenuPreparing(m_editorMenu, e, e->viewport()->mapFrom(e, p), atCaret);
        const QPoint caret = e->pointAtCoord(e->caretXY()) + QPoint(0, e->look().textHeight(e->caretY() - 1));
        m_editorMenu->popup(atCaret ? e->viewport()->mapToGlobal(caret) : e->mapToGlobal(p));
    });
    emit editorAdded(e);
    e->viewport()->installEventFilter(new UrlDropFilter(
        [this, e](QDropEvent* d) {
            BufferCoord at;
            if (e->coordAtPoint(d->position().toPoint(), at))
                e->setCaretXY(at); // insertions land where the mouse let go
            drop(d);
        },
        e));
}

void WindowDocuments::restoreRecords(const QVector<QStringList>& history, const QStringList& reopen)
{
    m_documents->history().setRows(history);
    m_documents->reopen().list().setEntries(reopen);
    m_documents->reopen().refresh(true);
    // The highlighter menu lists the highlighters of the files used so far.
    for (const QString& file : m_documents->history().fileNames())
        m_highlighterMenu->addDefinitionItem(m_documents->history().entry(file));
}

void WindowDocuments::makeSaving()
{
    m_saveActions = new SaveActions(m_registry, m_documents->tabs(), m_documents->dialogs(), m_window);
    connect(m_saveActions, &SaveActions::newDocumentWanted, this,
            [this](char kind) { m_documents->opener().openNew(QChar::fromLatin1(kind)); });
    connect(m_saveActions, &SaveActions::reloadWanted, this, [this](Document* d) { m_documents->opener().reload(*d); });
    // The encoding the active document is written in from its next save on, or read again in.
    m_encodingMenu = new EncodingMenu(
        m_registry, EncodingMenu::commandItems(), cmd::mi_encmanual, [this] { return m_registry.menu(cmd::menu::mi_encodings); },
        m_documents->documents(), m_window);
    connect(m_encodingMenu, &EncodingMenu::reloadWanted, this,
            [this](Document* d, Encoding encoding) { m_documents->opener().reload(*d, encoding.name()); });
    // Outside changes: looked at when a watched file changes and when the program comes back
    // to the front.
    new OutsideChangeWatcher(m_documents->documents(), m_window);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (!m_documents || nrv::closingFlag)
            return;
        if (state == Qt::ApplicationActive)
            OutsideChanges::applicationActivated(m_documents->documents(), QApplication::activeModalWidget() != nullptr);
        else if (state == Qt::ApplicationInactive)
            OutsideChanges::applicationDeactivated(m_documents->documents());
    });
}

void WindowDocuments::openPassedFile(const QString& name, int mode)
{
    // Developer mode keeps a line of every name that arrived, so a lost one can be traced.
    traceStartup(QStringLiteral("átadott fájl: ") + name);
    m_documents->handOver().pass(name, mode == 1);
}

void WindowDocuments::showReopenMenu()
{
    QMenu* reopen = m_registry.menu(cmd::menu::pReopen);
    if (!reopen)
        return;
    DocEditor* e = activeEditor();
    if (!e) {
        reopen->popup(QCursor::pos());
        return;
    }
    const QPoint caret = e->pointAtCoord(e->caretXY()) + QPoint(0, e->look().textHeight(e->caretY() - 1));
    reopen->popup(e->viewport()->mapToGlobal(caret));
}

bool WindowDocuments::eventFilter(QObject* watched, QEvent* e)
{
    // Files dragged onto the window open as documents.
    if (watched == m_window && e->type() == QEvent::DragEnter) {
        auto* d = static_cast<QDragEnterEvent*>(e);
        if (!d->mimeData()->hasUrls())
            return false;
        d->acceptProposedAction();
        return true;
    }
    if (watched == m_window && e->type() == QEvent::Drop) {
        drop(static_cast<QDropEvent*>(e));
        return true;
    }
    return QObject::eventFilter(watched, e);
}

void WindowDocuments::drop(QDropEvent* e)
{
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.isEmpty() || !m_documents)
        return;
    e->acceptProposedAction();
    m_window->activateWindow();
    m_window->raise();
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        // The drop choices: open, insert the paths or tags here, or hand the files to a tool.
        QMenu menu(m_window);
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
        const QAction* chosen = menu.exec(m_window->mapToGlobal(e->position().toPoint()));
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
    nrv::messages().showTip(18, nrv::texts().word(31));
    m_documents->handOver().drop(urls, HandOver::DropAction::Open);
}
