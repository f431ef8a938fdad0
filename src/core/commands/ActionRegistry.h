#pragma once
// The main window's commands, menus and tool bars, built from the action table resource.
// Actions keep the component order of the table; captions that are numbers and hints of the
// form "e<n>" are taken from the text tables.
//
// The registry is the one authority on a command: who handles it, its state, and when its
// QAction is made. Each area registers the handlers of the commands the table gives it, through
// its own view (forArea), and no others; the registry runs them when the command is triggered.
//
// A command becomes a QAction only when something must hold one: a menu being filled or a tool
// bar holds it, it has a shortcut (it must be on the window for the key), code places it in a
// widget (actionToPlace), or it runs. Most commands are never touched in a session, and each
// QAction costs its private data, its name and its connections. Until then the registry keeps
// the command's state; what code does to the QAction itself waits for it (whenMade).
//
// Code names a command by its generated constant (core/commands/CommandIds.h): a misspelt id
// does not compile, and an id the built table lacks is a soft assertion, never a silent skip.
#include <QByteArray>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/commands/CommandId.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
template <Area A> class AreaCommands;

class ActionRegistry
{
public:
    ActionRegistry();
    ~ActionRegistry();
    ActionRegistry(const ActionRegistry&) = delete;
    ActionRegistry& operator=(const ActionRegistry&) = delete;

    // Builds everything on `window` from the table text (see actions.tsv for the format).
    void build(QMainWindow* window, const QString& table);
    // The same from the table shipped with the program, read where it lies in the program file.
    void buildDefault(QMainWindow* window);
    static QString defaultTable(); // the table shipped with the program

    // The view through which area `A` registers the handlers of its commands.
    template <Area A> AreaCommands<A> forArea() const { return AreaCommands<A>(*this); }

    // What is done to the command's QAction, or the menu's QMenu, when it is first made (now if
    // it is), while `context` lives: for what only a QAction or a QMenu takes (a group, a
    // picture, a tip, the items code adds to a menu). A table menu counts as made once it holds
    // its table entries: when it first opens or is asked for. Steps run in the order given.
    void whenMade(ActionId id, const QObject* context, std::function<void(QAction*)> step) const;
    void whenMade(MenuId id, const QObject* context, std::function<void(QMenu*)> step) const;

    // A command's state, made or not. Setting it on an id the table lacks fails a soft
    // assertion; reading gives false. A hidden command is not enabled, as a QAction.
    void setEnabled(ActionId id, bool on) const;
    void setChecked(ActionId id, bool on) const;
    // The tick alone, its handlers not run: for a tick that follows what happened otherwise (a
    // panel closed by its own button).
    void setCheckedQuietly(ActionId id, bool on) const;
    void setVisible(ActionId id, bool on) const;
    // The caption as menus show it ("&" included); the hint as the table gives it: the tip, and
    // after a "|" the status text when it differs.
    void setText(ActionId id, const QString& text) const;
    void setHint(ActionId id, const QString& hint) const;
    bool isEnabled(ActionId id) const;
    bool isChecked(ActionId id) const;
    bool isVisible(ActionId id) const;
    QString text(ActionId id) const;
    // Its key: a command with one is a QAction on the window, for the key.
    QKeySequence shortcut(ActionId id) const;
    // The hint in force, in the table's form: the tip, and after a "|" the status text when it
    // differs (section 0 is the tip, the last section the status text).
    QString hint(ActionId id) const;
    // Runs the command as a click does: nothing while it is disabled; a switch changes its
    // tick first. A command that runs is a QAction from then on.
    void trigger(ActionId id) const;
    // The same, and while the start holds every command also: for what the start restores (a
    // panel the last layout showed).
    void triggerDuringStart(ActionId id) const;

    // The command's QAction, made now if it is not yet: only to place it in a widget (a menu,
    // a tool bar, a button). Its state, text and handlers stay the registry's business.
    QAction* actionToPlace(ActionId id) const;
    // The table menu, made and holding its table entries from now on; its submenus get theirs
    // when they open. Null, after a soft assertion, for one the table lacks.
    QMenu* menu(MenuId id) const;
    QToolBar* toolBar(ToolBarId id) const;
    const QList<QToolBar*>& toolBars() const { return m_toolBarOrder; }
    // Puts every table menu's entries in place, for code that walks the menu bar as a tree.
    void fillMenus() const;
    // The menu's title, kept until the menu is made if it is not yet.
    void setMenuTitle(MenuId id, const QString& title) const;
    QString menuTitle(MenuId id) const;

