#pragma once
// Runs background file jobs: the work in a worker thread of its own, the end step afterwards on
// the runner's (main) thread through a queued call, so that only the main thread touches
// windows and shared lists. A job lists itself among the running operations while it works and
// stops at its next step once it is asked to or the program is closing; the end step of a job
// that finishes while the program closes does not run. Jobs run side by side, unordered.
#include <QObject>
#include <QString>
#include <functional>

#include "core/jobs/JobOutcome.h"
#include "core/operations/Operations.h"

class FileJobRunner : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<FileJobs::Outcome(const FileJobs::StopCheck& stop)>;
    using EndStep = std::function<void(const FileJobs::Outcome&)>;

    explicit FileJobRunner(QObject* parent = nullptr);
    ~FileJobRunner() override;

    // `caption` empty: the job is not listed among the running operations.
    void run(const QString& caption, Work work, EndStep end = {});
    // Listed under the start's group, text and path.
    void runListed(const Operations::Start& listed, Work work, EndStep end = {});

    int runningCount() const { return m_running; }
    // Waits for every running job's work (not its end step); false on time-out.
    bool waitForWorkers(int milliseconds);

signals:
    // After a job's end step (or in its place while the program closes).
    void jobEnded();

private:
    int m_running = 0;
};
