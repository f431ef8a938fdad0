#include "utils/ParallelParts.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

int ParallelParts::count(std::size_t units, std::size_t minPart)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp<std::size_t>(units / std::max<std::size_t>(minPart, 1), 1, cores));
}

void ParallelParts::run(int parts, const std::function<void(int part)>& work)
{
    // An exception of a part (memory running out) reaches the caller, as if the parts ran in turn.
    std::vector<std::exception_ptr> failures(std::size_t(std::max(parts, 0)));
    const auto guarded = [&work, &failures](int part) {
        try {
            work(part);
        } catch (...) {
            failures[std::size_t(part)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(failures.size());
    for (int part = 1; part < parts; ++part) {
        try {
            threads.emplace_back(guarded, part);
        } catch (const std::system_error&) {
            guarded(part); // no thread to be had: the part runs here
        }
    }
    if (parts > 0)
        guarded(0);
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}
