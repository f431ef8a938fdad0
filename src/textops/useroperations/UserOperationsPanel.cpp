/*
 * Shows recorded operations as a two-level tree and the operation groups as a flat list, in a dock
 * whose widgets are built on first need. The page, the group names, the busy flag and the tree's
 * model with its selection live in members, so they can be set before the widgets exist;
 * makeContents() then applies them. showStore() rebuilds the model and carries the selection over
 * by title. Activating an operation ends in the runRequested() signal; running it is left to the
 * listener.
 */
#include "textops/useroperations/UserOperationsPanel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandId.h"
#include "core/messages/DisplayTextRules.h"
#include "core/widgets/StyleIcon.h"
#include "textops/useroperations/UserOperationStore.h"

namespace {
constexpr int kGroupRole = Qt::UserRole + 1; // the command's name on a group node

// Without an icon theme the style's own pictures stand for the panel's commands.
const QHash<QString, QStyle::StandardPixmap>& stylePictures()
{
    static const QHash<QString, QStyle::StandardPixmap> pictures = {
        {QStringLiteral("mi_operations0"), QStyle::SP_MediaPlay},
        {QStringLiteral("mi_operations9"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("mi_operations10"), QStyle::SP_FileDialogListView},
        {QStringLiteral("mi_operations6"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("mi_operations1"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("mi_operations4"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("mi_operations2"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("mi_operations3"), QStyle::SP_TrashIcon},
    };
    return pictures;
}
} // namespace

// The command factory is only stored here and called in makeContents(), so constructing the panel
// creates no commands. QMainWindow identifies docks by object name when it saves and restores its
// layout, so changing the name loses the saved place.
UserOperationsPanel::UserOperationsPanel(const QString& caption, std::function<QList<QAction*>()> commands, const ActionRegistry* actions,
                                         QWidget* parent)
    : LazyDockWidget(caption, parent), m_makeCommands(std::move(commands)), m_actions(actions)
{
    setObjectName(QStringLiteral("tool_operation"));
    setProperty("HelpKeyword", QStringLiteral("operations"));
}

void UserOperationsPanel::givePicture(QAction* command)
{
    giveStylePictures({command}, stylePictures());
}

void UserOperationsPanel::makeModel()
{
    // Both showStore() and makeContents() call this, in either order. The second call must find
    // the first one's model, or the shown rows and the selection would be lost.
    if (m_model)
        return;
    m_model = new QStandardItemModel(this);
    // The selection model belongs to the panel and not to the view, so titles can be selected and
    // read back before the tree exists.
    m_selection = new QItemSelectionModel(m_model, this);
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(selectedTitles()); });
}

QWidget* UserOperationsPanel::makeContents()
{
    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new QToolBar(body);
    m_bar->setObjectName(QStringLiteral("tbOperations"));
    m_bar->setIconSize(QSize(16, 16));
    m_menu = new QMenu(body);
    // Calling an empty std::function throws, hence the test.
    const QList<QAction*> commands = m_makeCommands ? m_makeCommands() : QList<QAction*>();
    for (QAction* a : commands) {
        if (!a) {
            m_bar->addSeparator();
            m_menu->addSeparator();
            continue;
        }
        // The bar and the menu share the same QAction objects, so a change of text, icon or
        // enabled state shows in both.
        m_bar->addAction(a);
        m_menu->addAction(a);
    }
    lay->addWidget(m_bar);

    m_pages = new QTabWidget(body);
    m_pages->setObjectName(QStringLiteral("tboperation"));
    m_pages->setDocumentMode(true);
    // The captions are long for a side panel: they shorten rather than scroll.
    m_pages->setElideMode(Qt::ElideRight);
    m_pages->setUsesScrollButtons(false);
    auto* single = new QWidget;
    single->setObjectName(QStringLiteral("tab_operation1"));
    auto* singleLay = new QVBoxLayout(single);
    singleLay->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeView(single);
    m_tree->setObjectName(QStringLiteral("tvop"));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    makeModel();
    m_tree->setModel(m_model);
    // This has to follow setModel(), which installs a fresh selection model of its own; a view
    // also refuses a selection model that belongs to another model.
    m_tree->setSelectionModel(m_selection);
    // Rows that showStore() filled in before the view existed have not been expanded yet.
    m_tree->expandAll();
    m_tree->setEnabled(!m_busy);
    singleLay->addWidget(m_tree);
    m_pages->addTab(single, QStringLiteral("Rögzített műveletek"));

    auto* grouped = new QWidget;
    grouped->setObjectName(QStringLiteral("tab_operation2"));
    auto* groupedLay = new QVBoxLayout(grouped);
    groupedLay->setContentsMargins(0, 0, 0, 0);
    m_groups = new QListWidget(grouped);
    m_groups->setObjectName(QStringLiteral("lstgroupoperations"));
    m_groups->addItems(m_groupNames);
    groupedLay->addWidget(m_groups);
    m_pages->addTab(grouped, QStringLiteral("Csoportos rögzített műveletek"));
    // The page is restored before currentChanged is connected below. Adding the first tab makes
    // page 0 current, so with an earlier connection a stored m_page of 1 would be overwritten by 0
    // before it was applied.
    m_pages->setCurrentIndex(m_page);
    lay->addWidget(m_pages, 1);
    setWidget(body);

    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        m_page = page;
        emit currentPageChanged(page);
    });
    connect(m_groups, &QListWidget::itemSelectionChanged, this, &UserOperationsPanel::groupSelectionChanged);
    connect(m_groups, &QListWidget::itemDoubleClicked, this, &UserOperationsPanel::groupActivated);
    connect(m_tree, &QTreeView::doubleClicked, this, [this] { activate(); });
    // The setting is read at each click, so a change applies without building the panel again.
    connect(m_tree, &QTreeView::clicked, this, [this] {
        if (nrv::settings().integer(Setting::ProgramDBLClickEnable) == 0)
            activate();
    });
    // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the tree.
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_tree->viewport()->mapToGlobal(at)); });
    m_tree->installEventFilter(this);
    return body;
}

