#pragma once
// The main window's commands, menus and tool bars, built from the action table resource.
// Actions keep the component order of the table; captions that are numbers and hints of the
// form "e<n>" are taken from the text tables.
//
// A command becomes a QAction only when something needs one: a menu being filled or a tool bar
// holds it, it has a shortcut (it must be on the window for the key), or code asks for the
// QAction itself. Most commands are never touched in a session, and each QAction costs its
// private data, its name and its connections. Until then the registry keeps the command's
// state and handlers, and hands them over when the QAction is made; from then on the QAction
// is the state.
//
// Code names a command by its generated constant (core/commands/CommandIds.h): a misspelt id
// does not compile, and an id the built table lacks is a soft assertion, never a silent skip.
#include <QAction>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/commands/CommandId.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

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

    // Runs `fn` when the command is triggered, while `context` lives; a handler given before the
    // command is a QAction is connected when it becomes one, in the order given. False, after a
    // soft assertion, for an id the built table lacks: nothing is connected.
    template <typename Fn> bool handle(ActionId id, const QObject* context, Fn&& fn) const
    {
        const int i = indexOf(id, true);
        if (i < 0)
            return false;
        if (QAction* a = m_commands[size_t(i)].action)
            QObject::connect(a, &QAction::triggered, context, std::forward<Fn>(fn));
        else
            defer(i, context, [f = std::forward<Fn>(fn)](QAction* a, QObject* receiver) mutable {
                QObject::connect(a, &QAction::triggered, receiver, std::move(f));
            });
        return true;
    }
    // Runs `fn` on the command's QAction when it is made (now if it is one), while `context`
    // lives: for what only a QAction takes (a group, a toggle handler, a changed tip), without
    // making it before something needs it. Handlers and steps run in the order given.
    template <typename Fn> bool whenMade(ActionId id, const QObject* context, Fn&& fn) const
    {
        const int i = indexOf(id, true);
        if (i < 0)
            return false;
        if (QAction* a = m_commands[size_t(i)].action)
            fn(a);
        else
            defer(i, context, [f = std::forward<Fn>(fn)](QAction* a, QObject*) mutable { f(a); });
        return true;
    }
    // Tells `fn` of every table command that `wants` (asked of its QAction) triggered from
    // anywhere (menu, tool bar, key, code), after the command's own handlers, while `context`
    // lives. Only a command wanted costs a connection, and only once it is a QAction.
    void onTriggered(const QObject* context, std::function<bool(const QAction*)> wants, std::function<void(QAction*)> fn) const;

    // A command's state, without making its QAction. Setting it on an id the table lacks fails
    // a soft assertion; reading gives false. Nothing is told of a change made before the
    // QAction is: code that follows a command's tick connects when it is made (whenMade).
    void setEnabled(ActionId id, bool on) const;
    void setChecked(ActionId id, bool on) const;
    void setVisible(ActionId id, bool on) const;
    bool isEnabled(ActionId id) const;
    bool isChecked(ActionId id) const;
    bool isVisible(ActionId id) const;
    // The command's caption as menus show it ("&" included), and its QAction if it is one yet.
    QString text(ActionId id) const;
    QAction* made(ActionId id) const;
    // The table menu that holds the command, or null for one in no menu.
    QMenu* tableMenuOf(const QAction* action) const;
    // The names of the table menus that hold the command, the innermost first, without making
    // them: empty for one in no menu.
    QStringList menuPathOf(const QAction* action) const;
    // Whether `action` is one of the table's commands.
    bool isCommand(const QAction* action) const { return indexOfAction(action) >= 0; }
    // How many commands are QActions now.
    int madeCount() const;

    // The look-ups fail a soft assertion and give null for an id the built table lacks. A menu
    // asked for holds its table entries from then on; its submenus get theirs when they open.
    // A submenu is a QMenu only from when its parent is filled or something asks for it.
    QAction* action(ActionId id) const;
    QMenu* menu(MenuId id) const;
    // The menu as it stands, not filled: its table entries still come when it first opens, before
    // those code adds at its end now.
    QMenu* unfilledMenu(MenuId id) const;
    // The menu if it is a QMenu yet, without making it.
    QMenu* madeMenu(MenuId id) const;
    // Runs `fn` on the menu when it is made (now if it is one), while `context` lives: for code
    // that follows a menu's opening or keeps it, without making a submenu never opened.
    void whenMenuMade(MenuId id, const QObject* context, std::function<void(QMenu*)> fn) const;
    // The menu's title, kept until the menu is made if it is not yet.
    void setMenuTitle(MenuId id, const QString& title) const;
    QString menuTitle(MenuId id) const;
    // Puts every table menu's entries in place, for code that walks the menu bar as a tree.
    void fillMenus() const;
    // The commands and submenus `menu` holds, or will hold once it opens, in their order; the
    // menu itself is left as it is.
    QList<QAction*> entries(const QMenu* menu) const;
    QList<QAction*> entries(MenuId id) const { return entries(unfilledMenu(id)); }
    // Whether the menu holds the command, or will once it opens.
    bool holds(MenuId id, ActionId command) const;
    // Puts `entry` (a command or a submenu's menuAction(); null: a separator) in the menu before
    // `before` (at its end without one), or takes it out, leaving a menu not yet filled unfilled:
    // the menu ends up as if it had been filled first and edited after.
    void insertEntry(MenuId id, QAction* entry, QAction* before = nullptr) const;
    void insertEntry(MenuId id, ActionId command, QAction* before = nullptr) const; // made when placed
    void insertEntry(MenuId id, ActionId command, MenuId beforeSubmenu) const;

    void removeEntry(MenuId id, QAction* entry) const;
    // `step` adds what code makes for the menu once it holds its table entries: now when it does,
    // else when it first opens or is asked for, so that a menu never opened costs nothing.
    void whenFilled(MenuId id, std::function<void(QMenu*)> step) const;
    QToolBar* toolBar(ToolBarId id) const;
    // Every command, made now, in the table's order: for code that walks them all when the user
    // opens something.
    const QList<QAction*>& actions() const;
    // The commands that are QActions now, in the table's order.
    QList<QAction*> madeActions() const;
    const QList<QToolBar*>& toolBars() const { return m_toolBarOrder; }

    // A command whose id comes from data (commandIdNamed of a stored tool bar button, a recorded
    // step, a user's key): null for no id, or one the built table lacks, without a report.
    QAction* find(std::optional<ActionId> id) const;
    bool contains(std::optional<ActionId> id) const { return id && indexOf(*id, false) >= 0; }
    bool contains(MenuId id) const { return menuIndex(id, false) >= 0; }

    // Shortcut text of an action in the menu form ("Ctrl+Shift+1"); empty without one.
    static QString shortcutText(const QAction* action);

    // A command whose feature is not built yet: it stays disabled, whoever enables it later,
    // and its tips say that it comes in a later version. Never a command that silently does
    // nothing.
    void markComingLater(ActionId id);
    static void markComingLater(QAction* action);
    static bool isComingLater(const QAction* action);
    static QString comingLaterText();

