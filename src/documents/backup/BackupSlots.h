#pragma once
// The table of running backups: at most 299 at once, one normal backup per file; a last copy
// may run beside a normal backup of the same file. Used by the window's thread only.
#include <QString>
#include <QVector>

class BackupSlots
{
public:
    static constexpr int kCount = 299;
    enum Refusal { Running = -1, Full = -2 };

    BackupSlots() : m_slots(kCount) {}
    // The slot taken, or a Refusal: a normal backup of the file runs already (a last copy is
    // never refused for that), or every slot is busy.
    int take(const QString& file, bool lastCopy);
    void release(int slot);
    int busyCount() const;
    bool isRunning(const QString& file) const; // a normal backup of the file

private:
    struct Slot
    {
        QString file; // empty: free
        bool lastCopy = false;
    };
    QVector<Slot> m_slots;
};