    // Tells `fn` of every table command that `wants` (asked of its QAction) triggered from
    // anywhere (menu, tool bar, key, code), after the command's own handlers, while `context`
    // lives.
    void onTriggered(const QObject* context, std::function<bool(const QAction*)> wants, std::function<void(QAction*)> fn) const;

    // Nothing runs on half-built state: while held, every command is disabled, made or not, and
    // one made meanwhile is made disabled; on release each takes the state it had or was given.
    void holdCommands() const;
    void releaseCommands() const;

    // The command's handlers: those registered (a switch read where it matters counts as one),
    // and any connected to its action past the registry, which the walk of the start refuses.
    struct Handlers
    {
        int registered = 0;
        int pastTheRegistry = 0;
    };
    Handlers handlers(ActionId id) const;
    // Whether the table has the command; an id from data that it lacks is no fault.
    bool contains(std::optional<ActionId> id) const { return id && indexOf(*id, false) >= 0; }
    bool contains(MenuId id) const { return menuIndex(id, false) >= 0; }
    // Every command, made now, in the table's order: for code that walks them all when the user
    // opens something (the keys' editor).
    const QList<QAction*>& actions() const;
    // The commands that are QActions now, in the table's order.
    QList<QAction*> madeActions() const;
    // Whether `action` is one of the table's commands; the names of the menus that hold it, the
    // innermost first.
    bool isCommand(const QAction* action) const { return indexOfAction(action) >= 0; }
    QStringList menuPathOf(const QAction* action) const;
    QStringList menuPathOf(ActionId id) const;

    // Shortcut text of an action in the menu form ("Ctrl+Shift+1"); empty without one.
    static QString shortcutText(const QAction* action);

    // A command whose feature is not built yet: it stays disabled, whoever enables it later,
    // and its tips say that it comes in a later version. Never a command that silently does
    // nothing.
    void markComingLater(ActionId id);
    static void markComingLater(QAction* action);
    bool isComingLater(ActionId id) const;
    static bool isComingLater(const QAction* action);
    static QString comingLaterText();

private:
    template <Area A> friend class AreaCommands;
    enum class Reaction : unsigned char { Triggered, Toggled, StateRead };
    // Registers `fn` for the command as `area`'s handler; false, after a soft assertion, for an
    // id the table lacks or gives another area.
    bool addHandler(Area area, ActionId id, const QObject* context, std::function<void(bool)> fn, Reaction reaction) const;

    // A table command: where its line is, and its state until it is a QAction.
    struct Command
    {
        QAction* action = nullptr;
        quint32 at = 0; // its line in m_table
        quint32 length = 0;
        qint32 menu = -1; // m_tableMenus index of the table menu that holds it
        quint8 state = 0; // State bits
    };
    enum State : quint8 { Enabled = 1, Checked = 2, Checkable = 4, Visible = 8, ComingLater = 16, HeardToggles = 32 };
    struct Handler
    {
        int command;
        Reaction reaction;
        QPointer<QObject> context;
        std::function<void(bool)> fn;
    };
    struct Step
    {
        int command;
        QPointer<QObject> context;
        std::function<void(QAction*)> fn;
    };
    // A menu entry not placed yet: a command or a submenu (neither: a separator).
    struct Entry
    {
        int command = -1;
        int submenu = -1; // m_tableMenus index
    };
    // A table menu: a QMenu once made; its entries and code's steps wait for its first fill.
    struct TableMenu
    {
        QString name;
        QString title;
        int parent = -1; // m_tableMenus index; none for one of the menu bar's
        QMenu* menu = nullptr;
        bool filled = false;
        QList<Entry> items;
        std::vector<std::pair<QPointer<QObject>, std::function<void(QMenu*)>>> steps;
    };
    struct Listener
    {
        QPointer<QObject> context;
        std::function<bool(const QAction*)> wants;
        std::function<void(QAction*)> fn;
    };

