#pragma once
// The running operations: long work of any area registers here when it starts and reports
// when it ends. Finished work stays listed with its result text and failure mark until the
// user removes it; the status bar shows how many run of how many listed ("R/T") and a menu of
// them grouped by the tool that owns them. Running work can be asked to stop; closing the
// program asks before it stops them. Workers may call it from their own threads; the changed
// signal reaches receivers in their own thread.
#include <optional>

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

class Operations : public QObject
{
    Q_OBJECT
public:
    // Who registers: equal group, text and owner name restart a finished entry in place.
    struct Start
    {
        QString group;             // caption of the owning tool; names the menu's submenu
        QString text;              // what this run works on
        QString ownerName;         // object name of the window or command that shows this work
        QString path;              // a folder or file that belongs to it; may be empty
        QString extra;             // the caller's own item
        bool askBeforeStop = true; // false: work that loses nothing when stopped (reading a file)
    };

    struct Entry
    {
        int id = 0; // the key: unique among the listed entries
        QString group;
        QString caption; // the text of the start
        QString ownerName;
        QString path;
        QString extra;
        QString startTime; // local time of the start, as the locale writes it long
        qint64 startMs = 0;
        qint64 endMs = 0; // 0 while running
        QString resultText;
        bool running = true;
        bool failed = false;
        int progress = -1; // percent; -1 while unknown
        bool stopRequested = false;
        bool askBeforeStop = true;

        qint64 elapsedMs(qint64 now) const { return (running ? now : endMs) - startMs; }
    };

    // Registers work, or restarts a finished entry of equal group, text and owner under its
    // old key. A running entry is never restarted: its own worker's end would finish the new run.
    // Once the program closes, late work is only appended.
    int start(const Start& s);
    // Lists new work without a group; the id identifies it until end().
    int begin(const QString& caption, bool askBeforeStop = true);
    void setProgress(int id, int percent);
    // Marks the work finished with its result.
    void finish(int id, const QString& resultText = QString(), bool failed = false);
    void end(int id) { finish(id); }

    // Removes one finished entry: by id (id != -1), else the first of this group with this
    // extra (any extra when anyExtra). Running entries are never removed.
    bool remove(int id, const QString& group = QString(), const QString& extra = QString(), bool anyExtra = false);
    // Every finished entry of a group.
    void removeGroup(const QString& group);
    // The whole history of finished work; ids start at 1 again once nothing is listed.
    void clearFinished();

    // A stop request only marks the work; the work looks at the mark and ends itself.
    void requestStop(int id);
    void requestStopAll();
    bool stopRequested(int id) const;

    QList<Entry> running() const;
    QList<Entry> entries() const;
    std::optional<Entry> entry(int id) const;
    bool isEmpty() const; // nothing runs

    // "R/T": running and listed entries, "[X]" in front when any failed; empty when nothing is listed.
    QString countsCaption() const;
    static QString countsCaption(const QList<Entry>& entries);

    // The menu: one submenu per group (groups told apart without regard to case, the first
    // spelling kept, sorted without regard to case) with its entries in registration order;
    // entries without a group, or whose group differs from its submenu's only in case, stand
    // directly in the menu after the submenus.
    struct MenuGroup
    {
        QString caption;
        QList<Entry> entries;
    };
    struct MenuLayout
    {
        QList<MenuGroup> groups;
        QList<Entry> loose;
    };
    static MenuLayout menuLayout(const QList<Entry>& entries);
    // "start - text (Kész: n ms)" or "start - text (Futtatás... n ms)", "[X] " in front on failure.
    static QString menuCaption(const Entry& entry, qint64 nowMs, const QString& doneWord, const QString& runningWord);

    // Milliseconds of a clock that only goes forward, shared by every entry.
    static qint64 nowMs();

signals:
    void changed();
    // A start: the panel shows its counts and starts to blink.
    void started(int id);

private:
    mutable QMutex m_mutex;
    QList<Entry> m_entries;
    int m_lastId = 0;
};

// One piece of running work for as long as it lives.
class RunningOperation
{
public:
    explicit RunningOperation(const QString& caption, bool askBeforeStop = true);
    explicit RunningOperation(const Operations::Start& start);
    ~RunningOperation();
    RunningOperation(const RunningOperation&) = delete;
    RunningOperation& operator=(const RunningOperation&) = delete;

    int id() const { return m_id; }
    void setProgress(int percent);
    bool stopRequested() const;
    // What the end reports: the log shown from the menu, and whether the work failed.
    void setResult(const QString& text, bool failed);

private:
    int m_id;
    QString m_result;
    bool m_failed = false;
};

namespace nrv {
Operations& operations();
} // namespace nrv
