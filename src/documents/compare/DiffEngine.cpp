#include "documents/compare/DiffEngine.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::int32_t kForwardUnset = -2147483647;
constexpr std::int32_t kBackwardUnset = 2147483647;
// Cancellation is looked at every this many rounds of a bisection step.
constexpr int kCancelCheckRounds = 200;

struct Step
{
    int offset1, offset2, len1, len2;
};

} // namespace

// One run over two sequences of T. The diagonal arrays are made once for the run and reused
// by every bisection step; steps wait on a stack of their own, not on the call stack, so deep
// splits never exhaust a worker thread's stack.
template <typename T> class DiffRun
{
public:
    DiffRun(DiffEngine& engine, const T* seq1, const T* seq2) : m_engine(engine), m_a(seq1), m_b(seq2) {}

    // False when cancelled or failed (the engine's error text says why).
    bool run(int len1, int len2, const char* failureText)
    {
        m_failureText = failureText;
        // Trim the common end, then the common start.
        int end1 = len1, end2 = len2;
        while (end1 > 0 && end2 > 0 && m_a[end1 - 1] == m_b[end2 - 1])
            --end1, --end2;
        int offset = 0;
        while (offset < end1 && offset < end2 && m_a[offset] == m_b[offset])
            ++offset;
        const int rest1 = end1 - offset, rest2 = end2 - offset;
        m_engine.m_changes.reserve(std::size_t(len1) + std::size_t(len2));
        if (rest1 > 0 || rest2 > 0) {
            m_max = std::min(std::max(rest1, rest2), DiffEngine::MaxLength);
            try {
                m_forward.assign(std::size_t(2 * m_max + 3), kForwardUnset);
                m_backward.assign(std::size_t(2 * m_max + 3), kBackwardUnset);
            } catch (const std::bad_alloc&) {
                m_engine.m_error = QStringLiteral("Nincs elég memória az összehasonlításhoz");
                return false;
            }
            const bool ok = bisectAll({offset, offset, rest1, rest2});
            m_forward = {};
            m_backward = {};
            if (!ok)
                return false;
        }
        if (m_engine.isCancelled())
            return false;
        while (m_last.index1 < len1 - 1)
            appendUnchanged();
        closeRun();
        return true;
    }

private:
    std::int32_t& forward(int k) { return m_forward[std::size_t(k + m_max + 1)]; }
    std::int32_t& backward(int k) { return m_backward[std::size_t(k + m_max + 1)]; }

    bool bisectAll(Step first)
    {
        std::vector<Step> pending{first};
        while (!pending.empty()) {
            const Step s = pending.back();
            pending.pop_back();
            if (m_engine.isCancelled())
                return true;
            if (!bisect(s, pending)) {
                m_engine.m_error = QString::fromLatin1(m_failureText);
                return false;
            }
        }
        return true;
    }

    // One bisection step: a direct answer for the trivial cases, else the middle snake, and
    // the two halves around it pushed (the second first, so the first is done first).
    bool bisect(const Step& s, std::vector<Step>& pending)
    {
        const int n = s.len1, m = s.len2;
        const T* a = m_a + s.offset1;
        const T* b = m_b + s.offset2;
        if (n == 0) {
            push(s.offset1, m, DiffKind::Added);
            return true;
        }
        if (m == 0) {
            push(s.offset1, n, DiffKind::Deleted);
            return true;
        }
        if (n == 1 && m == 1) {
            push(s.offset1, 1, DiffKind::Deleted);
            push(s.offset1, 1, DiffKind::Added);
            return true;
        }
        const int maxD = std::min(std::max(n, m), DiffEngine::MaxLength);
        const int delta = n - m;
        // Round d reads the diagonals from min(0, delta) - d - 1 to max(0, delta) + d + 1 only:
        // they are reset as the rounds reach them, not the whole range at once. A step deep in a
        // long run touches no more of the arrays than it searches.
        int low = std::max(std::min(0, delta) - 1, -(maxD + 1));
        int high = std::min(std::max(0, delta) + 1, maxD + 1);
        for (int k = low; k <= high; ++k) {
            forward(k) = kForwardUnset;
            backward(k) = kBackwardUnset;
        }
        forward(0) = -1;
        backward(delta) = n - 1;
        const bool oddDelta = (delta & 1) != 0;
        auto split = [&](Step first, Step second) {
            // A half as large as the whole would never end.
            if ((first.len1 == n && first.len2 == m) || (second.len1 == n && second.len2 == m))
                return false;
            pending.push_back(second);
            pending.push_back(first);
            return true;
        };

        for (int d = 1; d <= maxD; ++d) {
            if (d % kCancelCheckRounds == 0 && m_engine.isCancelled())
                return true;
            if (low > -(maxD + 1)) {
                --low;
                forward(low) = kForwardUnset;
                backward(low) = kBackwardUnset;
            }
            if (high < maxD + 1) {
                ++high;
                forward(high) = kForwardUnset;
                backward(high) = kBackwardUnset;
            }
            // Forward: the furthest point of each diagonal k = x - y reached with d edits, x and
            // y the last elements used. A step that would leave the box stops at its edge.
            int k = d;
            while (k > n)
                k -= 2;
            for (const int low = std::max(-d, -m); k >= low; k -= 2) {
                std::int64_t down = forward(k + 1); // one element of sequence 2 more
                if (down - k > m - 1)
                    down = std::int64_t(m) - 1 + k;
                std::int64_t right = std::int64_t(forward(k - 1)) + 1; // one of sequence 1 more
                if (right > n - 1)
                    right = n - 1;
                int x = int(std::max(down, right));
                int y = x - k;
                while (x < n - 1 && y < m - 1 && a[x + 1] == b[y + 1])
                    ++x, ++y;
                forward(k) = x;
                if (oddDelta && forward(k) >= backward(k)) {
                    int startX = x + 1, startY = y + 1;
                    while (startX > 0 && startY > 0 && a[startX - 1] == b[startY - 1])
                        --startX, --startY;
                    return split({s.offset1, s.offset2, startX, startY}, {s.offset1 + x + 1, s.offset2 + y + 1, n - x - 1, m - y - 1});
                }
            }
            // Backward from the end: the first element not yet matched on each diagonal.
            k = delta + d;
            while (k > n)
                k -= 2;
            for (const int low = std::max(delta - d, -m); k >= low; k -= 2) {
                std::int64_t up = backward(k - 1); // one element of sequence 2 less
                if (up - k < -1)
                    up = std::int64_t(k) - 1;
                std::int64_t left = std::int64_t(backward(k + 1)) - 1; // one of sequence 1 less
                if (left < -1)
                    left = -1;
                int x = int(std::min(up, left));
                int y = x - k;
                while (x >= 0 && y >= 0 && a[x] == b[y])
                    --x, --y;
                backward(k) = x;
                if (forward(k) >= backward(k)) {
                    ++x, ++y;
                    int endX = x, endY = y;
                    while (endX < n && endY < m && a[endX] == b[endY])
                        ++endX, ++endY;
                    return split({s.offset1, s.offset2, x, y}, {s.offset1 + endX, s.offset2 + endY, n - endX, m - endY});
                }
            }
        }
        return false;
    }

    // Appends `count` records of a kind at position `offset1` of sequence 1, after unchanged
    // records up to it. Within a run of changes the k-th addition turns the k-th deletion into a
    // modification (and the other way round); the rest stay as they are.
    void push(int offset1, int count, DiffKind kind)
    {
        while (m_last.index1 < offset1 - 1)
            appendUnchanged();
        auto& changes = m_engine.m_changes;
        int* counts = m_engine.m_counts;
        for (int i = 0; i < count; ++i) {
            if (kind == DiffKind::Added) {
                ++m_last.index2;
                const std::int32_t value = std::int32_t(m_b[m_last.index2]);
                if (m_last.kind == DiffKind::Deleted) {
                    DiffChange& c = changes[m_firstUnpaired++];
                    c.kind = DiffKind::Modified;
                    c.index2 = m_last.index2;
                    c.value2 = value;
                    --counts[int(DiffKind::Deleted)];
                    ++counts[int(DiffKind::Modified)];
                    if (m_firstUnpaired == changes.size())
                        m_last.kind = DiffKind::Modified;
                } else {
                    if (m_last.kind != DiffKind::Added)
                        m_firstUnpaired = changes.size();
                    m_engine.push(DiffKind::Added, m_last.index1, m_last.index2, 0, value);
                    m_last.kind = DiffKind::Added;
                }
            } else {
                ++m_last.index1;
                const std::int32_t value = std::int32_t(m_a[m_last.index1]);
                if (m_last.kind == DiffKind::Added) {
                    DiffChange& c = changes[m_firstUnpaired++];
                    c.kind = DiffKind::Modified;
                    c.index1 = m_last.index1;
                    c.value1 = value;
                    --counts[int(DiffKind::Added)];
                    ++counts[int(DiffKind::Modified)];
                    if (m_firstUnpaired == changes.size())
                        m_last.kind = DiffKind::Modified;
                } else {
                    if (m_last.kind != DiffKind::Deleted)
                        m_firstUnpaired = changes.size();
                    m_engine.push(DiffKind::Deleted, m_last.index1, m_last.index2, value, 0);
                    m_last.kind = DiffKind::Deleted;
                }
            }
        }
    }

    void appendUnchanged()
    {
        closeRun();
        ++m_last.index1;
        ++m_last.index2;
        m_engine.push(DiffKind::Unchanged, m_last.index1, m_last.index2, std::int32_t(m_a[m_last.index1]),
                      std::int32_t(m_b[m_last.index2]));
        m_last.kind = DiffKind::Unchanged;
    }

    // The unpaired records that end a run of changes lie after the modifications made of the
    // pairs: their index on the other side is the last one those reached, so that both indexes
    // never go back.
    void closeRun()
    {
        auto& changes = m_engine.m_changes;
        if (m_last.kind == DiffKind::Deleted)
            for (std::size_t i = m_firstUnpaired; i < changes.size(); ++i)
                changes[i].index2 = m_last.index2;
        else if (m_last.kind == DiffKind::Added)
            for (std::size_t i = m_firstUnpaired; i < changes.size(); ++i)
                changes[i].index1 = m_last.index1;
    }

    DiffEngine& m_engine;
    const T* m_a;
    const T* m_b;
    const char* m_failureText = "";
    int m_max = 0;
    std::vector<std::int32_t> m_forward, m_backward;
    struct
    {
        DiffKind kind = DiffKind::Unchanged;
        std::int32_t index1 = -1;
        std::int32_t index2 = -1;
    } m_last;
    std::size_t m_firstUnpaired = 0;
};

