#pragma once
// The recorded user operations as the main window uses them: the recorder the recordable
// dialogs report to, the operations panel "tool_operation" with its tree and commands
// ("Események": mi_operations0 run, mi_operations9 run on the clipboard, mi_operations6 store
// the last capture, mi_operations1 edit, mi_operations4 rename, mi_operations2 copy,
// mi_operations3 delete; mi_operations10 manages the operation groups), the
// panel's command mi_operation, and the operations file, read at start and written after every
// change, both in the background.
#include <QAction>
#include <QIcon>
#include <QPointer>
#include <QObject>
#include <memory>

#include "editor/contextmenu/ContextMenuHost.h"
#include "textops/useroperations/UserOperationHost.h"
#include "textops/useroperations/UserOperationStore.h"

class ActionRegistry;
class DocumentTabs;
class QAction;
class QMainWindow;
class UsedActionsHistory;
class UserOperationFileKeeper;
class UserOperations;
class UserOperationsPanel;
class WindowTable;

class UserOperationsFeature : public QObject, public HistoryGroup
{
    Q_OBJECT
public:
    UserOperationsFeature(QMainWindow* window, ActionRegistry& actions, WindowTable& windows, DocumentTabs& tabs,
                          UsedActionsHistory& history);
    ~UserOperationsFeature() override;

    // What comes from the settings once they are read: the panel's page and width, the file's
    // name (343), and whether it is kept (342), in which case it is read now in the background.
    void applySettings();

    UserOperations& operations() const { return *m_operations; }
    UserOperationsPanel* panel() const { return m_panel; }
    QStringList titles() const;
    // A history entry of a recorded operation: it runs on the selection or the caret's line.
    void runFromHistory(const QString& title);
    // HistoryGroup: the recorded operations in the used-actions history.
    QString groupCaption() const override { return QStringLiteral("Rögzített műveletek"); }
    QStringList groupEntries() const override { return titles(); }
    void runGroupEntry(const QString& title) override { runFromHistory(title); }
signals:
    // The operation groups (text-operation sets) of the panel's second page: the chosen one is
    // to run (on the document or the clipboard), or mi_operations10 asks to manage them.
    void groupRunRequested(const QString& name, bool onClipboard);
    void groupsManageRequested();

private:
    class Host;
    void runCommand(ActionId command);
    void runSelected(bool onClipboard);
    void renameSelected(const QString& caption);
    void showPending();
    void updateCommandStates();

    QMainWindow* m_window;
    ActionRegistry& m_actions;
    DocumentTabs& m_tabs;
    std::unique_ptr<Host> m_host;
    UserOperations* m_operations = nullptr;
    UserOperationsPanel* m_panel = nullptr;
    QIcon m_storeIcon;         // mi_operations6's own image while nothing is pending
    QPointer<QAction> m_store; // mi_operations6 once made
    UserOperationFileKeeper* m_file = nullptr;
    bool m_shownOnce = false;
};
