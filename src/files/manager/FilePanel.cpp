/*
 * Builds a dock's contents on demand and answers questions about whichever page is in front. The
 * constructor only keeps the command suppliers and creates an empty popup; makeContents() later
 * builds bars, pages and connections, and contentsMade() tells the other methods whether the
 * widgets may be touched. Until then a requested page waits in m_startPage and remote makers wait
 * in their members. Afterwards page changes run through showRemoteParts(), which creates the
 * remote content and log on first need. Selection queries and the popup both branch on the current
 * tab index, so tab order must match the Page enum.
 */
#include "files/manager/FilePanel.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/commands/ActionRegistry.h"
#include "core/widgets/StyleIcon.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/LoadedDocumentsList.h"

namespace {
// Without an icon theme the style's own pictures stand for the panel's commands.
const QHash<QString, QStyle::StandardPixmap>& stylePictures()
{
    static const QHash<QString, QStyle::StandardPixmap> pictures = {
        {QStringLiteral("mi_up"), QStyle::SP_FileDialogToParent},
        {QStringLiteral("mi_refresh"), QStyle::SP_BrowserReload},
        {QStringLiteral("mi_changedir"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("mifileoption"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("micolwidth"), QStyle::SP_FileDialogListView},
        {QStringLiteral("mifavdirs"), QStyle::SP_DirLinkIcon},
        {QStringLiteral("tbf1"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("tbf2"), QStyle::SP_MediaPlay},
        {QStringLiteral("tbf3"), QStyle::SP_FileIcon},
        {QStringLiteral("tbf4"), QStyle::SP_FileLinkIcon},
        {QStringLiteral("tbf5"), QStyle::SP_DirLinkIcon},
    };
    return pictures;
}

// A null action becomes a separator, as in the popup's list.
QToolBar* makeBar(const QString& name, const QList<QAction*>& actions, QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    for (QAction* a : actions) {
        if (!a) {
            bar->addSeparator();
            continue;
        }
        bar->addAction(a);
        // The tool button exists only after addAction(), and the action must already carry its
        // menu here for a click to open it at once.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)); button && a->menu())
            button->setPopupMode(QToolButton::InstantPopup);
    }
    return bar;
}
} // namespace

FilePanel::FilePanel(const QString& caption, Commands commands, QWidget* parent, FileJobRunner* jobs)
    : LazyDockWidget(caption, parent), m_commands(std::move(commands)), m_jobs(jobs)
{
    // QMainWindow::saveState() identifies a dock by its object name, so renaming it would orphan a
    // layout saved that way.
    setObjectName(QStringLiteral("tool_files"));
    setProperty("HelpKeyword", QStringLiteral("file-manager"));
    // The popup's items come with the views it pops up over.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("TBAllomanyok"));
}

void FilePanel::givePicture(QAction* command)
{
    giveStylePictures({command}, stylePictures());
}

// Fills the menu on first use without making the pages, unlike pane() or pages().
QMenu* FilePanel::popupMenu() const
{
    fillPopup();
    return m_popup;
}

// Runs its supplier at most once, whether popupMenu() or makeContents() gets here first.
void FilePanel::fillPopup() const
{
    if (!m_commands.popup)
        return;
    // The supplier is emptied before it is called, so a later or nested call returns above and no
    // item is added twice. This is why m_commands is mutable.
    const QList<QAction*> items = std::exchange(m_commands.popup, nullptr)();
    for (QAction* a : items) {
        if (a)
            m_popup->addAction(a);
        else
            m_popup->addSeparator();
    }
}

QWidget* FilePanel::makeContents()
{
    fillPopup();
    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = makeBar(QStringLiteral("toolfile"), m_commands.navigation ? m_commands.navigation() : QList<QAction*>(), body);
    m_modes = makeBar(QStringLiteral("toolfile2"), m_commands.modes ? m_commands.modes() : QList<QAction*>(), body);
    lay->addWidget(m_bar);
    lay->addWidget(m_modes);

    m_pages = new QTabWidget(body);
    m_pages->setObjectName(QStringLiteral("pgfiles"));
    m_pages->setDocumentMode(true);
    m_pages->setElideMode(Qt::ElideRight);
    m_pages->setUsesScrollButtons(false);
    auto* local = new QWidget;
    local->setObjectName(QStringLiteral("tab_filelocal"));
    auto* localLay = new QVBoxLayout(local);
    localLay->setContentsMargins(0, 0, 0, 0);
    auto* host = new QWidget(local);
    host->setObjectName(QStringLiteral("plocalfile"));
    auto* hostLay = new QVBoxLayout(host);
    hostLay->setContentsMargins(0, 0, 0, 0);
    // The pane is made after m_pages because it is handed the tab widget on the next line.
    m_pane = new FileManagerPane(host, m_jobs);
    m_pane->setPages(m_pages);
    hostLay->addWidget(m_pane);
    localLay->addWidget(host);
    m_pages->addTab(local, QStringLiteral("Helyi"));

    auto* loaded = new QWidget;
    loaded->setObjectName(QStringLiteral("tab_fileloaded"));
    auto* loadedLay = new QVBoxLayout(loaded);
    loadedLay->setContentsMargins(0, 0, 0, 0);
    m_loaded = new QListWidget(loaded);
    m_loaded->setObjectName(QStringLiteral("lstloaded"));
    m_loaded->setContextMenuPolicy(Qt::CustomContextMenu);
    loadedLay->addWidget(m_loaded);
    m_pages->addTab(loaded, QStringLiteral("Megnyitott"));

    // The remote sites' pages come after this one.
    auto* remote = new QWidget;
    remote->setObjectName(QStringLiteral("tab_fileremote"));
    m_pages->addTab(remote, QStringLiteral("FTP/SCP"));
    // RemoteSitesPage is 2, the index this third addTab() gives; a tab inserted earlier would
    // disable the wrong page.
    m_pages->setTabEnabled(RemoteSitesPage, false);
    m_pages->setTabToolTip(RemoteSitesPage, ActionRegistry::comingLaterText());
    lay->addWidget(m_pages, 1);
    setWidget(body);

    connect(m_pane->grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showPopup(m_pane->grid(), at); });
    connect(m_loaded, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showPopup(m_loaded, at); });
    connect(m_loaded, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { emit loadedEntryActivated(item->text()); });
    // A single click activates too while the popup's "on click" item is checked.
    connect(m_loaded, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_singleClick)
            emit loadedEntryActivated(item->text());
    });
    // Connected after the tabs are added: the first addTab() already changes the current page, and
    // that must not be announced as the local page being shown.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == LocalPage && isVisible())
            emit localPageShown();
        showRemoteParts(page);
    });
    // Covers makers handed over before the contents existed; setRemoteSites() itself adds the
    // split when they come later.
    if (m_makeRemoteContent || m_makeRemoteLog)
        addRemoteSplit();
    // The page chosen before (a workspace's) comes forward once the others are in place.
    whenContentsMade([this] {
        // Has to wait until contentsMade() is true, as setCurrentPage() would otherwise just store
        // the page again.
        if (m_startPage != LocalPage)
            setCurrentPage(m_startPage);
    });
    return body;
}

