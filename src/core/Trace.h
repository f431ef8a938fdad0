#pragma once
// Trace logs of start-up and shutdown, written only in developer mode into the data folder's
// "Debug" folder: "start_yyyyMMdd" (label and milliseconds since the previous label, appended
// through the day) and "stop_yyyyMMdd_HHmmss" (one file per shutdown, begun by "INIT").
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class Trace : public QObject
{
    Q_OBJECT
public:
    static Trace& instance();

    // The clock of the trace: milliseconds since start and the wall clock. Tests hand in their
    // own; nullptr: the system's.
    class Clock
    {
    public:
        virtual ~Clock() = default;
        virtual qint64 elapsedMs() const = 0;
        virtual QDateTime now() const = 0;
    };
    void setClock(const Clock* clock) { m_clock = clock; }

    // Lines of start-up before the data folder is fixed wait in memory; then the folder is set.
    void setDebugFolder(const QString& folder);
    QString debugFolder() const { return m_folder; }

    void startup(const QString& label);
    void shutdown(const QString& label, bool closingOnly = false);

    // Start-up steps that took more than 200 ms ("DT_lines").
    QStringList slowLines() const { return m_slow; }
    QString shutdownFile() const { return m_stopFile; }

    void reset();

signals:
    // A shutdown step is being traced (developer mode), before its line is written.
    void shutdownStep(const QString& label);

private:
    Trace();
    void appendLine(const QString& file, const QString& line);
    qint64 ticks() const;
    QDateTime now() const;

    const Clock* m_clock = nullptr;

    QString m_folder;
    QStringList m_pending;
    QStringList m_slow;
    bool m_started = false;
    qint64 m_previous = 0;
    QString m_stopFile;
};

// The routines by their usual names.
void traceStartup(const QString& label);
void traceShutdown(const QString& label, bool closingOnly = false);
