/*
 * Measures the time between start-up labels and logs shutdown steps, doing nothing unless
 * developer mode is on. Start-up lines queue in memory until setDebugFolder() names a folder,
 * which flushes them; later ones go straight to the day's file. Shutdown lines need an "INIT" step
 * first, because that creates the file the others are appended to.
 */
#include "core/Trace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "core/ProcessFlags.h"
#include "utils/LegacyCodePage.h"

Trace& Trace::instance()
{
    static Trace t;
    return t;
}

Trace::Trace()
{
    reset();
}

qint64 Trace::ticks() const
{
    // Starts at the first call and is shared by all later ones; reset() does not restart it.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return m_clock ? m_clock->elapsedMs() : clock.elapsed();
}

QDateTime Trace::now() const
{
    return m_clock ? m_clock->now() : QDateTime::currentDateTime();
}

void Trace::reset()
{
    m_clock = nullptr;
    m_folder.clear();
    m_pending.clear();
    m_slow.clear();
    m_started = false;
    m_previous = 0;
    m_stopFile.clear();
}

void Trace::setDebugFolder(const QString& folder)
{
    m_folder = folder;
    if (m_pending.isEmpty() || m_folder.isEmpty())
        return;
    // The queue is emptied before the folder is tried, so lines that cannot be written are not
    // kept for another call.
    const QStringList lines = m_pending;
    m_pending.clear();
    if (!QDir().mkpath(m_folder))
        return;
    const QString file = QDir(m_folder).filePath(QStringLiteral("start_") + now().toString(QStringLiteral("yyyyMMdd")));
    for (const QString& l : lines)
        appendLine(file, l);
}

void Trace::appendLine(const QString& file, const QString& line)
{
    // The file is opened and closed for each line, so earlier lines are already handed over if the
    // program dies midway.
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(LegacyCodePage::fromUnicode(line + QStringLiteral("\r\n")));
}

void Trace::startup(const QString& label)
{
    if (!nrv::developerMode)
        return;
    const qint64 t = ticks();
    // The first label has nothing before it and is logged with 0. Labels at 1000 and 1250 ms give
    // 0 and 250, and the second also counts as slow; exactly 200 does not.
    if (!m_started) {
        m_started = true;
        m_previous = t;
    }
    const QString line = label + QLatin1Char(' ') + QString::number(t - m_previous);
    if (t - m_previous > 200)
        m_slow.append(line);
    m_previous = t;
    if (m_folder.isEmpty()) {
        m_pending.append(line);
        return;
    }
    // A trace is never a reason to stop: a folder that cannot be made skips the line.
    if (!QDir().mkpath(m_folder))
        return;
    appendLine(QDir(m_folder).filePath(QStringLiteral("start_") + now().toString(QStringLiteral("yyyyMMdd"))), line);
}

void Trace::shutdown(const QString& label, bool closingOnly)
{
    if (!nrv::developerMode)
        return;
    if (closingOnly && !nrv::closingFlag)
        return;
    // Sent before any file check, so listeners hear the step even when no file can be written.
    emit shutdownStep(label);
    if (label == QLatin1String("INIT")) {
        if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
            return;
        const QDateTime t = now();
        m_stopFile = QDir(m_folder).filePath(QStringLiteral("stop_") + t.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
                                             + t.toString(QStringLiteral("HHmmss")));
        QFile f(m_stopFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // An empty name makes the steps after a failed "INIT" skip writing.
            m_stopFile.clear();
            return;
        }
    }
    if (m_stopFile.isEmpty())
        return;
    appendLine(m_stopFile, label);
}

void traceStartup(const QString& label)
{
    Trace::instance().startup(label);
}

void traceShutdown(const QString& label, bool closingOnly)
{
    Trace::instance().shutdown(label, closingOnly);
}
