#pragma once
// Trace logs of start-up and shutdown, written only in developer mode into the data folder's
// "Debug" folder: "start_yyyyMMdd" (label and milliseconds since the previous label, appended
// through the day) and "stop_yyyyMMdd_HHmmss" (one file per shutdown, begun by "INIT").
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class Trace
{
public:
    static Trace& instance();

    // Lines of start-up before the data folder is fixed wait in memory; then the folder is set.
    void setDebugFolder(const QString& folder);
    QString debugFolder() const { return m_folder; }

    void startup(const QString& label);
    void shutdown(const QString& label, bool closingOnly = false);

    // Start-up steps that took more than 200 ms ("DT_lines").
    QStringList slowLines() const { return m_slow; }
    QString shutdownFile() const { return m_stopFile; }

    // Clock in milliseconds and wall clock, for tests.
    std::function<qint64()> ticks;
    std::function<QDateTime()> now;
    // "Bezáráskor hibakeresés": a box before every shutdown step.
    std::function<void(const QString&)> stepBox;

    void reset();

private:
    Trace();
    void appendLine(const QString& file, const QString& line);

    QString m_folder;
    QStringList m_pending;
    QStringList m_slow;
    bool m_started = false;
    qint64 m_previous = 0;
    QString m_stopFile;
};

// The routines by their usual names.
void TraceStartup(const QString& label);
void TraceShutdown(const QString& label, bool closingOnly = false);
