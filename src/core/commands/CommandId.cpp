#include "core/commands/CommandId.h"

#include <QHash>
#include <QLatin1StringView>

#include "core/commands/CommandIds.h"

namespace {
template <typename Id, std::size_t N> QHash<QString, Id> indexOf(const Id (&ids)[N])
{
    QHash<QString, Id> index;
    index.reserve(qsizetype(N));
    for (const Id& id : ids)
        index.insert(QString::fromLatin1(id.name), id);
    return index;
}

template <typename Id> std::optional<Id> find(const QHash<QString, Id>& index, QStringView name)
{
    const auto it = index.constFind(name.toString());
    return it == index.cend() ? std::nullopt : std::optional<Id>(*it);
}
} // namespace

std::optional<ActionId> commandIdNamed(QStringView name)
{
    static const QHash<QString, ActionId> index = indexOf(cmd::allActions);
    return find(index, name);
}
