#pragma once
// The main window's commands, menus and tool bars, built from the action table resource.
// Actions keep the component order of the table; captions that are numbers and hints of the
// form "e<n>" are taken from the text tables.
//
// Code names a command by its generated constant (core/commands/CommandIds.h): a misspelt id
// does not compile, and an id the built table lacks is a soft assertion, never a silent skip.
#include <QAction>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "core/commands/CommandId.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

class ActionRegistry
{
public:
    // Builds everything on `window` from the table text (see actions.tsv for the format).
    void build(QMainWindow* window, const QString& table);
    static QString defaultTable(); // the table shipped with the program

    // Connects `fn` to the command's trigger, in `context`. An unknown id fails a soft
    // assertion and connects nothing.
    template <typename Fn> QMetaObject::Connection handle(ActionId id, const QObject* context, Fn&& fn) const
    {
        QAction* a = action(id);
        if (!a)
            return {};
        return QObject::connect(a, &QAction::triggered, context, std::forward<Fn>(fn));
    }

    // The look-ups fail a soft assertion and give null for an id the built table lacks. A menu
    // asked for holds its table entries from then on; its submenus get theirs when they open.
    QAction* action(ActionId id) const;
    QMenu* menu(MenuId id) const;
    // The menu as it stands, not filled: its table entries still come when it first opens, before
    // those code adds at its end now.
    QMenu* unfilledMenu(MenuId id) const;
    // Puts every table menu's entries in place, for code that walks the menu bar as a tree.
    void fillMenus() const;
    // The commands and submenus `menu` holds, or will hold once it opens, in their order; the
    // menu itself is left as it is.
    QList<QAction*> entries(const QMenu* menu) const;
    QList<QAction*> entries(MenuId id) const { return entries(unfilledMenu(id)); }
    // Puts `entry` (a command or a submenu's menuAction(); null: a separator) in the menu before
    // `before` (at its end without one), or takes it out, leaving a menu not yet filled unfilled:
    // the menu ends up as if it had been filled first and edited after.
    void insertEntry(MenuId id, QAction* entry, QAction* before = nullptr) const;
    void removeEntry(MenuId id, QAction* entry) const;
    // `step` adds what code makes for the menu once it holds its table entries: now when it does,
    // else when it first opens or is asked for, so that a menu never opened costs nothing.
    void whenFilled(MenuId id, std::function<void(QMenu*)> step) const;
    QToolBar* toolBar(ToolBarId id) const;
    const QList<QAction*>& actions() const { return m_order; }
    const QList<QToolBar*>& toolBars() const { return m_toolBarOrder; }

    // A command whose id comes from data (commandIdNamed of a stored tool bar button, a recorded
    // step, a user's key): null for no id, or one the built table lacks, without a report.
    QAction* find(std::optional<ActionId> id) const { return id ? m_actions.value(QString::fromLatin1(id->name)) : nullptr; }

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
    QAction* makeAction(QMainWindow* window, const QStringList& fields);
    void fill(QMenu* menu) const;

    // A table menu gets its entries when it first opens (or is asked for): each entry in a menu
    // costs the menu's connections and item state, and most menus are never opened. Null stands
    // for a separator. Commands work before: one with a shortcut is on the window for it.
    mutable QHash<const QMenu*, QList<QAction*>> m_pendingItems;
    mutable QHash<const QMenu*, QList<std::function<void(QMenu*)>>> m_fillSteps;

    QHash<QString, QAction*> m_actions;
    QList<QAction*> m_order;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QToolBar*> m_toolBars;
    QList<QToolBar*> m_toolBarOrder;
};
