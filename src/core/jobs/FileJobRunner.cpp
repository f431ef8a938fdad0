#include "core/jobs/FileJobRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <memory>

#include "core/ProcessFlags.h"
#include "core/operations/Operations.h"

FileJobRunner::FileJobRunner(QObject* parent) : QObject(parent)
{}

// Workers hold only a guarded pointer to the runner: once it is gone their end steps lapse.
FileJobRunner::~FileJobRunner() = default;

void FileJobRunner::run(const QString& caption, Work work, EndStep end)
{
    Operations::Start listed;
    listed.text = caption;
    runListed(listed, std::move(work), std::move(end));
}

void FileJobRunner::runListed(const Operations::Start& listed, Work work, EndStep end)
{
    const int operation = listed.text.isEmpty() ? 0 : nrv::operations().start(listed);
    ++m_running;
    QPointer<FileJobRunner> self(this);
    QThread* thread = QThread::create([self, operation, work = std::move(work), end = std::move(end)]() mutable {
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
            [self, end = std::move(end), outcome = std::move(outcome)] {
                if (!self)
                    return;
                --self->m_running;
                if (end && !nrv::closingFlag)
                    end(outcome);
                emit self->jobEnded();
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

bool FileJobRunner::waitForWorkers(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (m_running > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_running == 0;
}
