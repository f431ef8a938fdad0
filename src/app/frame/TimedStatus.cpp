/*
 * Switches the status text between a lasting hint and a timed message. showTimed sets a deadline,
 * and the owner must call poll, as nothing here ends a message by itself.
 */
#include "app/frame/TimedStatus.h"

#include <QDateTime>
#include <algorithm>

#include "core/messages/DisplayTextRules.h"

TimedStatus::TimedStatus(Clock clock) : m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{}

int TimedStatus::intervalFor(int characters)
{
    // 10 characters give 2.5, rounded to 2000 ms; 14 give 3.5, rounded to 4000 ms.
    return int(std::max<qint64>(1000, frame::roundHalfEven(characters / 4.0) * 1000));
}

void TimedStatus::hint(const QString& text)
{
    if (m_timed)
        m_pending = text;
    else
        m_text = text;
}

int TimedStatus::showTimed(const QString& oneLine, int characters)
{
    // A second message during the first must not save the first as the text to return to.
    if (!m_timed)
        m_pending = m_text;
    m_text = oneLine;
    const int interval = intervalFor(characters);
    m_timed = true;
    m_deadline = m_clock() + interval;
    return interval;
}

bool TimedStatus::poll(bool force)
{
    if (!m_timed || (!force && m_clock() < m_deadline))
        return false;
    m_timed = false;
    m_text = m_pending;
    m_pending.clear();
    return true;
}

qint64 TimedStatus::remaining() const
{
    return m_timed ? std::max<qint64>(0, m_deadline - m_clock()) : 0;
}
