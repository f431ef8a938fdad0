#pragma once
// The one difference engine of the program: aligns two sequences (the characters of two
// lines, or the checksums of two texts' lines) and lists, for every aligned position, whether
// the element is unchanged, added, deleted or modified. Myers' O(ND) algorithm with the
// linear-space bisection at a middle snake; the common start and end are trimmed first.
//
// One engine serves one run at a time; a run may take place on a worker thread, and cancel()
// may be called from any thread. The records stay valid until the next run, clear() or
// destruction.
#include <QString>
#include <QStringView>
#include <atomic>
#include <cstdint>
#include <vector>

enum class DiffKind : std::uint8_t {
    Unchanged = 0,
    Added = 1,    // present only in sequence 2
    Deleted = 2,  // present only in sequence 1
    Modified = 3, // an element of sequence 1 replaced by one of sequence 2
};

struct DiffChange
{
    DiffKind kind = DiffKind::Unchanged;
    // 0-based positions. An added record's index1 is the last element of sequence 1 before
    // it (-1 at the start); a deleted record's index2 likewise for sequence 2.
    std::int32_t index1 = -1;
    std::int32_t index2 = -1;
    // The elements (a character's code unit, or a checksum); 0 on the side that lacks one.
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;

    bool operator==(const DiffChange&) const = default;
};

class DiffEngine
{
public:
    // The longest sequence the engine takes, and the bound of its diagonal arrays.
    static constexpr int MaxLength = 0xFFFFFF;

    DiffEngine() = default;
    DiffEngine(const DiffEngine&) = delete;
    DiffEngine& operator=(const DiffEngine&) = delete;

    // Compare two sequences exactly (no case folding, no normalisation). True when the run
    // completed; false when a run is in progress already (nothing changes then), when the run
    // was cancelled (the records are then empty) or when it failed (errorText() says why).
    bool compareChars(const char16_t* chars1, const char16_t* chars2, int len1, int len2);
    bool compareChars(QStringView text1, QStringView text2);
    bool compareIntegers(const std::int32_t* ints1, const std::int32_t* ints2, int len1, int len2);
    bool compareIntegers(const std::vector<std::int32_t>& ints1, const std::vector<std::int32_t>& ints2);

    int changeCount() const { return int(m_changes.size()); }
    DiffChange changeAt(int index) const { return m_changes.at(std::size_t(index)); }
    const std::vector<DiffChange>& changes() const { return m_changes; }

    int unchangedCount() const { return m_counts[0]; }
    int addedCount() const { return m_counts[1]; }
    int deletedCount() const { return m_counts[2]; }
    int modifiedCount() const { return m_counts[3]; }
    bool hasDifferences() const { return m_counts[1] + m_counts[2] + m_counts[3] > 0; }

    // Drops the records and resets the counters.
    void clear();

    // Asks the run in progress to stop: it unwinds at its next check and returns false with no
    // records. A run clears the flag when it starts, so a request made before it is dropped.
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load() || (m_stop && m_stop->load()); }
    // A flag of the owner's that stops runs as cancel() does, but that no run clears: an owner
    // that may be cancelled before its run starts sets it, and the run never begins its work.
    void setStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }
    bool isRunning() const { return m_running.load(); }
    // Why the last run failed; empty after a run that completed or was cancelled.
    QString errorText() const { return m_error; }

private:
    template <typename T> friend class DiffRun;

    void push(DiffKind kind, std::int32_t index1, std::int32_t index2, std::int32_t value1, std::int32_t value2);

    std::vector<DiffChange> m_changes;
    int m_counts[4] = {0, 0, 0, 0};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_running{false};
    const std::atomic<bool>* m_stop = nullptr;
    QString m_error;
};
