#pragma once
// Text-operation sets as the main window uses them: the submenu "Csoportos műveletek" with an
// item and an action (with its shortcut) per shown set, the window "frmtextoperations", the
// sets page of the operations panel, and the runs of a set on the selection (or the caret's
// line), on the clipboard, or on the clipboard text pasted into the editor.
#include <QHash>
#include <QObject>

#include "editor/contextmenu/ContextMenuHost.h"
#include <QPointer>

#include "textops/textsets/TextOperationSets.h"
#include "textops/textsets/TextOperationsWindow.h"
#include "editor/contextmenu/MenuSources.h"

class ContextMenuHost;
class ActionRegistry;
class CommandNames;
class Help;
class DocumentTabs;
class QAction;
class QMenu;
class TextChangeTable;
class TextPlugins;
class TextSetActionSteps;
class UsedActionsHistory;
class UserOperationsFeature;
class WindowHost;
class WindowTable;

class TextSetsFeature : public QObject, public TextOperationsWindowHost, public TextSetRunHost, public TextSetSource, public HistoryGroup
{
    Q_OBJECT
public:
    // `names` tells what holds a key a set wants; `plugins` (may be nullptr) runs a set's
    // plug-in steps.
    TextSetsFeature(WindowHost& host, const CommandNames& names, WindowTable& windows, DocumentTabs& tabs, UsedActionsHistory& history,
                    UserOperationsFeature& operations, TextChangeTable& changes, QVector<OperationGroup>& rows,
                    TextPlugins* plugins = nullptr);
    ~TextSetsFeature() override;

    // The caption history entries of set runs carry: "<name> (<it>)".
    static QString historyCaption();

    enum class Target { Editor, Clipboard, ClipboardIntoEditor };
    // Runs the set of that name; false when it is missing or the run could not start.
    bool runSet(const QString& name, Target target);
    // Opens the window with the set chosen in the operations panel.
    void openWindow();
    QStringList names() const { return m_sets.names(); }
    QStringList pasteSetNames() const { return m_sets.pasteSetNames(); }
    // TextSetSource: the sets a directed paste offers.
    QStringList textOperationSets() const override { return pasteSetNames(); }
    QString textOperationsCaption() const override { return QStringLiteral("Csoportos műveletek"); }
    // HistoryGroup: a set run from the used-actions history runs on the document.
    QString groupCaption() const override { return historyCaption(); }
    QStringList groupEntries() const override { return names(); }
    void runGroupEntry(const QString& name) override { runSet(name, Target::Editor); }
    // The directed paste's sets in the shared context menu, and the sets in the history.
    void contributeMenus(ContextMenuHost& menus);
    // The line operations and conversions that sets may hold as steps; their palettes follow
    // `changed` while the window is open.
    void setActionSteps(TextSetActionSteps* steps);
    void refreshPalettesLater();

    // TextOperationsWindowHost
    const TextOperationSets& sets() const override { return m_sets; }
    bool operationExists(const QString& title) const override;
    QList<Palette> palettes() const override;
    bool runSteps(const QList<TextSetStep>& steps, bool preview, QString* input, QString* result) override;
    bool storeSet(const QStringList& list) override;
    QString shortcutHolder(const QString& shortcut) const override;
    void openHelp() override;
    std::optional<TextSetStep> actionStep(const QString& name) const override;
    void editLineInsert(const QString& actionName) override;
    void editReplacementList(const QString& code) override;

    // TextSetRunHost
    bool replayOperation(const QString& title) override;
    int replacementRows() const override;
    QString replacementCaption(int row) const override;
    QString applyReplacement(int row, const QString& text) const override;
    QString applyPairCaption(const QString& caption, const QString& text) const override;
    void setHistoryRecording(bool on) override;
    bool historyRecording() const override;
    void runActionStep(const QString& name) override;
    bool runPlugin(const QString& caption, QString& text) override;

signals:
    // The sets changed and were stored in their rows: the settings are due to be written.
    void setsStored();

private:
    bool run(const QList<TextSetStep>& steps, Target target, bool preview, QString* input, QString* result);
    void rebuildMenu();
    void showInPanel();
    TextOperationsWindow* window(bool create);

    QWidget* m_window;
    ActionRegistry& m_actions;
    const CommandNames& m_names;
    Help& m_help;
    TextPlugins* m_plugins;
    WindowTable& m_windows;
    DocumentTabs& m_tabs;
    UsedActionsHistory& m_history;
    UserOperationsFeature& m_operations;
    TextChangeTable& m_changes;
    TextOperationSets m_sets;
    TextSetActionSteps* m_actionSteps = nullptr;
    QPointer<QMenu> m_menu;
    QList<QAction*> m_setItems;
    QHash<QString, int> m_actionNumbers; // set name (lower case) -> number of its "acttxt3" action
    int m_nextActionNumber = 0;
};