private:
    // What waits for a command's QAction: a handler's connection or a set-up step, given the
    // QAction and the context.
    using Step = std::function<void(QAction*, QObject*)>;

    // A table command: where its line is, and its state until it is a QAction.
    struct Command
    {
        QAction* action = nullptr;
        quint32 at = 0; // its line in m_table
        quint32 length = 0;
        qint32 menu = -1; // m_menuOrder index of the table menu that holds it
        quint8 state = 0; // State bits
    };
    enum State : quint8 { Enabled = 1, Checked = 2, Checkable = 4, Visible = 8, ComingLater = 16, Heard = 32 };
    // A menu entry not placed yet: a command, code's own action, or (neither) a separator.
    struct Entry
    {
        QAction* action = nullptr;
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
        QList<std::function<void(QMenu*)>> fillSteps;
        std::vector<std::pair<QPointer<QObject>, std::function<void(QMenu*)>>> madeSteps;
    };
    struct Deferred
    {
        int command;
        QPointer<QObject> context;
        Step step;
    };
    struct Listener
    {
        QPointer<QObject> context;
        std::function<bool(const QAction*)> wants;
        std::function<void(QAction*)> fn;
    };

    void parse(QMainWindow* window, qsizetype from);
    QString captionOf(int command) const;
    int indexOf(ActionId id, bool report) const;
    int indexOfAction(const QAction* action) const;
    QByteArrayView field(int command, int n) const;
    QAction* make(int command) const;
    QAction* entryAction(const Entry& e) const;
    void defer(int command, const QObject* context, Step step) const;
    void listenTo(int command) const;
    void setState(ActionId id, State bit, bool on) const;
    bool stateOf(ActionId id, State bit) const;
    void fill(int menu) const;
    void insert(MenuId id, const Entry& entry, QAction* before, int beforeSubmenu = -1) const;
    int menuIndex(MenuId id, bool report) const;
    int menuIndex(const QMenu* menu) const;
    QMenu* makeMenu(int menu) const;
    bool isEntry(const Entry& e, const QAction* a) const;

    QMainWindow* m_window = nullptr;
    // The table as UTF-8: the shipped one where it lies in the program file, another copied.
    QByteArray m_table;
    mutable std::vector<Command> m_commands;
    std::vector<int> m_byName; // m_commands indexes sorted by name, for a binary search
    mutable std::vector<Deferred> m_deferred;
    mutable std::vector<Listener> m_listeners;
    // The receiver of the notices' connections: gone with the registry, they go too.
    std::unique_ptr<QObject> m_noticeContext;
    mutable int m_made = 0;
    mutable QList<QAction*> m_all;

    // A table menu gets its entries when it first opens (or is asked for), and a submenu is made
    // only when its parent fills: each QMenu and each entry in one costs the menu's connections
    // and item state, and most menus are never opened. Commands work before: one with a shortcut
    // is on the window for it.
    mutable std::vector<TableMenu> m_tableMenus;
    QHash<QString, int> m_menus; // m_tableMenus index by name
    mutable QHash<const QMenu*, int> m_madeMenus;
    QHash<QString, QToolBar*> m_toolBars;
    QList<QToolBar*> m_toolBarOrder;
};
