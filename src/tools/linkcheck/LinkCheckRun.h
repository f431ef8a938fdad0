#pragma once
// One link check of a document's text: a worker scans the text for links and checks a few of
// them at a time, reporting the answers in document order. What it finds goes to the main thread by queued calls;
// the worker touches no widget. The run is listed among the running operations and ends early
// when it is stopped there or here.
#include <QFuture>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

#include "tools/linkcheck/LinkScan.h"

class LinkCheckRun : public QObject
{
    Q_OBJECT
public:
    struct Job
    {
        QString fileName;
        QString base; // without a trailing separator
        QString text;
        QStringList rows;
        bool selection = false;
        int selectionStart = 0;
        int timeoutMs = 15000;
        QString operationGroup; // the running operations' group caption
    };
    explicit LinkCheckRun(Job job, QObject* parent = nullptr);
    ~LinkCheckRun() override; // stops the worker and waits for it

    void start();
    void stop();
    bool isRunning() const { return m_running; }
    const Job& job() const { return m_job; }
    bool wasStopped() const { return m_stop->load(); }

signals:
    void linkFound(int index, const linkcheck::FoundLink& link);
    void linkChecked(int index, const QString& status, std::optional<qint64> size); // none: not known
    void finished(bool stopped);

private:
    Job m_job;
    std::shared_ptr<std::atomic_bool> m_stop = std::make_shared<std::atomic_bool>(false);
    QFuture<void> m_future;
    int m_operation = 0;
    bool m_running = false;
};