int UserOperationsPanel::currentPage() const
{
    return m_page;
}

void UserOperationsPanel::setCurrentPage(int page)
{
    // Stored first for the case without widgets. With them, the index is read back, since the tab
    // widget ignores one out of range: asking for 5 leaves the old page in front and m_page
    // returns to it. The blocker also silences the lambda that normally updates m_page.
    m_page = page;
    if (m_pages) {
        const QSignalBlocker quiet(m_pages);
        m_pages->setCurrentIndex(page);
        m_page = m_pages->currentIndex();
    }
}

void UserOperationsPanel::showGroups(const QStringList& names)
{
    m_groupNames = names;
    if (!contentsMade())
        return;
    const QString chosen = m_groups->currentItem() ? m_groups->currentItem()->text() : QString();
    // Clearing, filling and choosing again would each look like a user's choice, so
    // groupSelectionChanged stays silent during the refill.
    const QSignalBlocker quiet(m_groups);
    m_groups->clear();
    m_groups->addItems(names);
    // MatchFixedString ignores case, so a group renamed from "abc" to "ABC" stays chosen.
    const auto found = m_groups->findItems(chosen, Qt::MatchFixedString);
    if (!chosen.isEmpty() && !found.isEmpty())
        m_groups->setCurrentItem(found.first());
}

QString UserOperationsPanel::selectedGroup() const
{
    // Asking must not build the contents; without them no group can be selected.
    if (!contentsMade())
        return {};
    const QListWidgetItem* group = m_groups->currentItem();
    return group && group->isSelected() ? group->text() : QString();
}

void UserOperationsPanel::setBusy(bool on)
{
    m_busy = on;
    if (m_tree)
        m_tree->setEnabled(!on);
}

void UserOperationsPanel::clearSelection()
{
    if (m_selection)
        m_selection->clearSelection();
}

