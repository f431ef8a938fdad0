#include "editor/contextmenu/UsedActionsHistory.h"

#include "editor/contextmenu/UniversalMenuModel.h"

AutoMenuOwner autoMenuOwner(const QString& name)
{
    if (name.startsWith(QLatin1String("_mihuncharauto")))
        return AutoMenuOwner::SpecialCharacters;
    if (name.startsWith(QLatin1String("_mitext1auto")))
        return AutoMenuOwner::TextReplacements;
    if (name.startsWith(QLatin1String("_mifontsizeauto")))
        return AutoMenuOwner::FontSizes;
    if (name.startsWith(QLatin1String("_miheadingauto")))
        return AutoMenuOwner::Headings;
    if (name.startsWith(QLatin1String("acttxt2")))
        return AutoMenuOwner::LineInserts;
    return AutoMenuOwner::None;
}

bool UsedActionsHistory::record(const QString& name)
{
    if (m_frozen || !m_recording)
        return false;
    const QString entry = m_overrideName.isEmpty() ? name : m_overrideName;
    if (entry.isEmpty())
        return false;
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
