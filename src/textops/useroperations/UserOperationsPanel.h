#pragma once
// The operations side panel "tool_operation": a tool bar of the panel's commands above the page
// control "tboperation" with the tree "tvop" of the recorded operations, grouped by the
// command that runs them (page "tab_operation1"), and the list "lstgroupoperations" of the
// operation groups (page "tab_operation2"). The tree shows a store; the feature acts on it.
#include <QDockWidget>
#include <QIcon>
#include <functional>

class QAction;
class QListWidget;
class QMenu;
class QStandardItemModel;
class QTabWidget;
class QToolBar;
class QTreeView;
class UserOperationStore;

class UserOperationsPanel : public QDockWidget
{
    Q_OBJECT
public:
    // A group's caption and image from its command's name; an empty caption: the name shows.
    struct GroupLook
    {
        QString caption;
        QIcon icon;
    };
    using GroupLookOf = std::function<GroupLook(const QString& actionName)>;

    // `commands` go on the tool bar and the tree's menu in order (nullptr: a separator).
    UserOperationsPanel(const QString& caption, const QList<QAction*>& commands, GroupLookOf groupLook, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    QTreeView* tree() const { return m_tree; }
    QListWidget* groupList() const { return m_groups; }

    // Builds the tree again from the store; the selection follows the titles.
    void showStore(const UserOperationStore& store);
    void selectTitles(const QStringList& titles);
    // The selected operations in tree order.
    QStringList selectedTitles() const;
    // Whether the current node is an operation (not a group).
    bool currentIsOperation() const;

signals:
    void selectionChanged(const QStringList& titles);
    // Double click, Enter, or a single click when setting 436 is 0, on an operation.
    void runRequested();
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate();

    GroupLookOf m_groupLook;
    QToolBar* m_bar = nullptr;
    QMenu* m_menu = nullptr;
    QTabWidget* m_pages = nullptr;
    QTreeView* m_tree = nullptr;
    QStandardItemModel* m_model = nullptr;
    QListWidget* m_groups = nullptr;
};