int FilePanel::currentPage() const
{
    return contentsMade() ? m_pages->currentIndex() : m_startPage;
}

void FilePanel::setCurrentPage(int page)
{
    if (!contentsMade()) {
        // With no tabs to ask yet, the content maker stands for the remote page being enabled. So
        // setRemoteSites() must come before setCurrentPage(2), or 0 is stored; a connection's page
        // such as 3 also becomes 0.
        const bool remoteSites = page == RemoteSitesPage && m_makeRemoteContent;
        m_startPage = page == LoadedPage || remoteSites ? page : LocalPage;
        return;
    }
    // With three tabs, -1 and 3 both lead to page 0, as does 2 while the remote page is disabled.
    if (page < 0 || page >= m_pages->count() || !m_pages->isTabEnabled(page))
        page = LocalPage;
    m_pages->setCurrentIndex(page);
}

void FilePanel::setRemoteSites(std::function<QWidget*()> makeContent, std::function<QWidget*()> makeLog, int logHeight)
{
    m_makeRemoteContent = std::move(makeContent);
    m_makeRemoteLog = std::move(makeLog);
    m_remoteLogHeight = logHeight;
    if (contentsMade())
        addRemoteSplit();
}

void FilePanel::addRemoteSplit()
{
    m_pages->setTabEnabled(RemoteSitesPage, true);
    m_pages->setTabToolTip(RemoteSitesPage, QString());
    // The log shares the panel's height with the pages through a splitter.
    auto* lay = static_cast<QVBoxLayout*>(widget()->layout());
    auto* split = new QSplitter(Qt::Vertical, widget());
    split->setObjectName(QStringLiteral("splremotelog"));
    split->setChildrenCollapsible(false);
    // The splitter takes the pages' place in the layout before adopting them; once reparented, the
    // pages would no longer be found there to replace.
    lay->replaceWidget(m_pages, split);
    split->addWidget(m_pages);
    split->setStretchFactor(0, 1);
    // Index 1 is the log, added after the pages. setSizes() does not emit splitterMoved, so
    // heights set by code are not reported.
    connect(split, &QSplitter::splitterMoved, this, [this, split] { emit remoteLogResized(split->sizes().value(1)); });
    m_remoteSplit = split;
    // The page already in front causes no currentChanged, so its remote parts are brought up here.
    showRemoteParts(m_pages->currentIndex());
}

