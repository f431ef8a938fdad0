// The main window's documents: tabs of DocEditor, opening, dropping, new documents and the
// reopen list. The logic lives in DocumentTabs; this file wires it to the window.
#include "app/TfrmMain.h"

#include <QAction>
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

#include "app/frame/StatusBar2.h"
#include "app/frame/TopMessageBar.h"
#include "documents/DocTabSheet.h"
#include "app/settings/SettingsLifecycle.h"
#include "documents/DocumentTabs.h"
#include "documents/DocumentsService.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/OutsideChanges.h"
#include "documents/save/SaveActions.h"
#include "editor/control/DocEditor.h"
#include "editor/highlight/HighlighterMenu.h"
#include "editor/lang/EditorContextMenu.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/lang/LangEditorCommands.h"
#include "utils/FileRoutines.h"
#include "utils/ProgramFolders.h"
#include "core/TextTables.h"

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

void TfrmMain::setupDocuments()
{
    // The background shown instead of the page while no document is open.
    auto* hatter = new QWidget(m_page->parentWidget());
    hatter->setObjectName(QStringLiteral("pHatter"));
    hatter->setAutoFillBackground(true);
    hatter->setBackgroundRole(QPalette::Dark);
    if (auto* lay = qobject_cast<QBoxLayout*>(m_page->parentWidget()->layout()))
        lay->insertWidget(lay->indexOf(m_page) + 1, hatter, 1);
    hatter->hide();
    m_docs = new DocumentTabs(m_page, hatter, this);
    // The encoding and line-end menus show the active document's.
    m_docs->captionsChanged = [this](const QString& enc, const QString& eol, const QString&) {
        if (QMenu* m = m_registry.menu(QStringLiteral("mi_encodings")))
            m->setTitle(enc.isEmpty() ? QStringLiteral("ANSI") : enc);
        if (QMenu* m = m_registry.menu(QStringLiteral("mi_lineends")))
            m->setTitle(eol);
    };
    setAcceptDrops(true);

    // The per-document properties and the reopen list of earlier runs: what the settings read
    // at start, handed back to them when the program quits (the settings write them).
    if (SettingsLifecycle* stored = SettingsLifecycle::instance()) {
        m_docs->hsty().setRows(stored->records().history);
        m_docs->reopen().setEntries(stored->records().reopen);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            SettingsLifecycle* s = SettingsLifecycle::instance();
            if (!s || !m_docs)
                return;
            m_docs->storeViewStates();
            s->records().history = m_docs->hsty().rows();
            s->records().reopen = m_docs->reopen().entries();
        });
    } else {
        m_docs->hsty().load(ProgramFolders::dataPath(QStringLiteral("Data/history.lst")));
    }
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_docs)
            m_docs->releaseLocks();
    });
    LangDefinitions::instance().LoadLangDefinitions(0);

    // Language commands and the editor's context menu act on the active document.
    m_langActions = new LangActions([this]() -> QsciScintilla* { return Html(-1); }, this);
    for (QAction* a : m_langActions->actions())
        addAction(a);
    connect(m_langActions, &LangActions::helpRequested, this, [this](const QString& topic) { LocalHelp(topic); });
    if (QMenu* edit = m_registry.menu(QStringLiteral("mi_edit"))) {
        edit->addSeparator();
        edit->addMenu(m_langActions->formatMenu());
        edit->addMenu(m_langActions->modeMenu());
    }
    // The highlighter menu (pHigh): built-in ones, definition files, the files used so far.
    auto* high = new QMenu(QStringLiteral("Színkiemelő"), this);
    high->setObjectName(QStringLiteral("mihighs"));
    m_pHigh = new HighlighterMenu(high);
    m_pHigh->activeEditor = [this]() -> QsciScintilla* { return Html(-1); };
    connect(high, &QMenu::aboutToShow, this, [this] { m_pHigh->pHighPopup(Html(-1), m_docs->mihighsTag()); });
    for (const QString& entry : m_docs->hsty().fileNames())
        m_pHigh->pHighCustomAdd(m_docs->hsty().entry(entry));
    if (QMenu* view = m_registry.menu(QStringLiteral("mi_view"))) {
        view->addSeparator();
        view->addMenu(high);
    }
    connect(m_docs, &DocumentTabs::highlighterShown, this, [high](const QString& caption, const QString& hint, int) {
        high->setTitle(caption.trimmed().isEmpty() ? QStringLiteral("Színkiemelő") : caption.trimmed());
        high->setToolTip(hint.section(QLatin1Char('|'), -1));
    });
    m_popHtml = new EditorContextMenu([this] {
        EditorContextMenu::Document d;
        DocEditor* e = Html(-1);
        d.editor = e;
        d.fileName = e && e->tag() == 1 ? e->hint() : QString();
        return d;
    }, this);
    m_popHtml->setObjectName(QStringLiteral("popHtml"));
    connect(m_popHtml, &EditorContextMenu::statusRefreshRequested, this, [this] { updateEditorPanels(); });

    m_docs->editorCreated = [this](DocEditor* e) {
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint& p) {
            m_popHtml->refresh();
            m_popHtml->popup(e->mapToGlobal(p));
        });
        connectEditor(e);
        e->viewport()->installEventFilter(new UrlDropFilter([this, e](QDropEvent* d) {
            BufferCoord at;
            if (e->coordAtPoint(d->position().toPoint(), at))
                e->setCaretXY(at);   // insertions land where the mouse let go
            dropEvent(d);
        }, e));
    };
    m_docs->statusChanged = [this] { updateEditorPanels(); };
    // Until the file manager and the browser menu exist: the desktop's own.
    m_docs->showFolder = [](const QString& folder) { ShowInExplorer(folder); };
    m_docs->webAddress = [](const QString& address, int) { OpenOrRun(address); };
    connect(m_docs, &DocumentTabs::tabActivated, this, [this](int tab) {
        if (DocEditor* e = m_docs->Html(tab))
            LangEditorCommands::detectLanguage(e, e->hint(), e->tag() == 1);
        updateEditorPanels();
        if (m_docService && m_docService->checkOnActivation() && isActiveWindow())
            OutsideChanges::startBackgroundCheck(*m_docService);
        if (m_saveActions) {
            const DocEditor* e = m_docs->Html(tab);
            m_saveActions->readOnly()->setChecked(e && e->isReadOnly());
        }
    });
    setupSaving();
    connect(m_page, &QTabWidget::tabCloseRequested, this, [this](int i) { ClosingLogic(*m_docService).AblakBezar(i, true); });

    auto on = [this](const char* name, auto fn) {
        if (QAction* a = Action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, fn);
    };
    on("mi_newphp", [this] { m_docs->newDocument(QLatin1Char('p')); });
    on("mi_newjs", [this] { m_docs->newDocument(QLatin1Char('j')); });
    on("mi_open", [this] { m_docs->mi_open2Execute(); });
    m_docs->lst_patterns_Feltolt(m_registry.menu(QStringLiteral("mi_clip")), QString(), QString());
    if (QMenu* reopen = m_registry.menu(QStringLiteral("pReopen")))
        m_docs->setReopenMenus(reopen, nullptr);
}

