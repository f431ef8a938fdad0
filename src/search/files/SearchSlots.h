#pragma once
// The table of running searches in files: 298 slots, numbered from 1. A search takes the
// lowest free slot when it starts and gives it back when it ends; with every slot taken no
// new search starts. The main thread alone reads and writes it.
#include <QString>
#include <array>

class FileSearchWorker;

class SearchSlots
{
public:
    static constexpr int Count = 298;

    // The lowest free slot, taken by `worker`; 0 when all are taken.
    int take(FileSearchWorker* worker);
    void release(int slot);
    FileSearchWorker* at(int slot) const;
    // 0: false; above 0: that slot runs a search; below 0: any slot does.
    bool isRunning(int slot) const;
    // The slot whose search looks for exactly this text, 0 when none.
    int slotSearching(const QString& text) const;

private:
    std::array<FileSearchWorker*, Count> m_workers{};
};
