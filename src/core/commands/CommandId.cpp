#include "core/commands/CommandId.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>
#include <cstring>

#include "core/commands/CommandIds.h"

std::optional<ActionId> commandIdNamed(QStringView name)
{
    // The generated names, sorted once: looked up in place, with no string made for each.
    static const auto sorted = [] {
        std::array<ActionId, std::size(cmd::allActions)> ids;
        std::copy(std::begin(cmd::allActions), std::end(cmd::allActions), ids.begin());
        std::sort(ids.begin(), ids.end(), [](ActionId a, ActionId b) { return std::strcmp(a.name, b.name) < 0; });
        return ids;
    }();
    const auto it = std::lower_bound(sorted.cbegin(), sorted.cend(), name,
                                     [](ActionId id, QStringView n) { return QStringView(n).compare(QLatin1StringView(id.name)) > 0; });
    if (it == sorted.cend() || name.compare(QLatin1StringView(it->name)) != 0)
        return std::nullopt;
    return *it;
}