void TfrmMain::setupSaving()
{
    // The documents subsystem is the program's documents service: start-up hand-overs, the
    // shutdown's save question and close-all go to the real tabs and the real saver.
    m_docService = new DocumentsService(*m_docs, this);
    nrv::setDocuments(m_docService);
    m_docService->hideBar = [this](int tab) {
        if (TopMessageBar* bar = TopMessage(tab))
            bar->hide();
    };
    m_docService->compareWithFile = [this](const QString& file, int) {
        if (compareFileWithDocument)
            compareFileWithDocument(file);
    };
    m_saveActions = new SaveActions(this, *m_docService, [this](const QString& name) { return Action(name); });
    connect(m_saveActions, &SaveActions::newDocumentWanted, this,
            [this](char kind) { m_docs->UjBetoltPageChange(QString(), QChar::fromLatin1(kind)); });
    connect(m_saveActions, &SaveActions::reloadWanted, this, [this](const QString& file, bool original) {
        if (original) {
            m_docs->BevanToltveRaugrik(file);
            return;
        }
        // The caret stays at its character position.
        DocTabSheet* sheet = m_docs->sheet(-1);
        DocEditor* e = m_docs->Html(-1);
        const int at = e ? e->selStart() : 0;
        if (sheet && e && m_docs->ReloadFile(file, 1, false, QString(), e, false, m_page->currentIndex(), QString(), false)) {
            e->setSelStart(std::min(at, int(e->text().size())));
            e->ensureCursorPosVisible();
        }
    });
    // The commands the menus do not list yet go to the file menu beside the other closes.
    if (QMenu* file = m_registry.menu(QStringLiteral("mi_file"))) {
        QAction* before = Action(QStringLiteral("mi_closeall4"));
        for (QAction* a : {m_saveActions->closeOthers(), m_saveActions->closeMissing(), m_saveActions->reload(),
                           m_saveActions->readOnly()})
            if (!file->actions().contains(a))
                file->insertAction(before && file->actions().contains(before) ? before : nullptr, a);
    }
    if (QAction* quiet = Action(QStringLiteral("mi_closeall4")))
        connect(quiet, &QAction::triggered, this, [this] { ClosingLogic(*m_docService).mi_closeallExecute(false, false); });
    // Line end chosen for the whole document: every break becomes it on the next save.
    const struct { const char* action; const char* name; } ends[] = {{"miendchar1", "CRLF"}, {"miendchar2", "LF"}, {"miendchar3", "CR"}};
    for (const auto& end : ends)
        if (QAction* a = Action(QString::fromLatin1(end.action)))
            connect(a, &QAction::triggered, this, [this, name = QString::fromLatin1(end.name)] {
                DocTabSheet* sheet = m_docs->sheet(-1);
                DocEditor* e = m_docs->Html(-1);
                if (!sheet || !e)
                    return;
                m_docs->hsty().beFirst(e->hint());
                m_docs->hsty().be(e->hint(), DocProperties::ColLineEnd, name);
                sheet->setLineEndChosen(true);
                e->setEolMode(name == QLatin1String("LF") ? QsciScintilla::EolUnix
                              : name == QLatin1String("CR") ? QsciScintilla::EolMac : QsciScintilla::EolWindows);
                e->convertEols(e->eolMode());
                if (QMenu* m = m_registry.menu(QStringLiteral("mi_lineends")))
                    m->setTitle(name);
            });
    // Outside changes: looked at when the program comes back to the front.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (!m_docService || m_closing)
            return;
        if (state == Qt::ApplicationActive)
            OutsideChanges::AppActivate(*m_docService, QApplication::activeModalWidget() != nullptr);
        else if (state == Qt::ApplicationInactive)
            OutsideChanges::AppDeactivate(*m_docService);
    });
}

