#pragma once
// The search for installed browsers: a worker walks a folder while the dialog stays live; finds
// and the folder being searched come back to the main thread as signals.
#include <QAtomicInt>
#include <QObject>
#include <QString>
#include <QStringList>

class BrowserSearch : public QObject
{
    Q_OBJECT
public:
    BrowserSearch() = default;
    // A running walk is stopped and waited for: the worker reports to this object.
    ~BrowserSearch() override;
    static QStringList fileMask(); // the browser program names looked for

    bool running() const { return m_running; }
    bool foundAny() const { return m_found; }
    void clearFound() { m_found = false; }
    // Starts the walk of `folder`; false when one runs already.
    bool start(const QString& folder);
    // Ends a running walk; `quiet` marks it as having found something, so no follow-up question.
    void stop(bool quiet);
    // Blocks until the worker has ended (tests and shutdown).
    void wait();

signals:
    void folderEntered(const QString& folder);
    void found(const QString& path);
    void finished(bool foundAny);

private:
    bool m_running = false;
    bool m_found = false;
    QAtomicInt m_stop;
    class QFutureWatcherBase* m_watcher = nullptr;
};
