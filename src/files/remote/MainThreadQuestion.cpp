#include "MainThreadQuestion.h"

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// One question in flight: the worker waits on it, the main thread answers it.
struct PendingAnswer
{
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    bool yes = false;
};

} // namespace

bool MainThreadQuestion::ask(std::function<bool()> question)
{
    if (cancelled())
        return false;
    if (QThread::currentThread() == m_context->thread())
        return question();
    auto pending = std::make_shared<PendingAnswer>();
    QMetaObject::invokeMethod(
        m_context,
        [this, pending, question = std::move(question)] {
            const bool yes = !cancelled() && question();
            std::lock_guard lock(pending->mutex);
            pending->yes = yes;
            pending->done = true;
            pending->answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(pending->mutex);
    // The worker stops waiting at shutdown; the dialog's late answer then reaches no one.
    while (!pending->done) {
        if (cancelled())
            return false;
        pending->answered.wait_for(lock, std::chrono::milliseconds(100));
    }
    return pending->yes;
}
