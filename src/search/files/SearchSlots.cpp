/*
 * Keeps the running searches in a fixed array and translates between its indexes from 0 and the
 * slot numbers from 1 that callers hold, which leaves 0 free to mean no slot.
 */
#include "search/files/SearchSlots.h"

#include "search/files/FileSearchWorker.h"

int SearchSlots::take(FileSearchWorker* worker)
{
    for (int i = 0; i < Count; ++i)
        if (!m_workers[i]) {
            m_workers[i] = worker;
            return i + 1;
        }
    return 0;
}

void SearchSlots::release(int slot)
{
    // A number out of range is ignored, such as the 0 from a full table.
    if (slot >= 1 && slot <= Count)
        m_workers[slot - 1] = nullptr;
}

FileSearchWorker* SearchSlots::at(int slot) const
{
    return slot >= 1 && slot <= Count ? m_workers[slot - 1] : nullptr;
}

bool SearchSlots::isRunning(int slot) const
{
    if (slot > 0)
        return at(slot) != nullptr;
    if (slot == 0)
        return false;
    for (FileSearchWorker* w : m_workers)
        if (w)
            return true;
    return false;
}

int SearchSlots::slotSearching(const QString& text) const
{
    for (int i = 0; i < Count; ++i)
        if (m_workers[i] && m_workers[i]->searchText() == text)
            return i + 1;
    return 0;
}
