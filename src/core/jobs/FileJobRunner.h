#pragma once
// Runs background file jobs: the work in a worker thread of its own, the end step afterwards on
// the runner's (main) thread through a queued call, so that only the main thread touches
// windows and shared lists. A job lists itself among the running operations while it works and
// stops at its next step once it is asked to or the program is closing; the end step of a job
// that finishes while the program closes does not run. Plain jobs run side by side, unordered;
// jobs of one lane run one after another in the order they were queued.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>

#include "core/jobs/JobOutcome.h"
#include "core/operations/Operations.h"

class QThread;

class FileJobRunner : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<FileJobs::Outcome(const FileJobs::StopCheck& stop)>;
    using EndStep = std::function<void(const FileJobs::Outcome&)>;

    explicit FileJobRunner(QObject* parent = nullptr);
    // Drops the lanes' waiting jobs and waits a while for the ones under way, so that no write
    // of a lane lands after its owner has gone.
    ~FileJobRunner() override;

    // `caption` empty: the job is not listed among the running operations.
    void run(const QString& caption, Work work, EndStep end = {});
    // Listed under the start's group, text and path.
    void runListed(const Operations::Start& listed, Work work, EndStep end = {});

    // Queues a job in `lane`: it starts once every job queued there before it has finished its
    // work and end step. A job still waiting in the lane under the same `key` is dropped (its
    // end step never runs): a later write of a file supersedes an earlier one not yet begun.
    void runInLane(const QString& lane, const QString& key, Work work, EndStep end = {});
    // Drops the lane's waiting jobs and waits for the work of the one under way, so that the
    // caller may write the lane's files itself without being overtaken. False on time-out.
    bool settleLane(const QString& lane, int milliseconds = 30000);
    // Jobs of the lane under way or waiting.
    int laneLength(const QString& lane) const;

    int runningCount() const { return m_running; }
    // Waits for every running job's work (not its end step); false on time-out.
    bool waitForWorkers(int milliseconds);

signals:
    // After a job's end step (or in its place while the program closes).
    void jobEnded();

private:
    struct LaneJob
    {
        QString key;
        Work work;
        EndStep end;
    };
    struct Lane
    {
        std::deque<LaneJob> waiting;
        QPointer<QThread> current;
        bool busy = false;
    };

    // `then` runs on the main thread after the end step, also while the program closes.
    QThread* start(const Operations::Start& listed, Work work, EndStep end, std::function<void()> then);
    void startNextInLane(const QString& lane);

    int m_running = 0;
    QHash<QString, Lane> m_lanes;
};
