/*
 * Arranges flat lists of favourites into a two-level tree: the reopen list first, then files
 * grouped by remote host or local mount point, then programs and links. The constructor builds all
 * nodes in that order, using isRemote and groupOf to place the files. Afterwards kindAt tells a
 * caller what a given row stands for.
 */
#include "files/favourites/FavouriteTree.h"

#include <QStorageInfo>
#include <algorithm>

#include "core/Services.h"
#include "core/TextTables.h"

QString FavouriteTree::reopenCaption()
{
    return nrv::texts().word(34);
}

QString FavouriteTree::programsCaption()
{
    return nrv::texts().word(155);
}

QString FavouriteTree::linksCaption()
{
    return nrv::texts().word(33);
}

QStringList FavouriteTree::defaultPrograms()
{
    return {QStringLiteral("/usr/bin/x-terminal-emulator"), QStringLiteral("/usr/bin/xdg-open")};
}

QStringList FavouriteTree::defaultLinks()
{
    return {QStringLiteral("https://validator.w3.org/"), QStringLiteral("https://jigsaw.w3.org/css-validator/"),
            QStringLiteral("https://developer.mozilla.org/"), QStringLiteral("https://caniuse.com/")};
}

// "anna@host:/srv/a" is remote. A leading slash settles it as local, even if "@" and ":" follow,
// and a colon before the "@" does not count.
bool FavouriteTree::isRemote(const QString& entry)
{
    if (entry.startsWith(QLatin1Char('/')))
        return false;
    const qsizetype at = entry.indexOf(QLatin1Char('@'));
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return at > 0 && colon > at;
}

QString FavouriteTree::groupOf(const QString& entry)
{
    // "anna@host:/srv/a" groups under "anna@host", so different folders on one host share a group.
    if (isRemote(entry))
        return entry.left(entry.indexOf(QLatin1Char(':')));
    // A missing file still groups by the nearest folder that exists.
    QString path = entry;
    QStorageInfo storage;
    while (!path.isEmpty()) {
        storage.setPath(path);
        if (storage.isValid())
            return storage.rootPath();
        // With a trailing slash the search starts one character earlier, so each round really
        // shortens the path: "/mnt/x/" becomes "/mnt". Otherwise the same slash would be found
        // first.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), path.endsWith(QLatin1Char('/')) ? -2 : -1);
        if (slash <= 0)
            break;
        path = path.left(slash);
    }
    return QStringLiteral("/");
}

FavouriteTree::FavouriteTree(const FavouriteLists& lists)
{
    // The reopen entries keep their given order and any duplicates, unlike the other lists, which
    // are sorted.
    Node reopen{reopenCaption(), Reopen, false, {}};
    for (const QString& e : lists.reopen)
        if (!e.isEmpty())
            reopen.children.append({e, Reopen, isRemote(e), {}});
    m_nodes.append(reopen);

    QStringList files = lists.dirFiles;
    // Sorting first orders the entries within each group, and the groups by their first entry.
    files.sort();
    files.removeDuplicates();
    for (const QString& e : std::as_const(files)) {
        if (e.isEmpty())
            continue;
        const bool remote = isRemote(e);
        const QString group = groupOf(e);
        auto it = std::find_if(m_nodes.begin(), m_nodes.end(), [&](const Node& n) { return n.text == group; });
        if (it == m_nodes.end()) {
            m_nodes.append({group, remote ? RemoteGroup : LocalGroup, false, {}});
            // Appending may move the nodes in memory, so the iterator is taken anew.
            it = std::prev(m_nodes.end());
        }
        it->children.append({e, it->kind, remote, {}});
    }

    const auto listed = [](const QString& caption, Kind kind, QStringList entries) {
        Node n{caption, kind, false, {}};
        entries.sort();
        entries.removeDuplicates();
        for (const QString& e : std::as_const(entries))
            if (!e.isEmpty())
                n.children.append({e, kind, false, {}});
        return n;
    };
    // Both nodes are added even when their lists are empty, and they always come last.
    m_nodes.append(listed(programsCaption(), Programs, lists.programs));
    m_nodes.append(listed(linksCaption(), Links, lists.links));
}

int FavouriteTree::kindAt(int group, int index) const
{
    if (group < 0 || group >= m_nodes.size())
        return Other;
    const Node& g = m_nodes.at(group);
    // A negative index means the group row itself, answered with the negated kind; an entry gets
    // the plain kind. Positions outside the tree give Other.
    if (index < 0)
        return -int(g.kind);
    return index < g.children.size() ? int(g.kind) : int(Other);
}
