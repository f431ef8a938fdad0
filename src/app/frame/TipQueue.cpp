/*
 * Builds tip entries and queues each one once a run. entry() packs the tip, file and command into
 * one string, which request() uses both as the queue item and as the key for spotting repeats.
 */
#include "app/frame/TipQueue.h"

#include <QFileInfo>

#include "core/messages/DisplayTextRules.h"
#include "core/TextTables.h"

QString TipQueue::entry(int number, const QString& fileName, const QString& commandName, const QString& text)
{
    QString tip = text.isEmpty() ? nrv::texts().tip(number) : text;
    if (!fileName.isEmpty())
        tip = QFileInfo(fileName).fileName() + QStringLiteral(" : ") + tip;
    QString e = tip;
    if (!fileName.isEmpty())
        e += QStringLiteral("|$F$") + fileName;
    if (!commandName.isEmpty())
        e += QStringLiteral("|$A$") + commandName;
    return e;
}

bool TipQueue::isDisabled(int number, const QString& disabledList)
{
    // Commas around both sides make whole numbers match: 3 is not found in "1,13", since ",1,13,"
    // lacks ",3,".
    return (QLatin1Char(',') + disabledList + QLatin1Char(',')).contains(QLatin1Char(',') + QString::number(number) + QLatin1Char(','));
}

int TipQueue::showMilliseconds(int delaySeconds, const QString& entry)
{
    // The whole entry counts, "|$F$" and "|$A$" parts included: delay 3 and 60 characters give 3 +
    // 2 (from 2.4) = 5000.
    return int((delaySeconds + frame::roundHalfEven(entry.size() / 25.0)) * 1000);
}

bool TipQueue::request(const QString& entry, bool force, const QString& label)
{
    if (force)
        m_shown.removeAll(entry);
    if (m_shown.contains(entry))
        return false;
    if (!label.isEmpty())
        m_shownWithCaption.append(QLatin1Char('"') + label + QStringLiteral("\": ") + entry);
    m_queue.append(entry);
    m_shown.append(entry);
    return true;
}
