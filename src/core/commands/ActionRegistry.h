#pragma once
// The main window's commands, menus and tool bars, built from the action table resource.
// Actions keep the component order of the table; captions that are numbers and hints of the
// form "e<n>" are taken from the text tables.
#include <QHash>
#include <QList>
#include <QString>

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

    QAction* action(const QString& name) const { return m_actions.value(name); }
    const QList<QAction*>& actions() const { return m_order; }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    QToolBar* toolBar(const QString& name) const { return m_toolBars.value(name); }
    const QList<QToolBar*>& toolBars() const { return m_toolBarOrder; }

    // Shortcut text of an action in the menu form ("Ctrl+Shift+1"); empty without one.
    static QString shortcutText(const QAction* action);

    // A command whose feature is not built yet: it stays disabled, whoever enables it later,
    // and its tips say that it comes in a later version. Never a command that silently does
    // nothing. Unknown names are ignored.
    void markComingLater(const QString& name);
    static void markComingLater(QAction* action);
    static bool isComingLater(const QAction* action);
    static QString comingLaterText();

private:
    QAction* makeAction(QMainWindow* window, const QStringList& fields);

    QHash<QString, QAction*> m_actions;
    QList<QAction*> m_order;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QToolBar*> m_toolBars;
    QList<QToolBar*> m_toolBarOrder;
};
