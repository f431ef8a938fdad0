/*
 * Keeps a list of names without duplicates, newest first, and turns it into menu items on demand.
 * Only names are stored: the resolver is asked what they stand for each time the items are built,
 * so an entry that resolves to nothing now stays listed and can show again later. Separately, a
 * fixed prefix table reads owner and number out of a run-time item's name.
 */
#include "editor/contextmenu/UsedActionsHistory.h"

#include "editor/contextmenu/UniversalMenuModel.h"

namespace {
struct AutoMenuPrefix
{
    const char* prefix;
    AutoMenuOwner owner;
};
// The first match wins, so no prefix may begin another; as none does, the order of the rows is
// free.
constexpr AutoMenuPrefix kAutoMenuPrefixes[] = {
    {"_mihuncharauto", AutoMenuOwner::SpecialCharacters},
    {"_mitext1auto", AutoMenuOwner::TextReplacements},
    {"_mifontsizeauto", AutoMenuOwner::FontSizes},
    {"_miheadingauto", AutoMenuOwner::Headings},
    {"acttxt2", AutoMenuOwner::LineInserts},
};

const AutoMenuPrefix* autoMenuPrefix(const QString& name)
{
    for (const AutoMenuPrefix& p : kAutoMenuPrefixes)
        if (name.startsWith(QLatin1String(p.prefix)))
            return &p;
    return nullptr;
}
} // namespace

AutoMenuOwner autoMenuOwner(const QString& name)
{
    const AutoMenuPrefix* p = autoMenuPrefix(name);
    return p ? p->owner : AutoMenuOwner::None;
}

int autoMenuNumber(const QString& name)
{
    const AutoMenuPrefix* p = autoMenuPrefix(name);
    if (!p)
        return -1;
    bool ok = false;
    // In "acttxt27" the 2 belongs to the prefix and the number is 7; a bare "acttxt2" leaves an
    // empty rest, which does not convert and gives -1.
    const int number = name.mid(int(qstrlen(p->prefix))).toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

bool UsedActionsHistory::record(const QString& name)
{
    if (m_frozen || !m_recording)
        return false;
    const QString entry = m_overrideName.isEmpty() ? name : m_overrideName;
    if (entry.isEmpty())
        return false;
    // Taking the old copy out first keeps each name once: a repeated command moves to the front
    // and pushes no other out.
    m_entries.removeAll(entry);
    m_entries.prepend(entry);
    while (m_entries.size() > Capacity)
        m_entries.removeLast();
    return true;
}

QVector<UsedActionsHistory::MenuEntry> UsedActionsHistory::menuEntries(const Resolver& resolver) const
{
    QVector<MenuEntry> items;
    const QString operationsMark = QStringLiteral(" (") + resolver.userOperationsCaption() + QLatin1Char(')');
    const QString groupsMark = QStringLiteral(" (") + resolver.operationGroupsCaption() + QLatin1Char(')');
    for (int i = 0; i < m_entries.size(); ++i) {
        const QString& entry = m_entries[i];
        // The position counts entries, resolved or not, as the menu's shortcuts follow the list.
        const auto caption = [position = i + 1](const QString& text) { return UniversalMenuModel::numbered(position, text); };
        // An empty caption would make the mark " ()", hence the second test. An entry with the
        // mark ends in this branch even when its title is unknown, and is not tried as a command.
        if (const int at = entry.indexOf(operationsMark); at >= 0 && !resolver.userOperationsCaption().isEmpty()) {
            const QString title = entry.left(at);
            if (resolver.userOperationTitles().contains(title))
                items.push_back({caption(title + operationsMark), title, 1});
            continue;
        }
        if (const int at = entry.indexOf(groupsMark); at >= 0 && !resolver.operationGroupsCaption().isEmpty()) {
            const QString group = entry.left(at);
            if (resolver.operationGroups().contains(group))
                items.push_back({caption(entry), group, 2});
            continue;
        }
        if (const auto found = resolver.commandCaption(entry))
            items.push_back({caption(*found), entry, 0});
    }
    return items;
}
