/*
 * Hands out the first free slot and takes it back by number. An empty file name marks a free slot,
 * so take() needs a real name.
 */
#include "documents/backup/BackupSlots.h"

int BackupSlots::take(const QString& file, bool lastCopy)
{
    if (!lastCopy && isRunning(file))
        return Running;
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].file.isEmpty()) {
            m_slots[i] = {file, lastCopy};
            return i;
        }
    }
    return Full;
}

void BackupSlots::release(int slot)
{
    // Numbers outside the table, such as a Refusal, are ignored.
    if (slot >= 0 && slot < m_slots.size())
        m_slots[slot] = {};
}

int BackupSlots::busyCount() const
{
    int n = 0;
    for (const Slot& s : m_slots)
        n += s.file.isEmpty() ? 0 : 1;
    return n;
}

bool BackupSlots::isRunning(const QString& file) const
{
    for (const Slot& s : m_slots)
        if (!s.lastCopy && !s.file.isEmpty() && s.file == file)
            return true;
    return false;
}
