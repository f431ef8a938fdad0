#pragma once
// The tips of the tip bar: each entry is shown once a run, in the order asked; the first entry
// of the queue is the one on screen.
#include <QStringList>

#include "core/capabilities/ShownTips.h"

class TipQueue : public ShownTips
{
public:
    // Entry text: the tip (behind "<file name> : " when a file is given), then "|$F$<file>"
    // and "|$A$<command>" when given. `text` replaces tip line `number` when not empty.
    static QString entry(int number, const QString& fileName, const QString& commandName, const QString& text);
    // True when `number` is one of the comma-separated numbers of `disabledList`.
    static bool isDisabled(int number, const QString& disabledList);
    // Milliseconds a tip stays fully shown: (delay + length/25 rounded half-even) seconds.
    static int showMilliseconds(int delaySeconds, const QString& entry);

    // Queues `entry` unless it was shown this run (force forgets that it was). Returns true
    // when the entry was queued; `label` records it with its caption for the tips list.
    bool request(const QString& entry, bool force, const QString& label = QString());

    bool hasQueued() const { return !m_queue.isEmpty(); }
    QString current() const { return m_queue.value(0); }
    void popCurrent()
    {
        if (!m_queue.isEmpty())
            m_queue.removeFirst();
    }

    const QStringList& shown() const { return m_shown; }
    const QStringList& queue() const { return m_queue; }
    QStringList shownWithCaption() const override { return m_shownWithCaption; }

private:
    QStringList m_shown;
    QStringList m_queue;
    QStringList m_shownWithCaption;
};
