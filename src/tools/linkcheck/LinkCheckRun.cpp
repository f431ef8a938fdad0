/*
 * Runs one link check away from the thread that owns the object and reports back through its
 * signals. start() copies the job, the stop flag and the operation number into a worker, which
 * scans the text, announces the links, checks them in a small pool and passes on each answer under
 * the link's index. Signals, m_running and the end of the operation are handled by calls queued to
 * the object's thread, so they need no lock; the atomic stop flag carries a stop across.
 */
#include "tools/linkcheck/LinkCheckRun.h"

#include <QThreadPool>
#include <QtConcurrent>

#include "core/Services.h"
#include "core/operations/Operations.h"

namespace {
constexpr int kParallelChecks = 4;
} // namespace

LinkCheckRun::LinkCheckRun(Job job, QObject* parent) : QObject(parent), m_job(std::move(job))
{}

LinkCheckRun::~LinkCheckRun()
{
    m_stop->store(true);
    // The worker posts calls to this object, so the object has to outlive it. The flag is set
    // first to keep this wait short.
    m_future.waitForFinished();
    // The worker's last queued call is dropped together with the object, so an operation still
    // open is ended here.
    if (m_running)
        nrv::operations().finish(m_operation, QString(), false);
}

void LinkCheckRun::start()
{
    if (m_running)
        return;
    m_running = true;
    m_operation = nrv::operations().start({.group = m_job.operationGroup,
                                           .text = m_job.fileName.isEmpty() ? m_job.text.left(50) : m_job.fileName,
                                           .ownerName = QStringLiteral("mi_linkcontrol"),
                                           .path = m_job.fileName,
                                           .extra = m_job.fileName,
                                           .askBeforeStop = false});
    const Job job = m_job;
    const auto stop = m_stop;
    const int operation = m_operation;
    m_future = QtConcurrent::run([this, job, stop, operation] {
        auto stopped = [&] { return stop->load() || nrv::operations().stopRequested(operation); };
        const QVector<linkcheck::FoundLink> links = linkcheck::scan(job.text, job.rows, stop.get());
        for (int i = 0; i < links.size(); ++i)
            QMetaObject::invokeMethod(
                this, [this, i, link = links[i]] { emit linkFound(i, link); }, Qt::QueuedConnection);
        // A few checks at a time, so that slow servers overlap; the answers are still handed
        // over in document order. A check not yet begun when the run stops does nothing; one in
        // flight is cancelled.
        QThreadPool pool;
        pool.setMaxThreadCount(kParallelChecks);
        QList<QFuture<linkcheck::CheckResult>> checks;
        checks.reserve(links.size());
        for (const linkcheck::FoundLink& l : links)
            checks << QtConcurrent::run(&pool, [link = l.link, base = job.base, timeout = job.timeoutMs, &stopped] {
                return stopped() ? linkcheck::CheckResult{} : linkcheck::check(link, base, timeout, stopped);
            });
        for (int i = 0; i < checks.size() && !stopped(); ++i) {
            // This blocks until check i is done, so a quick answer for link 3 waits for a slow
            // link 2.
            const linkcheck::CheckResult result = checks[i].result();
            if (stopped())
                break;
            QMetaObject::invokeMethod(
                this, [this, i, result] { emit linkChecked(i, result.status, result.size); }, Qt::QueuedConnection);
            // With 8 links the first answer gives 100 / 8 = 12 percent and the last 800 / 8 = 100.
            // The loop runs only when there are links, so the divisor is not zero.
            nrv::operations().setProgress(operation, int((i + 1) * 100 / links.size()));
        }
        // The tasks hold stopped by reference, and it lives in this lambda. They have to end
        // first, also when the loop broke off early.
        pool.waitForDone();
        const bool wasStopped = stopped();
        QMetaObject::invokeMethod(
            this,
            [this, wasStopped] {
                m_running = false;
                nrv::operations().finish(m_operation);
                emit finished(wasStopped);
            },
            Qt::QueuedConnection);
    });
}

void LinkCheckRun::stop()
{
    m_stop->store(true);
}
