#pragma once
// Who holds a shortcut: the main window's commands, the user commands and the fixed keys.
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

class ActionRegistry;
class DocumentTabs;
class QWidget;
class UserCommandTable;

class ShortcutQueries
{
public:
    // `window` carries the actions of the user's own commands and the user commands' panel;
    // the editors of `tabs` give up the commands' keys.
    ShortcutQueries(QWidget& window, ActionRegistry& actions, const UserCommandTable& userCommands, DocumentTabs& tabs)
        : m_window(window), m_actions(actions), m_userCommands(userCommands), m_tabs(tabs)
    {}

    QString queryShortcuts(const QString& shortcut, bool withCaptions, const QString& actionName, const QString& newShortcut);
    // The stored "name|shortcut" lines of section "Action Shortcuts".
    void applyStored(const QStringList& lines);
    // Every key a command of the window holds: the documents' editors give them up, so that the
    // key runs the command the menu shows, not the editor component's own binding.
    QList<QKeySequence> commandKeys() const;
    void releaseCommandKeys();

private:
    QWidget& m_window;
    ActionRegistry& m_actions;
    const UserCommandTable& m_userCommands;
    DocumentTabs& m_tabs;
};
