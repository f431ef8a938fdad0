#include "core/commands/CommandId.h"

#include <QLatin1StringView>
#include <algorithm>
#include <iterator>
#include <cstring>
#include <vector>

#include "core/commands/CommandIds.h"

namespace {
// The ids sorted by name, for a binary search: a few kilobytes of pointers, where a hash of the
// names as strings would hold tens.
template <typename Id, std::size_t N> std::vector<Id> sortedByName(const Id (&ids)[N])
{
    std::vector<Id> sorted(std::begin(ids), std::end(ids));
    std::sort(sorted.begin(), sorted.end(), [](const Id& a, const Id& b) { return std::strcmp(a.name, b.name) < 0; });
    return sorted;
}

// Names are ASCII, so comparing them as Latin-1 against UTF-16 keeps the byte order.
template <typename Id> std::optional<Id> find(const std::vector<Id>& sorted, QStringView name)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), name, [](const Id& id, QStringView n) {
        return QtPrivate::compareStrings(QLatin1StringView(id.name), n, Qt::CaseSensitive) < 0;
    });
    if (it == sorted.end() || QtPrivate::compareStrings(QLatin1StringView(it->name), name, Qt::CaseSensitive) != 0)
        return std::nullopt;
    return *it;
}
} // namespace

namespace {
constexpr const char* kAreaNames[] = {"app", "editor", "documents", "html", "files", "search", "textops", "preview", "tools"};
} // namespace

const char* areaName(Area area)
{
    return kAreaNames[int(area)];
}

std::optional<Area> areaNamed(QByteArrayView name)
{
    for (int i = 0; i < int(std::size(kAreaNames)); ++i)
        if (name == kAreaNames[i])
            return Area(i);
    return std::nullopt;
}

std::optional<ActionId> commandIdNamed(QStringView name)
{
    static const std::vector<ActionId> sorted = sortedByName(cmd::allActions);
    return find(sorted, name);
}