void TfrmMain::teardownDocuments()
{
    if (m_docService && &nrv::documents() == static_cast<IDocuments*>(m_docService))
        nrv::setDocuments(nullptr);
    delete m_saveActions;
    m_saveActions = nullptr;
    delete m_docService;
    m_docService = nullptr;
    // Nothing may reach the documents or this window through the core services while the
    // widgets go down.
    delete m_docs;
    m_docs = nullptr;
}

DocEditor* TfrmMain::Html(int index) const
{
    return m_docs ? m_docs->Html(index) : nullptr;
}

int TfrmMain::OpenDocument(const QString& fileName)
{
    if (!m_docs)
        return -1;
    m_docs->setMihighsTag(-1);
    m_docs->BevanToltveRaugrik(QFileInfo(fileName).absoluteFilePath());
    return m_page->currentIndex();
}

void TfrmMain::OpenPassedFile(const QString& name, int mode)
{
    if (m_docs)
        m_docs->OpenPassedFile(name, mode);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* e)
{
    const QList<QUrl> urls = e->mimeData()->urls();
    if (urls.isEmpty() || !m_docs)
        return;
    e->acceptProposedAction();
    activateWindow();
    raise();
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        // The drop choices: open, insert the paths, insert tags.
        QMenu menu(this);
        const int modes[] = {1, 2, 3};
        const QString captions[] = {LangWords(31), QStringLiteral("Elérési út beszúrása"), QStringLiteral("HTML hivatkozás beszúrása")};
        for (int i = 0; i < 3; ++i) {
            QAction* a = menu.addAction(captions[i]);
            a->setData(modes[i]);
        }
        if (QAction* chosen = menu.exec(mapToGlobal(e->position().toPoint())))
            m_docs->DropFiles(urls, chosen->data().toInt());
        return;
    }
    ShowTip(18, QString(), false, QString(), QString(), LangWords(31));
    m_docs->DropFiles(urls, 1);
}
