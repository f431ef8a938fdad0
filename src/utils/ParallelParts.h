#pragma once
// Work cut into parts that run side by side, taken by the calling thread and by worker threads
// kept for the purpose (one a core). For passes over big buffers and long lists.
#include <cstddef>
#include <functional>

namespace ParallelParts {
// How many parts `units` of work make when a part takes at least `minPart` units, at most one a
// core; 1 below two parts' worth.
int count(std::size_t units, std::size_t minPart);
// Runs work(part) for every part from 0 to parts - 1 and returns when all are done.
void run(int parts, const std::function<void(int part)>& work);
// Where part `part` of `parts` begins in `units` cut evenly.
inline std::size_t start(std::size_t units, int parts, int part)
{
    return units / std::size_t(parts) * std::size_t(part) + units % std::size_t(parts) * std::size_t(part) / std::size_t(parts);
}
// Runs work(part, from, to) for every part of `units` cut evenly in `parts`: [from, to) is the part.
template <typename Work> void runRanges(std::size_t units, int parts, Work&& work)
{
    run(parts, [&](int part) { work(part, start(units, parts, part), start(units, parts, part + 1)); });
}
} // namespace ParallelParts
