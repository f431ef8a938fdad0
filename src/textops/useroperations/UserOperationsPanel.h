#pragma once
// The operations side panel "tool_operation": a tool bar of the panel's commands above the page
// control "tboperation" with the tree "tvop" of the recorded operations, grouped by the
// command that runs them (page "tab_operation1"), and the list "lstgroupoperations" of the
// operation groups (page "tab_operation2"). The tree shows a store; the feature acts on it.
// The dock's contents are made when it is first shown or asked for: until then its model, its
// selection, the chosen page and the group names are kept without them.
#include <QIcon>
#include <functional>

#include "core/widgets/LazyDockWidget.h"

class ActionRegistry;
class QAction;
class QItemSelectionModel;
class QListWidget;
class QMenu;
class QStandardItemModel;
class QTabWidget;
class QToolBar;
class QTreeView;
class UserOperationStore;

class UserOperationsPanel : public LazyDockWidget
{
    Q_OBJECT
public:
    // `commands` give the tool bar's and the tree's menu's commands in order (nullptr: a
    // separator), asked when the contents are made. A group
    // shows the caption and image of its command in `actions`; without one, its command's name.
    UserOperationsPanel(const QString& caption, std::function<QList<QAction*>()> commands, const ActionRegistry* actions,
                        QWidget* parent = nullptr);
    // Without an icon theme the style's own picture stands for a panel command, in the menus too.
    static void givePicture(QAction* command);

    // Each of these makes the contents.
    QTabWidget* pages() const
    {
        contents();
        return m_pages;
    }
    QTreeView* tree() const
    {
        contents();
        return m_tree;
    }
    QListWidget* groupList() const
    {
        contents();
        return m_groups;
    }

    // The page in front: 0 the operations, 1 the groups. Setting it says nothing.
    int currentPage() const;
    void setCurrentPage(int page);
    // The group names of the second page; the chosen one stays chosen when it is still there.
    void showGroups(const QStringList& names);
    // The current group when it is selected, else empty.
    QString selectedGroup() const;
    // While the operations run, the tree takes no input.
    void setBusy(bool on);
    void clearSelection();

    // Builds the tree again from the store; the selection follows the titles.
    void showStore(const UserOperationStore& store);
    void selectTitles(const QStringList& titles);
    // The selected operations in tree order.
    QStringList selectedTitles() const;
    // Whether the current node is an operation (not a group).
    bool currentIsOperation() const;

signals:
    void selectionChanged(const QStringList& titles);
    void currentPageChanged(int page);
    void groupSelectionChanged();
    void groupActivated();
    // Double click, Enter, or a single click when setting 436 is 0, on an operation.
    void runRequested();
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* makeContents() override;

private:
    void activate();
    // The tree's model, made with the first store shown or the tree: an empty start needs none.
    void makeModel();

    std::function<QList<QAction*>()> m_makeCommands; // nullptr: a separator
    const ActionRegistry* m_actions;
    QToolBar* m_bar = nullptr;
    QMenu* m_menu = nullptr;
    QTabWidget* m_pages = nullptr;
    QTreeView* m_tree = nullptr;
    QStandardItemModel* m_model = nullptr;
    QItemSelectionModel* m_selection = nullptr;
    QListWidget* m_groups = nullptr;
    int m_page = 0;
    QStringList m_groupNames;
    bool m_busy = false;
};
