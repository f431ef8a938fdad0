/*
 * Keeps the order and length of the reopen list. A name is taken out wherever it stands before it
 * goes to the front, so adding it again moves it instead of doubling it, and the oldest entries
 * drop off the end.
 */
#include "documents/reopen/ReopenList.h"

#include <QFileInfo>

void ReopenList::remove(const QString& name, int capacity)
{
    m_entries.removeAll(name);
    if (capacity > 0)
        while (m_entries.size() > capacity)
            m_entries.removeLast();
}

void ReopenList::putFirst(const QString& name, int limit)
{
    if (!name.isEmpty()) {
        m_entries.removeAll(name);
        m_entries.prepend(name);
    }
    trim(limit);
}

void ReopenList::trim(int limit)
{
    if (limit > 0)
        while (m_entries.size() > limit)
            m_entries.removeLast();
}

int ReopenList::imageFor(const QString& entry, bool missing)
{
    if (missing)
        return 96;
    // Upper case makes the comparison ignore letter case, and only the part after the last dot
    // counts: "a.min.Css" gives "CSS".
    const QString ext = QFileInfo(entry).suffix().toUpper();
    if (ext == QLatin1String("HTML") || ext == QLatin1String("HTM"))
        return 102;
    if (ext == QLatin1String("JSS"))
        return 91;
    if (ext == QLatin1String("CSS"))
        return 92;
    if (ext == QLatin1String("XML"))
        return 93;
    if (ext == QLatin1String("PHP") || ext == QLatin1String("PHP3") || ext == QLatin1String("PHTML") || ext == QLatin1String("INC"))
        return 77;
    return 48;
}

bool ReopenList::isMissingLocal(const QString& entry)
{
    // A remote reference "user@host:path" is never local.
    const qsizetype at = entry.indexOf(QLatin1Char('@')), colon = entry.indexOf(QLatin1Char(':'));
    // "user@host:dir/a" is remote because the ":" follows the "@"; "/dir/a@b:c" starts with "/"
    // and is still checked on disk.
    if (at >= 0 && colon > at && !entry.startsWith(QLatin1Char('/')))
        return false;
    return entry.contains(QLatin1Char('/')) && !entry.contains(QLatin1String(":/")) && !QFileInfo::exists(entry);
}
