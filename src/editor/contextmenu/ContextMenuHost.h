#pragma once
// The shared context menu (pUni) of the main window, the drop-downs of tool-bar buttons filled
// with a kind's items, the used-actions history with its recall (Ctrl+Enter, Ctrl+Shift+Enter),
// and the context section of the editor's menu (an address, a colour value, a tag or plain text).
// The host knows no feature: each feature registers the sources of the kinds it lists and the
// handlers of the item commands it runs; a command nobody registered says it comes later.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

#include "core/commands/CommandId.h"
#include "editor/contextmenu/UniversalMenuModel.h"
#include "editor/contextmenu/UsedActionsHistory.h"

class ActionRegistry;
class ActiveDocument;
class DocEditor;
class QAction;
class QMenu;
class QToolButton;
class QWidget;

// A group of the used-actions history whose entries a feature runs itself (tag 1: the recorded
// user operations, tag 2: the text-operation sets).
class HistoryGroup
{
public:
    virtual ~HistoryGroup() = default;
    virtual QString groupCaption() const = 0;
    virtual QStringList groupEntries() const = 0;
    virtual void runGroupEntry(const QString& entry) = 0;
};

class ContextMenuHost : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers)>;

    // `window`: the menus' parent, whose tool bars get the drop-downs.
    ContextMenuHost(QWidget* window, ActionRegistry& actions, ActiveDocument& activeDocument, QObject* parent = nullptr);
    ~ContextMenuHost() override;

    // pUniFeltolt: empties the menu, fills it with the kind's items and shows it (at the mouse,
    // or at the caret of the active editor when `atMouse` is false and there is one).
    void show(int kind, const QString& name = QString(), bool atMouse = true, const QString& list = QString(),
              const QString& hint = QString());
    QMenu* menu() const { return m_menu; }
    // What the kinds list: each feature registers the provider it has.
    UniversalMenuSources& sources() { return m_sources; }
    // The items of a kind turned into `target`'s actions, after what it holds.
    void fill(QMenu* target, const QVector<UniversalMenuItem>& items);
    // `menu` is emptied and filled with the kind's items each time it opens.
    void fillOnShow(QMenu* menu, int kind);
    // A drop-down on the command's buttons of the window's tool bars, filled with the kind's
    // items when it opens; a button that has a menu already keeps it.
    void addDropDown(ActionId command, const QString& menuName, int kind);
    // Shows or hides the drop-down part that addDropDown gave the command's buttons; hidden,
    // the button is a plain button.
    void setDropDownShown(ActionId command, bool shown);

    // The feature that owns an item command (UniversalCommand) runs it while `context` lives.
    void handle(int command, QObject* context, Handler handler);
    // pUniItemClick for one item.
    void run(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers);

    // The used-actions history and its commands.
    UsedActionsHistory& history() { return m_history; }
    // The groups of tag 1 and 2 whose entries their feature runs.
    void setHistoryGroup(int tag, HistoryGroup* group);
    // AddActionToHistory: records a command or run-time menu item by its name.
    void record(QObject* sender);
    // FindAutoMenuItem: the run-time item of that name, or nullptr.
    QAction* findAutoMenuItem(const QString& name) const;
    // The run-time items of an owner by the number in their name; nullptr for a number without one.
    using ItemLookup = std::function<QAction*(int number)>;
    // The feature that makes an owner's run-time items answers for them while `context` lives
    // (the font sizes are the shared menu's own).
    void findRunTimeItems(AutoMenuOwner owner, QObject* context, ItemLookup lookup);
    // Items that the kinds bind by name and that are no command of the table (the selection
    // items): the feature that makes them hands them in.
    void addBoundItems(const QList<QAction*>& items);
    // mi_usedactions and mi_lastevent.
    void showUsedActions(bool lastEvent);
    QMenu* usedActionsMenu() const { return m_usedMenu; }
    void runHistoryEntry(const UsedActionsHistory::MenuEntry& entry);

    // Whether a text starts as a web address does (the documents' rule); without it no text is one.
    using AddressCheck = bool (*)(const QString& text);
    void setAddressCheck(AddressCheck isAddress) { m_isAddress = isAddress; }
    // The editor's menu gets the items that fit the text under `at` (editor pixels), or at the caret.
    void prepareEditorMenu(QMenu* menu, DocEditor* editor, const QPoint& at, bool atCaret);

private:
    class Resolver;
    // The buttons of the command on the window's tool bars, its own and any other.
    QList<QToolButton*> toolButtonsOf(ActionId command) const;
    QAction* boundAction(const QString& name) const;
    QPoint caretPoint(DocEditor* editor) const;
    void connectRecording();
    bool recordsItself(const QAction* a) const;

    QWidget* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_activeDocument;
    QMenu* m_menu = nullptr;
    QMenu* m_usedMenu = nullptr;
    QAction* m_userItem = nullptr;
    UsedActionsHistory m_history;
    UniversalMenuSources m_sources;
    QHash<int, QPair<QPointer<QObject>, Handler>> m_handlers;
    QHash<int, HistoryGroup*> m_historyGroups;
    QHash<int, QPair<QPointer<QObject>, ItemLookup>> m_runTimeItems; // by AutoMenuOwner
    QHash<QString, QPointer<QAction>> m_boundItems;
    QHash<QString, QPointer<QAction>> m_namedItems; // the named items the shared menu holds now
    QList<QAction*> m_editorSection;
    AddressCheck m_isAddress = nullptr;
};
