/*
 * Ties the recorded operations to the main window: it makes the recorder, its file keeper and the
 * dock panel, and routes commands, signals and settings between them. Host answers the recorder's
 * questions about windows, commands and history, so the recorder needs none of those classes. The
 * panel's commands, apart from managing groups, meet in runCommand(), which prepares the shared
 * run state, hands over and clears the state on leaving. A change of the store comes back as a
 * signal that redraws the panel and saves. applySettings() starts the file, and its results arrive
 * through connections made in the constructor.
 */
#include "textops/useroperations/UserOperationsFeature.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QToolBar>
#include <QTreeView>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/operations/UserOperationRun.h"
#include "core/windows/WindowTable.h"
#include "documents/view/DocumentTabs.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "platform/InputAndClipboard.h"
#include "textops/useroperations/UserOperationFile.h"
#include "textops/useroperations/UserOperationFileKeeper.h"
#include "textops/useroperations/UserOperations.h"
#include "textops/useroperations/UserOperationsPanel.h"
#include "utils/TextPlaces.h"

namespace {
// The category of the command actions, and the panel's caption when the registry has no
// mi_operation.
const QString kCategory = QStringLiteral("Események");
// The commands mi_operations1Execute handles, in the order the panel shows them.
constexpr OwnedId<Area::Textops> kCommands[] = {cmd::mi_operations0, cmd::mi_operations9, cmd::mi_operations10, cmd::mi_operations6,
                                                cmd::mi_operations1, cmd::mi_operations4, cmd::mi_operations2,  cmd::mi_operations3};

// A command of the panel leaves nothing of its run behind, however it ends.
class PanelRunReset
{
public:
    PanelRunReset() = default;
    ~PanelRunReset()
    {
        // `editing` is left alone on purpose of the flow: a dialog that stays open after
        // editSelected() returns is still being edited until it closes.
        nrv::UserOperationRun& run = nrv::userOperationRun();
        run.mode = 0;
        run.sourceText.clear();
        run.groupCaption.clear();
    }
};
} // namespace

class UserOperationsFeature::Host : public UserOperationHost
{
public:
    Host(QMainWindow* window, ActionRegistry& actions, WindowTable& windows, DocumentTabs& tabs, UsedActionsHistory& history)
        : m_window(window), m_actions(actions), m_windows(windows), m_tabs(tabs), m_history(history)
    {}

    QWidget* activeForm() const override
    {
        // The main window is ruled out, since the recorder looks for the dialog whose panel it can
        // read.
        const auto usable = [this](QWidget* w) { return w && w != m_window && w->isVisible(); };
        if (QWidget* modal = QApplication::activeModalWidget(); usable(modal))
            return modal;
        if (QWidget* active = QApplication::activeWindow(); usable(active))
            return active;
        // Reached when the focus is already back in the main window. With two dialogs open, the
        // order of the table decides which one is taken.
        for (const WindowRow& row : WindowTable::rows())
            if (QWidget* w = m_windows.window(row.name); usable(w))
                return w;
        return nullptr;
    }
    // Null when the window cannot be made; a replay then stops and an edit does not start.
    QWidget* createForm(const QString& name) override { return m_windows.create(name) ? m_windows.window(name) : nullptr; }
    // A recorded step runs through its command's QAction.
    QAction* command(const QString& name) const override
    {
        const std::optional<ActionId> id = commandIdNamed(name);
        return m_actions.contains(id) ? m_actions.actionToPlace(*id) : nullptr;
    }
    QAction* userToolBarItem(const QString& name) const override
    {
        // An empty name is refused because actions without an object name, such as plain
        // separators, would match it.
        auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("tool_useractions"));
        if (!bar || name.isEmpty())
            return nullptr;
        for (QAction* a : bar->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }
    // An empty history gives an empty name, with which capture() has nothing to record.
    QString newestHistoryEntry() const override { return m_history.entries().value(0); }
    void setHistoryOverrideName(const QString& name) override { m_history.setOverrideName(name); }
    void recordInHistory(const QString& name) override { m_history.record(name); }
    DocEditor* activeEditor() const override { return m_tabs.editor(-1); }

private:
    QMainWindow* m_window;
    ActionRegistry& m_actions;
    WindowTable& m_windows;
    DocumentTabs& m_tabs;
    UsedActionsHistory& m_history;
};

