/*
 * Keeps tabs in recent-use order as text entries. refresh() builds an entry from caption and hint,
 * takes out its older copy and then, by mode, puts it first or prunes the entries whose file has
 * no tab. Taking the copy out before the prepend keeps an entry from standing twice.
 */
#include "documents/view/TabList.h"

QString TabList::cleanCaption(const QString& caption, bool numbered)
{
    QString c = caption;
    if (numbered) {
        const qsizetype bar = c.indexOf(QLatin1Char('|'));
        if (bar >= 0)
            c.truncate(bar);
    }
    // "|| a.txt || *" loses both "|| " first, leaving "a.txt *", and ends as "a.txt".
    c.remove(QLatin1String("|| ")).remove(QLatin1String(" ||")).remove(QLatin1Char('|')).remove(QLatin1String(" *"));
    return c;
}

QString TabList::entryFor(const QString& caption, const QString& hint, int number)
{
    const QString c = cleanCaption(caption, number != -1);
    return number == -1 ? c + QLatin1Char('|') + hint : c;
}

QString TabList::fileOf(const QString& entry)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {};
    const QString rest = entry.mid(bar + 1);
    return rest.contains(QLatin1Char('|')) ? QString() : rest;
}

bool TabList::refresh(const QString& caption, const QString& hint, int mode, int number,
                      const std::function<bool(const QString& file)>& hasTab)
{
    if (caption.isEmpty())
        return m_entries.size() > 1;
    const QString entry = entryFor(caption, hint, number);
    // A pending entry that is not listed yet stays pending for a later refresh.
    if (!m_pending.isEmpty() && m_entries.contains(m_pending)) {
        m_entries.removeAll(m_pending);
        m_pending.clear();
    }
    m_entries.removeAll(entry);
    if (mode == 0) {
        m_entries.prepend(entry);
    } else if (mode == 1) {
        // The index moves on only past a kept entry, since removeAt shifts the next one into its
        // place.
        for (qsizetype i = 0; i < m_entries.size();) {
            const QString file = fileOf(m_entries[i]);
            if (!file.isEmpty() && hasTab && !hasTab(file))
                m_entries.removeAt(i);
            else
                ++i;
        }
    }
    return m_entries.size() > 1;
}