namespace {

// Sets the running flag for one run and clears it however the run ends.
class RunningGuard
{
public:
    explicit RunningGuard(std::atomic<bool>& running) : m_running(running)
    {
        bool expected = false;
        m_owned = m_running.compare_exchange_strong(expected, true);
    }
    ~RunningGuard()
    {
        if (m_owned)
            m_running.store(false);
    }
    bool owned() const { return m_owned; }

private:
    std::atomic<bool>& m_running;
    bool m_owned = false;
};

template <typename T>
bool runDiff(DiffEngine& engine, std::atomic<bool>& running, std::atomic<bool>& cancelled, const T* seq1, const T* seq2, int len1, int len2,
             const char* failureText, QString& error)
{
    RunningGuard guard(running);
    if (!guard.owned())
        return false;
    cancelled.store(false);
    engine.clear();
    if (len1 < 0 || len2 < 0 || len1 > DiffEngine::MaxLength || len2 > DiffEngine::MaxLength
        || ((len1 > 0 && !seq1) || (len2 > 0 && !seq2))) {
        error = QStringLiteral("Túl hosszú a szöveg: legfeljebb %1 elem hasonlítható össze").arg(DiffEngine::MaxLength);
        return false;
    }
    DiffRun<T> run(engine, seq1, seq2);
    if (!run.run(len1, len2, failureText)) {
        const QString why = error;
        engine.clear();
        error = why;
        return false;
    }
    return true;
}

} // namespace

