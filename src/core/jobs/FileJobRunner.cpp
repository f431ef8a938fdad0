#include "core/jobs/FileJobRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <memory>

#include "core/ProcessFlags.h"
#include "core/operations/Operations.h"

FileJobRunner::FileJobRunner(QObject* parent) : QObject(parent)
{}

// Workers hold only a guarded pointer to the runner: once it is gone their end steps lapse.
FileJobRunner::~FileJobRunner()
{
    for (auto it = m_lanes.begin(); it != m_lanes.end(); ++it)
        settleLane(it.key(), 10000);
}

void FileJobRunner::run(const QString& caption, Work work, EndStep end)
{
    Operations::Start listed;
    listed.text = caption;
    runListed(listed, std::move(work), std::move(end));
}

void FileJobRunner::runListed(const Operations::Start& listed, Work work, EndStep end)
{
    start(listed, std::move(work), std::move(end), {});
}

QThread* FileJobRunner::start(const Operations::Start& listed, Work work, EndStep end, std::function<void()> then)
{
    const int operation = listed.text.isEmpty() ? 0 : nrv::operations().start(listed);
    ++m_running;
    QPointer<FileJobRunner> self(this);
    QThread* thread = QThread::create([self, operation, work = std::move(work), end = std::move(end), then = std::move(then)]() mutable {
        const FileJobs::StopCheck stop = [operation] {
            return nrv::closingFlag.load() || (operation && nrv::operations().stopRequested(operation));
        };
        FileJobs::Outcome outcome;
        if (work)
            outcome = work(stop);
        if (operation) {
            // The log the operations menu shows: what the work did and why it failed.
            QStringList log = outcome.resultLines + outcome.secondList;
            if (!outcome.error.trimmed().isEmpty())
                log.prepend(outcome.error);
            nrv::operations().finish(operation, log.join(QLatin1Char('\n')), outcome.failed());
        }
        // The end step is posted to the application, which outlives every runner; whether
        // this runner still exists is asked there, on the main thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, end = std::move(end), then = std::move(then), outcome = std::move(outcome)] {
                if (!self)
                    return;
                --self->m_running;
                if (end && !nrv::closingFlag)
                    end(outcome);
                if (then)
                    then();
                emit self->jobEnded();
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

void FileJobRunner::runInLane(const QString& lane, const QString& key, Work work, EndStep end)
{
    Lane& l = m_lanes[lane];
    if (!key.isEmpty())
        for (auto it = l.waiting.begin(); it != l.waiting.end();)
            it = it->key == key ? l.waiting.erase(it) : it + 1;
    l.waiting.push_back({key, std::move(work), std::move(end)});
    if (!l.busy)
        startNextInLane(lane);
}

void FileJobRunner::startNextInLane(const QString& lane)
{
    Lane& l = m_lanes[lane];
    if (l.waiting.empty()) {
        l.busy = false;
        l.current = nullptr;
        return;
    }
    LaneJob job = std::move(l.waiting.front());
    l.waiting.pop_front();
    l.busy = true;
    QPointer<FileJobRunner> self(this);
    l.current = start({}, std::move(job.work), std::move(job.end), [self, lane] {
        if (self)
            self->startNextInLane(lane);
    });
}

bool FileJobRunner::settleLane(const QString& lane, int milliseconds)
{
    auto it = m_lanes.find(lane);
    if (it == m_lanes.end())
        return true;
    it->waiting.clear();
    // The worker needs nothing from this thread to finish its work (its end step is only
    // posted), so a plain wait cannot deadlock; the thread is deleted later, by this thread's
    // event loop, so the guarded pointer stays valid while it is waited for.
    if (QThread* t = it->current)
        return t->wait(QDeadlineTimer(milliseconds));
    return true;
}

int FileJobRunner::laneLength(const QString& lane) const
{
    const auto it = m_lanes.constFind(lane);
    if (it == m_lanes.constEnd())
        return 0;
    return int(it->waiting.size()) + (it->busy ? 1 : 0);
}

bool FileJobRunner::waitForWorkers(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (m_running > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_running == 0;
}
