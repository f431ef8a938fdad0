/*
 * Keeps a tab widget and the document registry in step: a tab made current activates its document
 * in the registry, and the registry's signals for active, closed and renamed documents change the
 * tabs in turn. m_quiet marks changes of the current tab that must not activate anything, and
 * m_activating stops one activation from starting another. Files are found through m_tabsByName,
 * so a tab must be filed again whenever its document or waiting file changes. Closing a document
 * goes through the registry first and comes back here to remove the tab, at once or together with
 * others when many close.
 */
#include "documents/view/DocumentTabs.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/view/CurrentTabCloseButton.h"
#include "documents/history/HistoryBridge.h"
#include "documents/view/DocumentTab.h"
#include "documents/view/ViewState.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include "editor/highlight/HighlighterChoice.h"
#include "core/LoadedFiles.h"
#include "core/routines/FailureMessages.h"
#include "utils/FileNameBytes.h"
#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"
#include "utils/TextPlaces.h"

namespace {
// Qt takes a single & in a tab caption as the mark of a shortcut key, so "R&D.txt" has to become
// "R&&D.txt" to show as written. removeTab and refreshTabList turn it back before the caption goes
// to the tab list.
QString escaped(const QString& caption)
{
    return QString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// A modified document's tab carries the mark " *" after its caption (once: the editor's status
// update may have put it in the caption already; a read-only caption "|| name ||" takes none).
QString tabText(const Document* document)
{
    const QString caption = document->caption();
    const bool mark = document->isModified() && !caption.endsWith(QLatin1Char('*')) && !caption.startsWith(QLatin1String("|| "));
    return escaped(mark ? caption + QStringLiteral(" *") : caption);
}

// Sets the page's current tab without running the activation again.
struct Quiet
{
    bool& flag;
    // The value found is put back, not false, so an inner scope that ends does not switch the
    // outer one off.
    bool was;
    explicit Quiet(bool& f) : flag(f), was(f) { flag = true; }
    ~Quiet() { flag = was; }
};
} // namespace

DocumentTabs::DocumentTabs(QTabWidget* page, QWidget* background, DocumentRegistry& documents, HistoryBridge& history,
                           HighlighterStore& highlighters, QObject* parent)
    : QObject(parent), m_page(page), m_background(background), m_documents(documents), m_history(history), m_highlighters(highlighters)
{
    m_page->setMovable(true);
    new CurrentTabCloseButton(m_page);
    connect(m_page, &QTabWidget::currentChanged, this, &DocumentTabs::onCurrentChanged);
    connect(m_page->tabBar(), &QTabBar::tabMoved, this, &DocumentTabs::onTabMoved);
    m_page->tabBar()->installEventFilter(this);
    // Ctrl+PgUp and Ctrl+PgDn step through the tabs, from the editor too, round at the ends.
    const auto step = [this](int by) {
        // Adding the count keeps the sum from going negative: with 3 tabs, a step of -1 from tab 0
        // gives (0 - 1 + 3) % 3 = 2, and a step of 1 from tab 2 gives 6 % 3 = 0.
        if (m_page->count() > 1)
            m_page->setCurrentIndex((m_page->currentIndex() + by + m_page->count()) % m_page->count());
    };
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), m_page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, this, [step] { step(-1); });
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), m_page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [step] { step(1); });
    connect(&m_documents, &DocumentRegistry::activeChanged, this, &DocumentTabs::onActiveChanged);
    connect(&m_documents, &DocumentRegistry::closed, this, &DocumentTabs::onDocumentClosed);
    connect(&m_documents, &DocumentRegistry::closingManyEnded, this, [this] {
        if (m_page)
            removeClosedTabs();
    });
    // The document's path has changed, so its tab is filed under the new name; the old names are
    // still known from m_namesOfTab.
    connect(&m_documents, &DocumentRegistry::renamed, this, [this](Document* d) {
        if (const int i = tabOf(d); i >= 0)
            fileTab(tab(i));
    });
    // A request for a document behind another tab is dropped, as focusActive can only reach the
    // editor in front.
    connect(&m_documents, &DocumentRegistry::focusRequested, this, [this](Document* d) {
        if (d == documentAt(-1))
            focusActive();
    });
}

