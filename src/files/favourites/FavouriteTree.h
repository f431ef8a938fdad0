#pragma once
// The tree of the favourite resources, apart from widgets: the reopen list, the favourite
// files and folders grouped by where they live (a local file by its mount point, a remote one
// by user@host), the favourite programs and the favourite web addresses. Each node has a kind
// that decides what the panel offers for it.
#include <QList>
#include <QString>
#include <QStringList>

struct FavouriteLists
{
    QStringList reopen;   // newest first
    QStringList dirFiles; // full paths, a folder with "/" at its end; remote as user@host:path
    QStringList programs;
    QStringList links;
};

class FavouriteTree
{
public:
    // The kind of a group; an entry has its group's kind, a group the negative of it.
    enum Kind { Other = 0, RemoteGroup = 3, LocalGroup = 4, Programs = 5, Links = 6, Reopen = 7 };

    struct Node
    {
        QString text;
        Kind kind = Other;
        bool remote = false; // a remote site's entry: shown by its path only
        QList<Node> children;
        // What the tree shows: a remote entry's path after its first ":".
        QString shown() const { return remote ? text.section(QLatin1Char(':'), 1) : text; }
    };

    static QString reopenCaption();   // "Újranyitás"
    static QString programsCaption(); // "Alkalmazás"
    static QString linksCaption();    // "Hivatkozás"

    // The lists the settings start with when they hold none.
    static QStringList defaultPrograms();
    static QStringList defaultLinks();

    // "Újranyitás" with the reopen list, the groups of the favourite files and folders (sorted),
    // "Alkalmazás" and "Hivatkozás" with their lists sorted.
    explicit FavouriteTree(const FavouriteLists& lists);
    const QList<Node>& nodes() const { return m_nodes; }

    // A remote entry user@host:path (not a local path).
    static bool isRemote(const QString& entry);
    // The group of a favourite file or folder: user@host for a remote one, else the mount point
    // the path lies on ("/" when it names none).
    static QString groupOf(const QString& entry);
    static bool isFolder(const QString& entry) { return entry.endsWith(QLatin1Char('/')); }

    // The kind of the node at `index` of `group` (index -1: the group itself, negative).
    int kindAt(int group, int index) const;

private:
    QList<Node> m_nodes;
};
