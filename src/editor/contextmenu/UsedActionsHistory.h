#pragma once
// The used-actions history: the names of recently run editing commands, newest first, so that
// Ctrl+Enter offers them again and Ctrl+Shift+Enter repeats the newest. Kept for the run only.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

// Run-time menu items are found again by the prefix of their name, which says whose items they
// are, and the number after it, which says which of them.
enum class AutoMenuOwner { None, SpecialCharacters, TextReplacements, FontSizes, Headings, LineInserts };
AutoMenuOwner autoMenuOwner(const QString& name);
// The number after the owner's prefix; -1 for a name of no owner or without a number.
int autoMenuNumber(const QString& name);

class UsedActionsHistory
{
public:
    static constexpr int Capacity = 30;

    // What a history item resolves to. Tag 1: a user operation, 2: an operation group, 0: a command.
    struct MenuEntry
    {
        QString caption;
        QString hint;
        int tag = 0;
    };
    // What the history menu needs to know of the program.
    class Resolver
    {
    public:
        virtual ~Resolver() = default;
        virtual QString userOperationsCaption() const = 0;  // tab of the recorded operations
        virtual QString operationGroupsCaption() const = 0; // tab of the operation groups
        virtual QStringList userOperationTitles() const = 0;
        virtual QStringList operationGroups() const = 0;
        // The caption of the command or run-time item of that name; nullopt when there is none now.
        virtual std::optional<QString> commandCaption(const QString& name) const = 0;
    };

    // Records a command under its name (or the override name when one is set). Nothing while
    // frozen or while recording is switched off. True when the list changed or moved.
    bool record(const QString& name);
    const QStringList& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

    // The freeze box of the edit-help page: nothing changes the list while it is checked.
    void setFrozen(bool on) { m_frozen = on; }
    bool frozen() const { return m_frozen; }
    // Off while a text-operation set runs its steps.
    void setRecording(bool on) { m_recording = on; }
    bool recording() const { return m_recording; }
    // The operation runners record themselves under this name.
    void setOverrideName(const QString& name) { m_overrideName = name; }
    QString overrideName() const { return m_overrideName; }

    // Set when an entry was recalled; the next template insertion reads and clears it.
    void setRecall(bool on) { m_recall = on; }
    bool takeRecall() { return std::exchange(m_recall, false); }
    bool recall() const { return m_recall; }
    // On while a recalled command runs.
    void setRunning(bool on) { m_running = on; }
    bool running() const { return m_running; }

    // The history menu's items, entries that resolve to nothing left out.
    QVector<MenuEntry> menuEntries(const Resolver& resolver) const;
    // Whether the newest item runs at once rather than the menu showing.
    static bool runsAtOnce(int resolvedItems, int entryCount, bool lastEventCommand)
    {
        return resolvedItems >= 1 && (entryCount == 1 || lastEventCommand);
    }

private:
    QStringList m_entries;
    QString m_overrideName;
    bool m_frozen = false;
    bool m_recording = true;
    bool m_recall = false;
    bool m_running = false;
};