UserOperationsFeature::UserOperationsFeature(QMainWindow* window, ActionRegistry& actions, WindowTable& windows, DocumentTabs& tabs,
                                             UsedActionsHistory& history)
    : QObject(window),
      m_window(window),
      m_actions(actions),
      m_tabs(tabs),
      m_host(std::make_unique<Host>(window, actions, windows, tabs, history))
{
    // Both are made before the command loop, whose callbacks use them, and after m_host, to which
    // the recorder keeps a reference.
    m_operations = new UserOperations(*m_host, this);
    m_file = new UserOperationFileKeeper(this);
    nrv::setUserOperationRecorder(m_operations);

    // The commands are QActions once a menu, a key or the panel's tool bar needs them.
    const auto textCommands = m_actions.forArea<Area::Textops>();
    for (const auto name : kCommands) {
        m_actions.whenMade(name, this, [this, name](QAction* a) {
            a->setProperty("category", kCategory);
            UserOperationsPanel::givePicture(a);
            if (QLatin1String(name.name) == QLatin1String("mi_operations6")) {
                // Read after givePicture(), so this is the image showPending() returns to when no
                // capture is waiting or its command has no icon.
                m_storeIcon = a->icon();
                m_store = a;
                // A capture may have been waiting before the action existed; its tip and image are
                // set now.
                showPending();
            }
        });
        // Managing the groups is left to the listener of the signal and does not touch the run
        // state.
        if (QLatin1String(name.name) == QLatin1String("mi_operations10"))
            textCommands.handle(name, this, [this] { emit groupsManageRequested(); });
        else
            textCommands.handle(name, this, [this, name] { runCommand(name); });
    }
    // Without mi_operation the panel is still made, as the connections and runSelected() need it;
    // it merely has no command to show it.
    const bool show = m_actions.contains(cmd::mi_operation);
    m_panel = new UserOperationsPanel(
        show ? frame::cleanCaption(m_actions.text(cmd::mi_operation)) : kCategory,
        [this] {
            QList<QAction*> commands;
            for (ActionId name : kCommands) {
                if (QAction* a = m_actions.actionToPlace(name))
                    commands << a;
                // The null goes in after these two even when their action could not be made, so a
                // reader of the list must expect nulls.
                if (QLatin1String(name.name) == QLatin1String("mi_operations9")
                    || QLatin1String(name.name) == QLatin1String("mi_operations10"))
                    commands << nullptr;
            }
            return commands;
        },
        &m_actions, window);
    window->addDockWidget(Qt::LeftDockWidgetArea, m_panel);
    m_panel->hide();
    connect(m_panel, &UserOperationsPanel::currentPageChanged, this,
            [](int page) { nrv::settings().setInteger(Setting::UsedActionsActivePage, page); });
    if (show) {
        textCommands.handleToggled(cmd::mi_operation, this, [this](bool on) {
            m_panel->setVisible(on);
            // The stored width is applied at the first showing alone, so a width the user drags
            // later survives hiding and showing. A stored 240 is used as it is, while 50 or less,
            // including an unset 0, gives 300.
            if (on && !m_shownOnce) {
                m_shownOnce = true;
                const int width = nrv::settings().integer(Setting::UsedActionsPanelWidth);
                m_window->resizeDocks({m_panel}, {width > 50 ? width : 300}, Qt::Horizontal);
            }
        });
        // Closing the panel itself does not pass through the command, so the check mark is taken
        // off here. The width saved now is the one read at the first showing of the next run.
        connect(m_panel, &UserOperationsPanel::closedByUser, this, [this] {
            m_actions.setCheckedQuietly(cmd::mi_operation, false);
            nrv::settings().setInteger(Setting::UsedActionsPanelWidth, m_panel->width());
        });
    }

    connect(m_panel, &UserOperationsPanel::selectionChanged, m_operations, &UserOperations::setSelection);
    connect(m_panel, &UserOperationsPanel::selectionChanged, this, &UserOperationsFeature::updateCommandStates);
    connect(m_panel, &UserOperationsPanel::currentPageChanged, this, &UserOperationsFeature::updateCommandStates);
    connect(m_panel, &UserOperationsPanel::groupSelectionChanged, this, &UserOperationsFeature::updateCommandStates);
    // Activating a group and asking for a run share one command; runSelected() tells them apart by
    // the page shown.
    connect(m_panel, &UserOperationsPanel::groupActivated, this, [this] { runCommand(cmd::mi_operations0); });
    connect(m_panel, &UserOperationsPanel::runRequested, this, [this] { runCommand(cmd::mi_operations0); });
    connect(m_operations, &UserOperations::selectRequested, m_panel, &UserOperationsPanel::selectTitles);
    connect(m_operations, &UserOperations::busy, m_panel, &UserOperationsPanel::setBusy);
    // Every recorder method that alters the store emits this, so no caller has to redraw or save.
    // The tree is rebuilt inside the signal, and a selectRequested sent after it finds the new
    // titles.
    connect(m_operations, &UserOperations::changed, this, [this] {
        m_panel->showStore(m_operations->store());
        m_file->save(m_operations->store().operations());
    });
    connect(m_file, &UserOperationFileKeeper::loaded, m_operations, [this](const QList<UserOperation>& operations) {
        // Merging an empty list would raise the change signal and write the file for nothing.
        if (!operations.isEmpty())
            m_operations->addLoaded(operations);
    });
    connect(m_file, &UserOperationFileKeeper::loadFailed, this, [](const QString& path, const QString& error) {
        nrv::messages().showInfo(path + QStringLiteral(": ") + error, MessageLevel::Warning);
    });
    connect(m_file, &UserOperationFileKeeper::saveFailed, this, [](const QString& path, const QString& error) {
        // Shown as a dialog, unlike a failed load, because the latest operations then exist in
        // memory alone.
        InfoOptions box;
        box.asDialog = true;
        nrv::messages().showInfo(fillPlaces(nrv::texts().general(84), path + QStringLiteral(":\n") + error), MessageLevel::Error, box);
    });
    connect(m_operations, &UserOperations::pendingChanged, this, &UserOperationsFeature::showPending);
    // No signal has come yet, so the starting state of the commands is set by hand here.
    showPending();
    updateCommandStates();
}

