#pragma once
// One running program per program folder, whatever display or session it shows on: a lock on
// a file in the folder, held for the process's life. The system lets go of it when the process
// ends, however it ends, so the lock of a program that died is free for the next start without
// a guess about stale files. The holder writes who it is into the file, for the message of a
// start that finds the folder taken.
#include <QString>
#include <QtGlobal>

class FolderLock
{
public:
    enum class State {
        Held,        // ours until the process ends or release()
        Taken,       // another running program holds it
        Unavailable, // no lock file could be had (the folder takes none): nothing to hold
    };

    // A program that is ending may still hold the lock for a moment: a start waits up to
    // `waitMs` for it.
    FolderLock(const QString& folder, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Who holds a taken folder, as its holder wrote it; empty parts when it wrote nothing readable.
    struct Holder
    {
        QString computer;
        QString display; // as SingleInstance::currentDisplay() names it
        qint64 process = 0;
    };

    State state() const { return m_state; }
    Holder holder() const { return m_holder; }
    // Lets go before the process ends (a program it starts may take the folder then).
    void release();

    // The lock file's name in the folder.
    static QString fileName();

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    Holder m_holder;
};
