#include "tools/linkcheck/LinkCheckRun.h"

#include <QtConcurrent>

#include "core/Services.h"
#include "core/operations/Operations.h"

LinkCheckRun::LinkCheckRun(Job job, QObject* parent) : QObject(parent), m_job(std::move(job))
{}

LinkCheckRun::~LinkCheckRun()
{
    m_stop->store(true);
    m_future.waitForFinished();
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
        for (int i = 0; i < links.size() && !stopped(); ++i) {
            QMetaObject::invokeMethod(
                this, [this, i, link = links[i]] { emit linkFound(i, link); }, Qt::QueuedConnection);
            const linkcheck::CheckResult result = linkcheck::check(links[i].link, job.base, job.timeoutMs);
            QMetaObject::invokeMethod(
                this, [this, i, result] { emit linkChecked(i, result.status, result.size); }, Qt::QueuedConnection);
            nrv::operations().setProgress(operation, int((i + 1) * 100 / links.size()));
        }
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
