#pragma once
// The reopen list: newest first, each file once, cut to a capacity.
#include <QString>
#include <QStringList>

class ReopenList
{
public:
    void setEntries(const QStringList& e) { m_entries = e; }
    QStringList entries() const { return m_entries; }
    // UjraNyitAdd: removes the name, trims to `capacity` (FileCount; 0 or less: no limit).
    void remove(const QString& name, int capacity);
    // UjranyitFrissit with a name: the name goes to the top; then the list is cut to `limit`
    // (setting 50; 0 or less: no limit).
    void putFirst(const QString& name, int limit);
    void trim(int limit);
    bool contains(const QString& name) const { return m_entries.contains(name); }
    // The menu image of an entry by its extension (96 for a missing local file).
    static int imageFor(const QString& entry, bool missing);
    // A local entry (not user@host:path) whose file is gone.
    static bool isMissingLocal(const QString& entry);

private:
    QStringList m_entries;
};
