#pragma once
// Who holds a keyboard shortcut, may a command take one, and the list of commands with
// shortcuts. Shortcuts are compared as their menu texts ("Ctrl+Shift+1"), exactly.
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

// What the resolver looks at; the main window answers it from its actions, tests from a table.
class IShortcutHolders
{
public:
    virtual ~IShortcutHolders() = default;
    struct Action
    {
        QString name, caption, hint, shortcut;
    };
    struct UserCommand
    {
        QString name, shortcut;
    };
    // Main-window actions in component order; those without a shortcut may be left out.
    virtual QList<Action> actions() const = 0;
    virtual void setActionShortcut(const QString& name, const QString& shortcut) = 0;
    // Whether a main-window action has that name.
    virtual bool hasAction(const QString& name) const
    {
        const QList<Action> all = actions();
        return std::any_of(all.cbegin(), all.cend(), [&name](const Action& a) { return a.name == name; });
    }
    // Actions of the user's text-operation sets.
    virtual QList<Action> userGroupActions() const = 0;
    virtual QList<UserCommand> userCommands() const = 0;
    virtual QString userPanelCaption() const = 0;
    // The screen-video hot key and the caption of the command that owns it.
    virtual QString videoHotKey() const = 0;
    virtual QString videoCaption() const = 0;
};

class ShortcutResolver
{
public:
    explicit ShortcutResolver(IShortcutHolders& holders) : m_holders(holders) {}

    // Three forms, chosen by what is given (see the main window's queryShortcuts):
    // shortcut + actionName + newShortcut: check and assign -> holder text, "1" or "0";
    // shortcut only: holder text or empty; nothing: the listing, lines joined by CR LF.
    QString queryShortcuts(const QString& shortcut, bool withCaptions, const QString& actionName, const QString& newShortcut);

    // Listed commands: a "_" in the name and a shortcut.
    static bool isListed(const IShortcutHolders::Action& a);

    // The stored "name|shortcut" lines: each command of that name takes its shortcut; unknown
    // names and lines without "|" are skipped.
    void applyStored(const QStringList& lines);

private:
    QString checkAndAssign(const QString& shortcut, const QString& actionName, const QString& newShortcut);
    QString holderOf(const QString& shortcut) const;
    QString listing(bool withCaptions) const;

    IShortcutHolders& m_holders;
};