void UserOperationsFeature::updateCommandStates()
{
    // The commands work on the chosen operations (or, on the groups page, the chosen group):
    // with nothing chosen they are off rather than doing nothing.
    const bool onTree = m_panel->currentPage() == 0;
    const bool operationChosen = onTree && !m_panel->selectedTitles().isEmpty();
    // contentsMade() is asked before groupList(), so the list is not used until the panel has
    // built it.
    const bool groupChosen = !onTree && m_panel->contentsMade() && !m_panel->groupList()->selectedItems().isEmpty();
    // These four need a single operation to work on, while the two runs below accept a group too.
    // With a group chosen on the groups page, mi_operations0 and mi_operations9 are on and these
    // are off. mi_operations6 follows the pending capture in showPending() instead.
    for (ActionId name : {cmd::mi_operations1, cmd::mi_operations2, cmd::mi_operations3, cmd::mi_operations4})
        m_actions.setEnabled(name, operationChosen);
    for (ActionId name : {cmd::mi_operations0, cmd::mi_operations9})
        m_actions.setEnabled(name, operationChosen || groupChosen);
}

void UserOperationsFeature::applySettings()
{
    // A stored page outside the two that exist is pulled in: 5 becomes 1 and -1 becomes 0.
    m_panel->setCurrentPage(std::clamp(nrv::settings().integer(Setting::UsedActionsActivePage), 0, 1));
    // The file: read now in the background unless setting 342 says it is not kept (its default
    // "1"); then the operations live for this run only and the file is left alone.
    m_file->start(UserOperationFile::path(), nrv::settings().text(Setting::UsedActionsStoreFile).trimmed() != QLatin1String("0"));
}

// m_operations is a child object, deleted by the QObject base after m_host is gone, so its
// destructor must not use the host. Taking the registration back here means nobody reaches the
// recorder in between.
UserOperationsFeature::~UserOperationsFeature()
{
    if (nrv::userOperationRecorder() == m_operations)
        nrv::setUserOperationRecorder(nullptr);
}

QStringList UserOperationsFeature::titles() const
{
    return m_operations->store().titles();
}

