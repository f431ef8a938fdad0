// Work in parts on the kept worker threads: every part runs once, runs inside parts and runs
// from several threads at once all end, and a failing part reaches the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "utils/ParallelParts.h"

TEST(ParallelParts, EveryPartRunsOnceAndTheCutsCoverAll)
{
    for (const int parts : {1, 2, 3, 8, 33}) {
        // One counter for each part, atomic because parts may run on different threads. The plain
        // loop below may read them since run returns only when the parts have ended.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
        ParallelParts::run(parts, [&runs](int part) { ++runs[std::size_t(part)]; });
        for (int part = 0; part < parts; ++part)
            EXPECT_EQ(runs[std::size_t(part)].load(), 1) << parts << " parts, part " << part;
        // With 0 or 5 units and 33 parts some parts get nothing, so neighbouring cuts may be equal
        // but must not go backwards.
        for (const std::size_t units : {std::size_t(0), std::size_t(5), std::size_t(1000003)}) {
            EXPECT_EQ(ParallelParts::start(units, parts, 0), 0u);
            EXPECT_EQ(ParallelParts::start(units, parts, parts), units);
            for (int part = 0; part < parts; ++part)
                EXPECT_LE(ParallelParts::start(units, parts, part), ParallelParts::start(units, parts, part + 1));
        }
    }
    EXPECT_EQ(ParallelParts::count(10, 100), 1);
    // The count may differ between machines, so only its lower bound is checked.
    EXPECT_GE(ParallelParts::count(std::size_t(1) << 30, 1), 1);
}

TEST(ParallelParts, RunsInsidePartsAndFromManyThreadsEnd)
{
    std::atomic<int> done{0};
    // One call makes 8 * 8 = 64 increments. Each outer part waits for an inner run, so a pool
    // whose workers all wait with nobody left to work would hang here, not fail.
    const auto nested = [&done] { ParallelParts::run(8, [&done](int) { ParallelParts::run(8, [&done](int) { ++done; }); }); };
    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i)
        callers.emplace_back([&nested] {
            for (int round = 0; round < 20; ++round)
                nested();
        });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(done.load(), 4 * 20 * 64);
}

TEST(ParallelParts, AFailingPartReachesTheCallerAfterTheOthersEnd)
{
    std::atomic<int> ran{0};
    EXPECT_THROW(ParallelParts::run(6,
                                    [&ran](int part) {
                                        ++ran;
                                        if (part == 3)
                                            throw std::runtime_error("part 3");
                                    }),
                 std::runtime_error);
    // Part 3 counts itself before it throws, so six means that the exception was held back until
    // the other five had run.
    EXPECT_EQ(ran.load(), 6);
}
