#pragma once
// The running operations: long work of any area lists itself here while it runs, with a
// caption and its progress, and can be asked to stop. The status bar shows the list; closing
// the program asks before it stops them. Workers may call it from their own threads; the
// changed signal reaches receivers in their own thread.
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

class Operations : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        int id = 0;
        QString caption;
        int progress = -1; // percent; -1 while unknown
        bool stopRequested = false;
        bool askBeforeStop = true; // false: work that loses nothing when stopped (reading a file)
    };

    // Lists new work; the id identifies it until end().
    int begin(const QString& caption, bool askBeforeStop = true);
    void setProgress(int id, int percent);
    void end(int id);

    // A stop request only marks the work; the work looks at the mark and ends itself.
    void requestStop(int id);
    void requestStopAll();
    bool stopRequested(int id) const;

    QList<Entry> running() const;
    bool isEmpty() const;

signals:
    void changed();

private:
    mutable QMutex m_mutex;
    QList<Entry> m_entries;
    int m_nextId = 1;
};

// One piece of running work for as long as it lives.
class RunningOperation
{
public:
    explicit RunningOperation(const QString& caption, bool askBeforeStop = true);
    ~RunningOperation();
    RunningOperation(const RunningOperation&) = delete;
    RunningOperation& operator=(const RunningOperation&) = delete;

    int id() const { return m_id; }
    void setProgress(int percent);
    bool stopRequested() const;

private:
    int m_id;
};

namespace nrv {
Operations& operations();
} // namespace nrv