void UserOperationsFeature::showPending()
{
    const auto& pending = m_operations->pending();
    // Its tip and image follow when it is made (see the constructor).
    QAction* store = m_store;
    // Before the action exists the registry holds just the enabled state.
    if (!store) {
        m_actions.setEnabled(cmd::mi_operations6, pending.has_value());
        return;
    }
    // The tip is built from the command's text each time, not from the old tip, so titles do not
    // pile up: "Store" with a pending "Trim" gives "Store: Trim".
    const QString caption = frame::cleanCaption(store->text());
    store->setProperty("tag", pending ? 1 : 0);
    store->setEnabled(pending.has_value());
    if (pending) {
        store->setToolTip(caption + QStringLiteral(": ") + pending->title);
        const QIcon icon = m_operations->pendingIcon();
        // A capture whose command has no image keeps the store command's own.
        store->setIcon(icon.isNull() ? m_storeIcon : icon);
    } else {
        store->setToolTip(caption);
        store->setIcon(m_storeIcon);
    }
}

void UserOperationsFeature::runCommand(ActionId command)
{
    const QString name = QString::fromLatin1(command.name);
    nrv::UserOperationRun& run = nrv::userOperationRun();
    PanelRunReset reset;
    // Takes the mark off an edit whose window is still open: replay() would refuse to run
    // otherwise, and panelClosed() no longer writes to that operation.
    run.editing = false;
    EditorView* editor = m_tabs.view(-1);
    // The selection, or else the whole text, for commands that bring no text of their own.
    // UserOperations::run() replaces it with the text of its target.
    run.sourceText = editor ? (editor->selAvail() ? editor->selText() : editor->buffer().text()) : QString();
    run.mode = 1;
    if (name == QLatin1String("mi_operations0"))
        runSelected(false);
    else if (name == QLatin1String("mi_operations9"))
        runSelected(true);
    else if (name == QLatin1String("mi_operations6"))
        m_operations->storePending();
    else if (name == QLatin1String("mi_operations1"))
        m_operations->editSelected();
    else if (name == QLatin1String("mi_operations2"))
        m_operations->copySelected();
    else if (name == QLatin1String("mi_operations3"))
        m_operations->deleteSelected();
    else if (name == QLatin1String("mi_operations4"))
        renameSelected(m_actions.text(command));
}

void UserOperationsFeature::runSelected(bool onClipboard)
{
    if (m_panel->currentPage() == 1) {
        // The chosen group runs as a text-operation set (replay mode 2 while it runs).
        m_panel->clearSelection();
        // A directly connected listener runs inside this emit, while the mode and source text set
        // by runCommand() still hold; they are cleared as soon as that returns.
        if (const QString group = m_panel->selectedGroup(); !group.isEmpty())
            emit groupRunRequested(group, onClipboard);
        return;
    }
    if (!onClipboard) {
        // The empty name list stands for the selected operations. They work on the selection, or
        // on the caret's line when there is none.
        m_operations->run(QString(), QStringLiteral("selectorwhole"), m_tabs.editor(-1));
        return;
    }
    // Tested before the run, so an empty clipboard brings a message and is not overwritten with a
    // result.
    if (!clipboardHasText()) {
        InfoOptions box;
        box.asDialog = true;
        box.refocus = true;
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information, box);
        return;
    }
    // With no editor passed, the line breaks are not adjusted and the focus stays where it is.
    m_operations->run(QString(), QStringLiteral("clipboard"), nullptr);
}

void UserOperationsFeature::renameSelected(const QString& caption)
{
    const QStringList selected = m_operations->selection();
    // Several operations may be selected, but the first one alone is offered and renamed.
    if (selected.isEmpty())
        return;
    bool ok = false;
    const QString title = frame::cleanCaption(caption);
    const QString text = askForText(title, title, selected.first(), ok, -1, -1);
    // Blanks around the name are cut first, so input of blanks alone arrives empty and is refused,
    // as is the unchanged title.
    if (ok)
        m_operations->renameSelected(text.trimmed());
}

void UserOperationsFeature::runFromHistory(const QString& title)
{
    PanelRunReset reset;
    // The title must be the stored one, as replay() looks it up in the store; an empty title would
    // run the selected operations instead. Unlike runCommand(), this leaves `editing` as it is, so
    // during an open edit nothing runs and the text stays unchanged.
    m_operations->run(title, QStringLiteral("selectorwhole"), m_tabs.editor(-1));
}