// The content belongs to page 2 alone, the log to page 2 and every later one. Both are kept once
// made, so their makers are not called again.
void FilePanel::showRemoteParts(int page)
{
    if (page == RemoteSitesPage && !m_remoteContent && m_makeRemoteContent) {
        auto* pageLay = new QVBoxLayout(m_pages->widget(RemoteSitesPage));
        pageLay->setContentsMargins(0, 0, 0, 0);
        m_remoteContent = m_makeRemoteContent();
        pageLay->addWidget(m_remoteContent);
    }
    if (page >= RemoteSitesPage && !m_remoteLog && m_makeRemoteLog && m_remoteSplit) {
        m_remoteLog = m_makeRemoteLog();
        m_remoteSplit->addWidget(m_remoteLog);
        const int height = std::max(40, m_remoteLogHeight);
        // A 600 pixel splitter with a 200 pixel log gives 400 and 200. At 250 pixels the pages ask
        // for 200 rather than 50, and the splitter shares the space in proportion. A stored height
        // of 10 counts as 40.
        m_remoteSplit->setSizes({std::max(height, m_remoteSplit->height() - height), height});
    }
    if (m_remoteLog)
        m_remoteLog->setVisible(page >= RemoteSitesPage);
}

void FilePanel::closeEvent(QCloseEvent* event)
{
    // The base class handles the event first, so the acceptance tested next is the final one.
    // hide() sends no close event and thus no signal.
    QDockWidget::closeEvent(event);
    if (event->isAccepted())
        emit closedByUser();
}

void FilePanel::showPopup(QWidget* view, const QPoint& at)
{
    // Ctrl + right click belongs to the copy popup of every grid and list.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        return;
    // Going up, renaming, deleting, cutting, copying and pasting are for files, not for loaded
    // documents.
    const bool loadedPage = m_pages->currentIndex() == LoadedPage;
    static const QStringList fileCommands{QStringLiteral("mi_up"),         QStringLiteral("mi_renamefile"),
                                          QStringLiteral("mi_delfile"),    QStringLiteral("popupfilecut"),
                                          QStringLiteral("popupfilecopy"), QStringLiteral("popupfilepaste")};
    // Visibility is set both ways on each opening because the two views share one menu. Items are
    // matched by object name; those not named here keep their state.
    for (QAction* a : m_popup->actions()) {
        const QString name = a->objectName();
        if (fileCommands.contains(name))
            a->setVisible(!loadedPage);
        else if (name == QLatin1String("mi_opsingleclick") || name == QLatin1String("miclose3"))
            a->setVisible(loadedPage);
        else if (name == QLatin1String("mishowsystemmenu"))
            a->setVisible(m_pages->currentIndex() < RemoteSitesPage);
    }
    // Scroll areas report the context-menu position in viewport coordinates, so mapping from the
    // view itself would shift the menu by its frame and headers.
    QWidget* viewport = view == m_pane->grid() ? m_pane->grid()->viewport() : m_loaded->viewport();
    m_popup->popup(viewport->mapToGlobal(at));
}

QStringList FilePanel::selectedNames(bool withFolder) const
{
    // Nothing is selected before the contents are made.
    switch (contentsMade() ? m_pages->currentIndex() : -1) {
    case LocalPage:
        return m_pane->collectSelection(FileManagerPane::ExistingFiles, withFolder);
    case LoadedPage: {
        QStringList out;
        // Walking the rows yields list order, which selectedItems() does not promise.
        for (int i = 0; i < m_loaded->count(); ++i)
            if (m_loaded->item(i)->isSelected())
                out << LoadedDocumentsList::entryPart(m_loaded->item(i)->text(), withFolder);
        return out;
    }
    default:
        return {};
    }
}

QString FilePanel::itemPath(int column) const
{
    // Like selectedNames(), this does not make the contents: -1 falls to the default and gives an
    // empty string.
    switch (contentsMade() ? m_pages->currentIndex() : -1) {
    case LocalPage:
        return m_pane->itemPath(column);
    case LoadedPage: {
        // The column matters to the pane only; here the first selected entry answers whatever
        // column is asked for.
        const auto selected = m_loaded->selectedItems();
        return selected.isEmpty() ? QString() : LoadedDocumentsList::entryPart(selected.first()->text(), true);
    }
    default:
        return {};
    }
}