DocumentTabs::~DocumentTabs()
{
    // The members are gone before QObject's own destructor drops the connections, so a page that
    // lives on is cut off here first.
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        disconnect(m_page->tabBar(), nullptr, this, nullptr);
        m_page->tabBar()->removeEventFilter(this);
    }
}

bool DocumentTabs::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks on the tabs other than the right button bring the paging tip.
    if (m_page && watched == m_page->tabBar() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        nrv::messages().showTip(8, nrv::texts().word(161));
    // The press is only watched: it goes on to the tab bar, which still selects or drags the tab.
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- look-ups

int DocumentTabs::count() const
{
    // The page can be destroyed before this object; the count is then 0, which ends the loops over
    // the tabs and makes tab() return null.
    return m_page ? m_page->count() : 0;
}

int DocumentTabs::currentIndex() const
{
    return m_page ? m_page->currentIndex() : -1;
}

DocumentTab* DocumentTabs::tab(int index) const
{
    if (count() == 0)
        return nullptr;
    // With no current tab, -1 falls to the first one. The result is null for an index past the end
    // and for a page that is no DocumentTab, so callers have to check it.
    const int i = index < 0 ? std::max(0, m_page->currentIndex()) : index;
    return qobject_cast<DocumentTab*>(m_page->widget(i));
}

DocEditor* DocumentTabs::editor(int index) const
{
    const DocumentTab* t = tab(index);
    return t ? t->editor() : nullptr;
}

EditorView* DocumentTabs::view(int index) const
{
    return editor(index);
}

Document* DocumentTabs::documentAt(int index) const
{
    const DocumentTab* t = tab(index);
    return t ? t->document() : nullptr;
}

int DocumentTabs::tabOf(const Document* document) const
{
    // Without the test for null, a null document would match the first waiting tab, whose document
    // is null too.
    for (int i = 0; document && i < count(); ++i)
        if (documentAt(i) == document)
            return i;
    return -1;
}

DocEditor* DocumentTabs::editorOf(const Document* document) const
{
    const int i = tabOf(document);
    return i < 0 ? nullptr : editor(i);
}

int DocumentTabs::tabOfFile(const QString& file) const
{
    if (file.isEmpty() || !m_page)
        return -1;
    // The first tab whose file is the name or its target, or whose document's file leads there.
    const QString name = resolveShortcut(file);
    int first = -1;
    // Both the resolved name and the name as given are looked up. For a file that is no shortcut
    // they are the same, and the second pass finds nothing new.
    for (const QString& key : {name, file}) {
        for (auto it = m_tabsByName.constFind(key); it != m_tabsByName.cend() && it.key() == key; ++it) {
            const DocumentTab* t = it.value();
            const QStringList& names = m_namesOfTab.value(t);
            // A waiting tab counts under its own file only.
            if (names.indexOf(key) > 0 && !t->document())
                continue;
            // When the given name is itself a shortcut, a tab filed under it must have it as its
            // own file, which is the first of its names.
            if (key == file && key != name && names.first() != file)
                continue; // a target of another name is no match for the name itself
            const int i = m_page->indexOf(const_cast<DocumentTab*>(t));
            // The hash keeps no tab order, so the lowest index is searched for: with matches at
            // tabs 4 and 2 the answer is 2.
            if (i >= 0 && (first < 0 || i < first))
                first = i;
        }
    }
    return first;
}

// Unlike tabOfFile, this compares the name exactly as given and follows no shortcut.
int DocumentTabs::waitingTabOf(const QString& file) const
{
    int first = -1;
    for (auto it = m_tabsByName.constFind(file); it != m_tabsByName.cend() && it.key() == file; ++it)
        if (const DocumentTab* t = it.value(); !t->document() && t->waitingFile() == file)
            if (const int i = indexOf(t); i >= 0 && (first < 0 || i < first))
                first = i;
    return first;
}

void DocumentTabs::fileTab(DocumentTab* t)
{
    if (!t)
        return;
    // The old names go first, so that filing a tab twice leaves no second entry and no stale name.
    // A tab without a file ends up under no name.
    unfileTab(t);
    const QString own = t->file();
    if (own.isEmpty())
        return;
    QStringList names{own};
    if (const QString target = resolveShortcut(own); target != own)
        names << target;
    for (const QString& n : names)
        m_tabsByName.insert(n, t);
    // This list is what unfileTab relies on later, so it has to hold exactly the names put into
    // m_tabsByName, the tab's own file first.
    m_namesOfTab.insert(t, names);
}

// Takes the names from m_namesOfTab, since the tab's file may have changed since it was filed. A
// null or unknown tab is ignored, so calling it twice does no harm.
void DocumentTabs::unfileTab(const DocumentTab* t)
{
    // Also called from the tab's destroyed(): `t` is not looked into.
    const auto it = m_namesOfTab.constFind(t);
    if (it == m_namesOfTab.cend())
        return;
    for (const QString& n : it.value())
        m_tabsByName.remove(n, t);
    m_namesOfTab.remove(t);
}

QStringList DocumentTabs::files(const QString& mask) const
{
    QStringList out;
    for (int i = 0; i < count(); ++i) {
        const QString f = tab(i) ? tab(i)->file() : QString();
        // With "*.*" there is one entry for each tab, in tab order, and it is empty for a tab
        // without a file. Other masks are matched against the file name without its folder.
        if (mask == QLatin1String("*.*") || matchWildcardOrWarn(QFileInfo(f).fileName().toUpper(), mask.toUpper()))
            out.append(f);
    }
    return out;
}

int DocumentTabs::activeMode() const
{
    const Document* d = documentAt(-1);
    return d ? d->mode() : -1;
}

// ---------------------------------------------------------------- tabs

int DocumentTabs::addWaitingTab(const QString& file, const QString& caption)
{
    // The look-up also holds shortcut targets, so the tab's own file is compared as well: a tab
    // opened through a shortcut does not count as the tab of the target. An empty file name always
    // gets a new tab.
    if (!file.isEmpty())
        for (auto it = m_tabsByName.constFind(file); it != m_tabsByName.cend() && it.key() == file; ++it)
            if (it.value()->file() == file)
                if (const int i = indexOf(it.value()); i >= 0)
                    return i;
    auto* t = new DocumentTab(m_page);
    // However it goes (a tab closed here, the page destroyed), it leaves the look-up.
    connect(t, &QObject::destroyed, this, [this, t] { unfileTab(t); });
    t->setWaitingFile(file);
    t->setColor(QApplication::palette().color(QPalette::Base));
    int index = 0;
    {
        Quiet quiet(m_quiet); // adding a tab may make it current; it is read when activated
        index = m_page->addTab(t, escaped(caption.isEmpty() ? FileNameBytes::forDisplay(QFileInfo(file).fileName()) : caption));
    }
    // Filed only after the waiting file is set, as fileTab asks the tab for its name.
    fileTab(t);
    updateVisibility();
    return index;
}

void DocumentTabs::setWaitingFile(int index, const QString& file)
{
    if (DocumentTab* t = tab(index)) {
        t->setWaitingFile(file);
        fileTab(t);
        m_page->setTabText(index, escaped(FileNameBytes::forDisplay(QFileInfo(file).fileName())));
    }
}

namespace {
void giveBaseLook(DocEditor* e)
{
    e->look().setFrameStyle(0);
    e->look().showLineNumbers(QStringLiteral("000000"));
}
} // namespace

// The caller owns the editor, which has no parent until showDocument puts it into a tab.
std::unique_ptr<DocEditor> DocumentTabs::makeEditor()
{
    auto e = std::make_unique<DocEditor>();
    giveBaseLook(e.get());
    return e;
}

// Returns the editor now in the tab, or null without a DocumentTab or a document; a prepared
// editor is then deleted with its unique_ptr.
DocEditor* DocumentTabs::showDocument(Document* document, int index, std::unique_ptr<DocEditor> prepared)
{
    DocumentTab* t = tab(index);
    if (!t || !document)
        return nullptr;
    Quiet quiet(m_quiet);
    if (!t->findChildren<QWidget*>().isEmpty()) {
        // The list entry is refreshed while the tab still has its old file, before the content is
        // replaced.
        refreshTabList(index, 1);
        t->clear();
    }
    DocEditor* e = prepared.release();
    if (e) {
        // The tab becomes the owner here: from now on the editor is deleted with the tab or by
        // clear().
        e->setParent(t);
    } else {
        e = new DocEditor(t);
        giveBaseLook(e);
    }
    t->layout()->addWidget(e);
    // The document is set before the tab is filed, so that file() gives the document's path and no
    // longer the name it waited for.
    t->setDocument(document);
    t->setWaitingFile(QString());
    fileTab(t);
    t->setLoading(false);
    document->attachEditor(e);
    follow(document);
    m_page->setTabText(index, tabText(document));
    emit editorCreated(e);
    return e;
}

void DocumentTabs::showLoading(int index, int percent)
{
    // A negative index is refused here, not read as the active tab. A tab that already has its
    // document is left alone too, so a late progress report cannot replace the editor.
    DocumentTab* t = index >= 0 ? tab(index) : nullptr;
    if (!t || t->document())
        return;
    t->setLoading(true);
    // Later reports find the label by its name and only change its text; the first one clears the
    // tab and makes it.
    auto* label = t->findChild<QLabel*>(QStringLiteral("loadingNotice"));
    if (!label) {
        t->clear();
        label = new QLabel(t);
        label->setObjectName(QStringLiteral("loadingNotice"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        t->layout()->addWidget(label);
    }
    QString text = fillPlaces(nrv::texts().message(25), {QFileInfo(t->waitingFile()).fileName()});
    // A negative percentage means no figure is known and leaves the notice without one; 40 adds "
    // 40%".
    if (percent >= 0)
        text += QStringLiteral(" %1%").arg(percent);
    label->setText(text);
}

int DocumentTabs::indexOf(const DocumentTab* t) const
{
    return m_page && t ? m_page->indexOf(const_cast<DocumentTab*>(t)) : -1;
}

void DocumentTabs::follow(Document* d)
{
    // The mark is kept on the document, so one shown again is not connected a second time and its
    // signals are not handled twice.
    if (d->property("nrvShownInTabs").toBool())
        return;
    d->setProperty("nrvShownInTabs", true);
    // The tab is looked up at each signal, since its index shifts when tabs are moved or closed.
    const auto caption = [this, d] {
        if (const int i = tabOf(d); i >= 0)
            m_page->setTabText(i, tabText(d));
        if (d == documentAt(-1))
            emit statusChanged(); // the window's title names the active document
    };
    connect(d, &Document::captionChanged, this, caption);
    connect(d, &Document::modifiedChanged, this, caption);
    connect(d, &Document::messageShown, this, [this, d](const QString& text, int level, int kind) {
        if (const int i = tabOf(d); i >= 0)
            emit messageRequested(i, text, level, kind);
    });
    connect(d, &Document::messageHidden, this, [this, d] {
        if (const int i = tabOf(d); i >= 0)
            emit messageHideRequested(i);
    });
    const auto encoding = [this, d] {
        if (d != documentAt(-1))
            return;
        const LineEnd eol = d->lineEnd().value_or(LineEnds::defaultEnd());
        // Without a code page of its own the document shows the last part of the legacy one's
        // name: "windows-1252" would give "1252".
        const QString page = d->codePage().isEmpty() ? LegacyCodePage::name().section(QLatin1Char('-'), -1) : d->codePage();
        emit encodingShown(d->encoding(), eol, page);
    };
    connect(d, &Document::encodingChanged, this, encoding);
    connect(d, &Document::lineEndChanged, this, encoding);
    // The document is the context of this connection, so it ends with the document and the
    // captured pointer is not used after that.
    connect(this, &DocumentTabs::tabActivated, d, [d, this, encoding](int i) {
        if (documentAt(i) == d)
            encoding();
    });
}

void DocumentTabs::showMissing(int index, const QString& file)
{
    DocumentTab* t = tab(index);
    // A tab that already holds widgets keeps them, so the notice is neither added twice nor put
    // below an editor.
    if (!t || !t->findChildren<QWidget*>().isEmpty())
        return;
    auto* link = new QLabel(t);
    link->setProperty("nrvTag", -1);
    link->setText(QStringLiteral("<a href=\"reload\">%1</a>").arg(nrv::texts().word(7)));
    link->setWordWrap(true);
    connect(link, &QLabel::linkActivated, this, [this, file] { emit openAgainRequested(file); });
    auto* text = new QLabel(t);
    text->setProperty("nrvTag", -1);
    text->setWordWrap(true);
    text->setText(QLatin1Char('\n') + fillPlaces(nrv::texts().message(72), {QLatin1Char('\n') + file + QStringLiteral("\n\n")}));
    t->layout()->addWidget(link);
    t->layout()->addWidget(text);
    // The cast relies on the QVBoxLayout made in DocumentTab's constructor. The stretch takes the
    // free space, which keeps both labels at the top.
    static_cast<QBoxLayout*>(t->layout())->addStretch(1);
}

void DocumentTabs::closeTab(int index)
{
    const int i = index < 0 ? currentIndex() : index;
    if (i < 0 || i >= count())
        return;
    if (Document* d = documentAt(i))
        m_documents.close(d); // its tab goes when the registry lets it go
    else
        removeTab(i);
}

void DocumentTabs::onDocumentClosed(Document* document)
{
    const int i = tabOf(document);
    if (i < 0)
        return;
    // The view state is read from the editor, so it has to be recorded before removeTab deletes
    // the tab. Without an editor the document is recorded with no view.
    if (const DocEditor* e = editor(i)) {
        const ViewState view = ViewState::of(*e);
        m_history.record(*document, &view);
    } else {
        m_history.record(*document, nullptr);
    }
    removeTab(i);
}

void DocumentTabs::removeTab(int index)
{
    QString caption = m_page->tabText(index);
    caption.replace(QLatin1String("&&"), QLatin1String("&"));
    const DocumentTab* t = tab(index);
    // The entry is built from the caption and file first, as both are gone once the tab is
    // removed.
    const QString entry = TabList::entryFor(caption, t ? t->file() : QString(), -1);
    // Look-ups by file must miss the tab from here on, also while it stays in the page as an
    // emptied one.
    unfileTab(t);
    if (m_documents.closingMany() && t) {
        // Closing all: the tab stays, emptied, until the last document has gone; the page and
        // the list are put right once then (a tab removed lays out every tab left, and one
        // before the current tab moves the current index, which does it again).
        const_cast<DocumentTab*>(t)->clear();
        m_closedTabs.insert(t);
        m_tabList.drop(entry);
        return;
    }
    {
        Quiet quiet(m_quiet);
        QWidget* w = m_page->widget(index);
        m_page->removeTab(index);
        // QTabWidget::removeTab takes the page out but does not delete it.
        delete w;
    }
    // The closed tab's entry is marked so that afterRemoval passes over it when it looks for the
    // tab to bring back.
    m_tabList.setPending(entry);
    afterRemoval();
}

void DocumentTabs::removeClosedTabs()
{
    if (m_closedTabs.isEmpty())
        return;
    {
        Quiet quiet(m_quiet);
        // Hidden, the page lays its tabs out when shown again; from the first tab made current,
        // tabs removed from the end never move the current index.
        const bool shown = m_page->isVisible();
        m_page->hide();
        m_page->setCurrentIndex(0);
        // Going down keeps the indexes still to be visited valid: with tabs 1 and 3 of five
        // closed, taking out 3 leaves 1 where it was.
        for (int i = count() - 1; i >= 0; --i) {
            QWidget* w = m_page->widget(i);
            if (!m_closedTabs.contains(qobject_cast<DocumentTab*>(w)))
                continue;
            m_page->removeTab(i);
            delete w;
        }
        m_closedTabs.clear();
        m_page->setVisible(shown);
    }
    afterRemoval();
}

void DocumentTabs::afterRemoval()
{
    // The tab used before the closed one comes back.
    const QStringList entries = m_tabList.entries();
    for (const QString& entry : entries) {
        if (entry == m_tabList.pending())
            continue;
        const int i = tabOfFile(TabList::fileOf(entry));
        if (i >= 0) {
            activateTab(i);
            break;
        }
    }
    // Entries without a tab are dropped only after the search, or the whole list is cleared when
    // no tab is left.
    if (count() == 0)
        m_tabList.clear();
    else
        refreshTabList(-1, 1);
    updateVisibility();
}

void DocumentTabs::activateTab(int index)
{
    // m_activating is set while showActivation runs, so a listener that asks for another tab at
    // that moment is ignored.
    if (nrv::closingFlag || !m_page || m_activating)
        return;
    int i = index;
    if (i < 0) {
        if (m_page->currentIndex() < 0 && count() > 0) {
            Quiet quiet(m_quiet);
            m_page->setCurrentIndex(0);
        }
        i = m_page->currentIndex();
    }
    if (i < 0 || i >= count())
        return;
    // The opener may remove the tab while it handles waitingTabShown; the QPointer is then null,
    // and toolPage, noted before, still tells that case from a tool's page.
    QPointer<DocumentTab> t = tab(i);
    const bool toolPage = !t; // a page of a tool, not of a document
    if (m_page->currentIndex() != i) {
        Quiet quiet(m_quiet);
        m_page->setCurrentIndex(i);
    }
    // A file already being read in the background is not asked for again.
    if (t && !t->document() && !t->waitingFile().isEmpty() && !t->isLoading())
        emit waitingTabShown(i, t->waitingFile());
    // The document is asked for anew, since the opener may have put one into the tab during the
    // signal.
    if (t && t->document()) {
        m_documents.activate(t->document());
    } else if (t || toolPage) {
        // A tab without its document (a missing file, a tool's own page) leaves no other
        // document active: the commands must not act on one the user does not see.
        m_documents.activate(nullptr);
        // The tab's index is looked up again, as tabs may have moved or gone since the signal.
        refreshTabList(t ? m_page->indexOf(t) : i, 0);
    }
}

void DocumentTabs::onCurrentChanged(int index)
{
    // The index is -1 when the last tab has gone, and there is nothing to activate.
    if (!m_quiet && index >= 0)
        activateTab(index);
}

void DocumentTabs::onActiveChanged(Document* document)
{
    // No active document, or one without a tab, changes nothing here; activateTab itself updates
    // the list for such pages.
    const int i = tabOf(document);
    if (i < 0)
        return;
    if (m_page->currentIndex() != i) {
        Quiet quiet(m_quiet);
        m_page->setCurrentIndex(i);
    }
    showActivation(i);
}

void DocumentTabs::showActivation(int index)
{
    if (m_activating)
        return;
    m_activating = true;
    // Clears the flag on every way out, the early return below included.
    struct Reset
    {
        bool& f;
        ~Reset() { f = false; }
    } reset{m_activating};
    DocEditor* e = editor(index);
    const Document* d = documentAt(index);
    // Done before the check, so that a tab without editor or document still moves to the front of
    // the list.
    refreshTabList(index, 0);
    if (!e || !d)
        return;
    nrv::messages().showInfo(d->path(), MessageLevel::Plain);
    e->setProperty("nrvFileName", d->path());
    const HighlighterChoice::Applied applied = HighlighterChoice::applyHighlighter(m_highlighters, false, e, d->path());
    emit highlighterShown(applied.name, applied.hint, applied.tag);
    emit tabActivated(index);
}

void DocumentTabs::refreshActive()
{
    activateTab(-1);
}

void DocumentTabs::onTabMoved(int from, int to)
{
    Q_UNUSED(from);
    Document* d = documentAt(to);
    if (d && ::loadedFileList().contains(d->path())) {
        QStringList files = ::loadedFileList();
        files.removeAll(d->path());
        // The name has been taken out already, so the place is limited to the shorter list: of a,
        // b, c with a moved to 2, the result is b, c, a.
        files.insert(std::min<int>(to, int(files.size())), d->path());
        removeLoadedFile(QString(), true);
        for (const QString& f : files)
            addLoadedFile(f);
    }
    if (d) {
        // The registry keeps the documents in the order of their tabs.
        int place = 0;
        // Tabs without a document do not count in the registry: moved to tab 3 behind a document,
        // a waiting tab and a document, it gets place 2.
        for (int i = 0; i < to; ++i)
            place += documentAt(i) ? 1 : 0;
        m_documents.move(d, place);
    }
    refreshTabList(to, 0);
}

void DocumentTabs::updateVisibility(bool hide)
{
    if (!m_page)
        return;
    if (m_layoutHeld > 0) {
        // Put right when the hold ends.
        m_shownBeforeHold = m_shownBeforeHold && !hide;
        return;
    }
    if (hide) {
        m_page->hide();
        return;
    }
    const bool any = count() > 0;
    if (m_background) { // without a background panel the page itself stays
        m_background->setVisible(!any);
        m_page->setVisible(any);
    }
}

void DocumentTabs::focusActive(bool force)
{
    // Does nothing while the page is hidden, even with force; force only covers an editor that is
    // not visible itself.
    DocEditor* e = editor(-1);
    if (!e || !m_page || !m_page->isVisible())
        return;
    if (e->isVisible() || force)
        e->setFocus();
}

void DocumentTabs::holdLayout()
{
    // Holds can be nested: only the first one hides the page, and each needs its own
    // releaseLayout.
    if (m_layoutHeld++ > 0 || !m_page)
        return;
    // isHidden() looks at the page's own state, so a page in a window not yet shown still counts
    // as shown.
    m_shownBeforeHold = !m_page->isHidden();
    m_focusBeforeHold = nullptr;
    m_focusInsideBeforeHold = false;
    if (QWidget* focus = QApplication::focusWidget(); focus && m_page->isAncestorOf(focus)) {
        // Hidden with the focus inside, the page would hand it to the next widget of the window.
        m_focusBeforeHold = focus;
        m_focusInsideBeforeHold = true;
        if (QWidget* around = m_page->parentWidget())
            around->setFocus();
    }
    m_page->hide();
}

void DocumentTabs::releaseLayout()
{
    // A release without a hold is ignored. The count goes down before the page is checked, so it
    // stays right even when the page is gone.
    if (m_layoutHeld == 0 || --m_layoutHeld > 0 || !m_page)
        return;
    m_page->setVisible(m_shownBeforeHold);
    updateVisibility();
    // The widget that had it, else (its tab closed or no longer in front) the active editor.
    if (m_focusBeforeHold && m_focusBeforeHold->isVisible())
        m_focusBeforeHold->setFocus();
    else if (m_focusInsideBeforeHold)
        focusActive();
    m_focusBeforeHold = nullptr;
    m_focusInsideBeforeHold = false;
}

bool DocumentTabs::refreshTabList(int index, int mode, int number)
{
    if (count() == 0)
        return false;
    const int i = index < 0 ? m_page->currentIndex() : index;
    if (i < 0 || i >= count())
        return false;
    QString caption = m_page->tabText(i);
    caption.replace(QLatin1String("&&"), QLatin1String("&"));
    const DocumentTab* t = tab(i);
    // A tool's own page (the text comparer) is listed by its caption alone.
    return m_tabList.refresh(caption, t ? t->file() : QString(), mode, t || number != -1 ? number : 0,
                             [this](const QString& f) { return tabOfFile(f) >= 0; });
}

// For "a.txt|/tmp/a.txt" the bar is at 5 and the file is what follows it. An entry without a bar
// is compared with the comparison page's caption in angle brackets.
void DocumentTabs::activateEntry(const QString& entry)
{
    if (entry.isEmpty() || entry.contains(QLatin1String("||")))
        return; // browser tabs are not document tabs here
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        if (entry == QLatin1Char('<') + nrv::texts().word(23) + QLatin1Char('>'))
            emit comparisonTabRequested();
    } else {
        const QString file = entry.mid(bar + 1);
        const int i = tabOfFile(file);
        if (i >= 0)
            activateTab(i);
        else
            emit openAgainRequested(file);
    }
    emit statusChanged();
}

// Unlike onDocumentClosed, this passes over a document whose tab has no editor. The tabs and
// documents stay as they are.
void DocumentTabs::recordOpenDocuments()
{
    for (int i = 0; i < count(); ++i)
        if (Document* d = documentAt(i)) {
            if (const DocEditor* e = editor(i)) {
                const ViewState view = ViewState::of(*e);
                m_history.record(*d, &view);
            }
        }
}