    void parse(QMainWindow* window, qsizetype from);
    QStringList menuPath(int command) const;
    QString captionOf(int command) const;
    QString hintOf(int command) const;
    int indexOf(ActionId id, bool report) const;
    int indexOfAction(const QAction* action) const;
    QByteArrayView field(int command, int n) const;
    QAction* make(int command) const;
    void heardToggles(int command) const;
    void run(int command, Reaction reaction, bool checked) const;
    void setState(ActionId id, State bit, bool on, bool quietly = false) const;
    bool stateOf(ActionId id, State bit) const;
    void fill(int menu) const;
    int menuIndex(MenuId id, bool report) const;
    QMenu* makeMenu(int menu) const;

    QPointer<QMainWindow> m_window;
    // The table as UTF-8: the shipped one where it lies in the program file, another copied.
    QByteArray m_table;
    mutable std::vector<Command> m_commands;
    std::vector<int> m_byName; // m_commands indexes sorted by name, for a binary search
    mutable std::vector<Handler> m_handlers;
    mutable std::vector<Step> m_steps;
    mutable std::vector<Listener> m_listeners;
    mutable QHash<int, QString> m_texts; // captions and hints given to commands not made yet
    mutable QHash<int, QString> m_hints;
    mutable bool m_held = false;
    // The receiver of the registry's own connections: gone with the registry, they go too.
    std::unique_ptr<QObject> m_noticeContext;
    mutable int m_made = 0;
    mutable QList<QAction*> m_all;

    // A table menu gets its entries when it first opens (or is asked for), and a submenu is made
    // only when its parent fills: each QMenu and each entry in one costs the menu's connections
    // and item state, and most menus are never opened. Commands work before: one with a shortcut
    // is on the window for it.
    mutable std::vector<TableMenu> m_tableMenus;
    QHash<QString, int> m_menus; // m_tableMenus index by name
    QHash<QString, QToolBar*> m_toolBars;
    QList<QToolBar*> m_toolBarOrder;
};

// One area's hand on the commands: it registers the handlers of the commands the action table
// gives that area, and of no other. A command's constant names its owner in its type, so
// registering another area's command here does not compile, however the id gets here; the
// table built at run time is asked again (a soft assertion, nothing registered).
template <Area A> class AreaCommands
{
public:
    explicit AreaCommands(const ActionRegistry& registry) : m_registry(registry) {}

    // Runs `fn` (taking nothing, or the tick after the click) when the command is triggered, by
    // a menu, a tool bar, a key or code, while `context` lives.
    template <Area Owner, typename Fn> bool handle(OwnedId<Owner> id, const QObject* context, Fn&& fn) const
    {
        static_assert(Owner == A, "registers a handler of a command the action table gives another area");
        return m_registry.addHandler(A, id, context, asHandler(std::forward<Fn>(fn)), ActionRegistry::Reaction::Triggered);
    }
    // Runs `fn` with the tick whenever the switch's tick changes, by a click or by code.
    template <Area Owner, typename Fn> bool handleToggled(OwnedId<Owner> id, const QObject* context, Fn&& fn) const
    {
        static_assert(Owner == A, "registers a handler of a command the action table gives another area");
        return m_registry.addHandler(A, id, context, std::function<void(bool)>(std::forward<Fn>(fn)), ActionRegistry::Reaction::Toggled);
    }
    // A switch whose tick is read where it matters, with nothing to run when it is clicked.
    template <Area Owner> bool handleAsStateRead(OwnedId<Owner> id, const QObject* context) const
    {
        static_assert(Owner == A, "registers a handler of a command the action table gives another area");
        return m_registry.addHandler(A, id, context, {}, ActionRegistry::Reaction::StateRead);
    }

    // An id that is no constant has lost its owner on the way: register by the constant.
    template <typename Fn> bool handle(ActionId, const QObject*, Fn&&) const
    {
        static_assert(sizeof(Fn) == 0, "a handler is registered by its command's constant (cmd::...), whose type names its owner");
        return false;
    }
    template <typename Fn> bool handleToggled(ActionId, const QObject*, Fn&&) const
    {
        static_assert(sizeof(Fn) == 0, "a handler is registered by its command's constant (cmd::...), whose type names its owner");
        return false;
    }

    const ActionRegistry& registry() const { return m_registry; }

private:
    template <typename Fn> static std::function<void(bool)> asHandler(Fn&& fn)
    {
        if constexpr (std::is_invocable_v<std::decay_t<Fn>&, bool>)
            return [f = std::forward<Fn>(fn)](bool checked) mutable { f(checked); };
        else
            return [f = std::forward<Fn>(fn)](bool) mutable { f(); };
    }

    const ActionRegistry& m_registry;
};
