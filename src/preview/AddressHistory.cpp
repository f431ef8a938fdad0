/*
 * Keeps a trimmed list without duplicates and announces each change; an address already listed
 * keeps its old place.
 */
#include "preview/AddressHistory.h"

void AddressHistory::add(const QString& address)
{
    const QString a = address.trimmed();
    if (a.isEmpty() || m_addresses.contains(a))
        return;
    m_addresses.prepend(a);
    emit changed(m_addresses);
}

void AddressHistory::replace(const QStringList& addresses)
{
    // Of equal addresses the first stays.
    QStringList clean;
    for (const QString& a : addresses) {
        const QString t = a.trimmed();
        if (!t.isEmpty() && !clean.contains(t))
            clean << t;
    }
    m_addresses = clean;
    emit changed(m_addresses);
}
