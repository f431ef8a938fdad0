#include "utils/ParallelParts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// One call of run(): its parts are taken in turn by the caller and by the workers that join it.
struct Batch
{
    const std::function<void(int)>* work = nullptr;
    int parts = 0;
    std::atomic<int> next{0};
    std::vector<std::exception_ptr> failures;
    int finished = 0; // parts done; with `workers`, guarded by the pool's mutex
    int workers = 0;  // workers inside the batch
    std::condition_variable done;

    // Takes parts until none is left; how many this thread ran.
    int take()
    {
        int ran = 0;
        for (int part = next.fetch_add(1); part < parts; part = next.fetch_add(1), ++ran) {
            try {
                (*work)(part);
            } catch (...) {
                failures[std::size_t(part)] = std::current_exception();
            }
        }
        return ran;
    }
};

// Threads made once and kept: making threads anew for every pass costs more than a small pass.
// The caller of run() takes parts itself too, so a batch ends even when every worker is busy
// elsewhere (a run inside a part, two texts read at once).
class Pool
{
public:
    static Pool& instance()
    {
        static Pool* pool = new Pool; // never destroyed: workers may still wait on it at exit
        return *pool;
    }

    void run(Batch& batch)
    {
        {
            std::lock_guard lock(m_mutex);
            startWorkers(batch.parts - 1);
            for (int i = 1; i < batch.parts; ++i)
                m_queue.push_back(&batch);
        }
        m_wake.notify_all();
        const int ran = batch.take();
        std::unique_lock lock(m_mutex);
        // Entries no worker took are dropped: the caller ran their parts.
        m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), &batch), m_queue.end());
        batch.finished += ran;
        batch.done.wait(lock, [&batch] { return batch.finished == batch.parts && batch.workers == 0; });
    }

private:
    void startWorkers(int wanted)
    {
        const int most = int(std::max(1u, std::thread::hardware_concurrency())) - 1;
        while (m_workers < std::min(wanted, most)) {
            try {
                std::thread([this] { work(); }).detach();
            } catch (const std::system_error&) {
                return; // no more threads to be had: the callers run the parts
            }
            ++m_workers;
        }
    }

    void work()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return !m_queue.empty(); });
            Batch* batch = m_queue.front();
            m_queue.pop_front();
            ++batch->workers;
            lock.unlock();
            const int ran = batch->take();
            lock.lock();
            batch->finished += ran;
            --batch->workers;
            if (batch->finished == batch->parts && batch->workers == 0)
                batch->done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Batch*> m_queue;
    int m_workers = 0;
};

} // namespace

int ParallelParts::count(std::size_t units, std::size_t minPart)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp<std::size_t>(units / std::max<std::size_t>(minPart, 1), 1, cores));
}

void ParallelParts::run(int parts, const std::function<void(int part)>& work)
{
    if (parts <= 0)
        return;
    Batch batch;
    batch.work = &work;
    batch.parts = parts;
    batch.failures.resize(std::size_t(parts));
    if (parts == 1)
        batch.take();
    else
        Pool::instance().run(batch);
    // An exception of a part (memory running out) reaches the caller, as if the parts ran in turn.
    for (const std::exception_ptr& failure : batch.failures)
        if (failure)
            std::rethrow_exception(failure);
}
