/*
 * Keeps the user commands in memory as rows found by name, with store() as the one place that adds
 * or replaces them and keeps names unique and not empty.
 */
#include "tools/userprograms/UserCommandTable.h"

#include "core/TextTables.h"
#include "utils/TextPlaces.h"

int UserCommandTable::find(const QString& name) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].value(Name) == name)
            return i;
    return -1;
}

QStringList UserCommandTable::names() const
{
    QStringList out;
    for (const QStringList& r : m_rows)
        if (!r.value(Name).isEmpty())
            out << r.value(Name);
    return out;
}

QString UserCommandTable::store(const QStringList& fields, int mode, const QString& oldName)
{
    // Cut or padded to ColumnCount fields, so that readers may index any column directly.
    QStringList row = fields.mid(0, ColumnCount);
    while (row.size() < ColumnCount)
        row << QString();
    const QString name = row[Name];
    // Renaming "a" to "b" gives the row of "a" as own; it is refused if another row already holds
    // "b". When the old name is not found, the row is appended.
    const int own = mode == 2 ? find(oldName.isEmpty() ? name : oldName) : -1;
    const int holder = find(name);
    if (name.isEmpty() || (holder >= 0 && holder != own))
        return fillPlaces(nrv::texts().message(173), QStringLiteral("\n"));
    if (own >= 0)
        m_rows[own] = row;
    else
        m_rows.append(row);
    return QString();
}

bool UserCommandTable::remove(const QString& name)
{
    const int i = find(name);
    if (i < 0)
        return false;
    m_rows.removeAt(i);
    return true;
}