void UserOperationsPanel::closeEvent(QCloseEvent* event)
{
    // The base class decides first, as it may refuse the close. A plain hide() sends no close
    // event, so it is not reported as closedByUser.
    LazyDockWidget::closeEvent(event);
    if (event->isAccepted())
        emit closedByUser();
}

bool UserOperationsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter are consumed even on a group node, where activate() does nothing; other
    // keys go on to the tree.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate();
            return true;
        }
    }
    return LazyDockWidget::eventFilter(watched, event);
}

void UserOperationsPanel::activate()
{
    if (currentIsOperation())
        emit runRequested();
}

bool UserOperationsPanel::currentIsOperation() const
{
    const QModelIndex current = m_selection ? m_selection->currentIndex() : QModelIndex();
    // The model has two levels, so a valid parent marks an operation. This looks at the current
    // node, which need not be selected.
    return current.isValid() && current.parent().isValid();
}

void UserOperationsPanel::showStore(const UserOperationStore& store)
{
    // Read before the model is cleared, because clearing drops the selection.
    const QStringList selected = selectedTitles();
    makeModel();
    {
        // Listeners must not read the half-built model. The blocker ends before selectTitles(), so
        // the view hears of the restored selection and repaints.
        const QSignalBlocker quiet(m_selection);
        m_model->clear();
        for (const UserOperationStore::Group& g : store.groups()) {
            const std::optional<ActionId> id = commandIdNamed(g.actionName);
            const QAction* command = m_actions && m_actions->contains(id) ? m_actions->actionToPlace(*id) : nullptr; // its picture shows
            const QString caption = command ? frame::cleanCaption(command->text()) : QString();
            // A command captioned "Sort" with three operations shows as "Sort (3)". Without a
            // command or a caption the stored action name takes its place.
            auto* group = new QStandardItem(command ? command->icon() : QIcon(),
                                            (caption.isEmpty() ? g.actionName : caption) + QStringLiteral(" (")
                                                + QString::number(g.operations.size()) + QLatin1Char(')'));
            group->setData(g.actionName, kGroupRole);
            for (const UserOperation& o : g.operations)
                group->appendRow(new QStandardItem(o.title));
            m_model->appendRow(group);
        }
        if (m_tree)
            m_tree->expandAll();
    }
    // When titles survive the rebuild, this call already emits selectionChanged and the line below
    // emits it again, so receivers must cope with a repeat.
    selectTitles(selected);
    // Rebuilding the model says nothing of the selection; deleted titles leave it here.
    emit selectionChanged(selectedTitles());
}

void UserOperationsPanel::selectTitles(const QStringList& titles)
{
    if (!m_model)
        return; // no store shown: nothing to select
    // Matches are gathered first and selected in one step, so listeners get one change instead of
    // one per title. A title found in two groups is selected in both.
    QItemSelection selection;
    QModelIndex first;
    for (int g = 0; g < m_model->rowCount(); ++g) {
        const QStandardItem* group = m_model->item(g);
        for (int i = 0; i < group->rowCount(); ++i)
            if (titles.contains(group->child(i)->text())) {
                const QModelIndex index = group->child(i)->index();
                selection.select(index, index);
                if (!first.isValid())
                    first = index;
            }
    }
    // Replaces the old selection; an empty or unmatched list therefore clears it, while the
    // current node stays as it was.
    m_selection->select(selection, QItemSelectionModel::ClearAndSelect);
    if (first.isValid()) {
        // NoUpdate moves the current node without touching the selection just made. The first
        // match in tree order is used, whatever the order of the titles.
        m_selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        if (m_tree)
            m_tree->scrollTo(first);
    }
}

QStringList UserOperationsPanel::selectedTitles() const
{
    QStringList out;
    if (!m_model)
        return out;
    for (int g = 0; g < m_model->rowCount(); ++g) {
        // Only child rows are examined, so a selected group node adds no title.
        const QStandardItem* group = m_model->item(g);
        for (int i = 0; i < group->rowCount(); ++i)
            if (m_selection->isSelected(group->child(i)->index()))
                out << group->child(i)->text();
    }
    return out;
}
