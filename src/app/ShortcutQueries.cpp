#include "app/ShortcutQueries.h"

#include <QAction>
#include <QDockWidget>

#include <QWidget>

#include "app/frame/ShortcutResolver.h"
#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "documents/view/DocumentTabs.h"
#include "tools/userprograms/UserCommandTable.h"

namespace {
// The main window's commands as the shortcut resolver sees them.
class MainWindowHolders final : public IShortcutHolders
{
public:
    explicit MainWindowHolders(ShortcutQueries& queries, QWidget& window, ActionRegistry& actions, const UserCommandTable& userCommands)
        : m_queries(queries), m_window(window), m_actions(actions), m_userCommands(userCommands)
    {}
    QList<Action> actions() const override
    {
        // Only a command with a shortcut is listed or holds a key, and each of those is a QAction.
        QList<Action> out;
        for (QAction* a : m_actions.madeActions())
            if (!a->shortcut().isEmpty())
                out.append({a->objectName(), a->text(), a->toolTip(), ActionRegistry::shortcutText(a)});
        return out;
    }
    // Asked without making every command a QAction: the stored keys are read at each start.
    bool hasAction(const QString& name) const override { return m_actions.contains(commandIdNamed(name)); }
    void setActionShortcut(const QString& name, const QString& shortcut) override
    {
        // A command with a key is a QAction on the window, for the key.
        if (const std::optional<ActionId> id = commandIdNamed(name); m_actions.contains(id)) {
            m_actions.actionToPlace(*id)->setShortcut(QKeySequence::fromString(shortcut, QKeySequence::PortableText));
            m_queries.releaseCommandKeys();
        }
    }
    // The keys of the user's own commands made at run time: text-operation sets, line inserts
    // and replacement pairs put their actions on the window, outside the command table.
    QList<Action> userGroupActions() const override
    {
        QList<Action> out;
        for (QAction* a : m_window.actions())
            if (!a->shortcut().isEmpty() && !m_actions.isCommand(a))
                out.append({a->objectName(), a->text(), a->toolTip(), ActionRegistry::shortcutText(a)});
        return out;
    }
    // The user commands with their hot keys.
    QList<UserCommand> userCommands() const override
    {
        QList<UserCommand> out;
        const UserCommandTable& table = m_userCommands;
        for (int i = 0; i < table.rowCount(); ++i)
            if (const QStringList row = table.row(i); !row.value(4).isEmpty())
                out.append({row.value(0), row.value(4)});
        return out;
    }
    QString userPanelCaption() const override
    {
        auto* dock = m_window.findChild<QDockWidget*>(QStringLiteral("tool_useractions"));
        return dock ? dock->windowTitle() : QString();
    }
    QString videoHotKey() const override
    {
        const QString s = nrv::settings().text(Setting::CaptureVideoHotKey);
        return s.isEmpty() ? QStringLiteral("Ctrl+Shift+1") : s;
    }
    QString videoCaption() const override
    {
        return m_actions.contains(cmd::mi_videocreate) ? m_actions.text(cmd::mi_videocreate) : QString();
    }

private:
    ShortcutQueries& m_queries;
    QWidget& m_window;
    ActionRegistry& m_actions;
    const UserCommandTable& m_userCommands;
};
} // namespace

void ShortcutQueries::applyStored(const QStringList& lines)
{
    MainWindowHolders holders(*this, m_window, m_actions, m_userCommands);
    ShortcutResolver(holders).applyStored(lines);
}

QString ShortcutQueries::queryShortcuts(const QString& shortcut, bool withCaptions, const QString& actionName, const QString& newShortcut)
{
    MainWindowHolders holders(*this, m_window, m_actions, m_userCommands);
    return ShortcutResolver(holders).queryShortcuts(shortcut, withCaptions, actionName, newShortcut);
}

QList<QKeySequence> ShortcutQueries::commandKeys() const
{
    // A table command with a shortcut is on the window for it: the window's actions hold them all.
    QList<QKeySequence> keys;
    const QList<QAction*> commands = m_window.actions();
    for (const QAction* a : commands)
        for (const QKeySequence& k : a->shortcuts())
            if (!k.isEmpty() && !keys.contains(k))
                keys << k;
    return keys;
}

void ShortcutQueries::releaseCommandKeys()
{
    const QList<QKeySequence> keys = commandKeys();
    for (int i = 0; i < m_tabs.count(); ++i)
        if (DocEditor* e = m_tabs.editor(i))
            e->releaseKeys(keys);
}