bool DiffEngine::compareChars(const char16_t* chars1, const char16_t* chars2, int len1, int len2)
{
    return runDiff(*this, m_running, m_cancelled, chars1, chars2, len1, len2, "oops - error in RecursiveDiffChr()", m_error);
}

bool DiffEngine::compareChars(QStringView text1, QStringView text2)
{
    if (text1.size() > MaxLength || text2.size() > MaxLength)
        return compareChars(nullptr, nullptr, -1, -1);
    return compareChars(text1.utf16(), text2.utf16(), int(text1.size()), int(text2.size()));
}

bool DiffEngine::compareIntegers(const std::int32_t* ints1, const std::int32_t* ints2, int len1, int len2)
{
    return runDiff(*this, m_running, m_cancelled, ints1, ints2, len1, len2, "oops - error in RecursiveDiffInt()", m_error);
}

bool DiffEngine::compareIntegers(const std::vector<std::int32_t>& ints1, const std::vector<std::int32_t>& ints2)
{
    if (ints1.size() > std::size_t(MaxLength) || ints2.size() > std::size_t(MaxLength))
        return compareIntegers(nullptr, nullptr, -1, -1);
    return compareIntegers(ints1.data(), ints2.data(), int(ints1.size()), int(ints2.size()));
}

void DiffEngine::clear()
{
    m_changes.clear();
    std::fill(std::begin(m_counts), std::end(m_counts), 0);
    m_error.clear();
}

void DiffEngine::push(DiffKind kind, std::int32_t index1, std::int32_t index2, std::int32_t value1, std::int32_t value2)
{
    m_changes.push_back({kind, index1, index2, value1, value2});
    ++m_counts[int(kind)];
}
