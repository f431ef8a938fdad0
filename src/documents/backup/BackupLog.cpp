/*
 * Formats each backup message into one line, keeps it in a list and passes it on through the added
 * signal.
 */
#include "documents/backup/BackupLog.h"

#include "core/TextTables.h"

QString BackupLog::line(const QString& message, Outcome outcome, const QTime& at)
{
    const int word = outcome == Success ? 3 : outcome == Error ? 4 : 5;
    QString label = nrv::texts().word(word);
    // The built-in Hungarian labels step in only when the text table has no word for the outcome.
    if (label.isEmpty())
        label = outcome == Success ? QStringLiteral("Rendben")
            : outcome == Error     ? QStringLiteral("Hiba")
                                   : QStringLiteral("Figyelmeztetés");
    return at.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" - [") + label + QStringLiteral("] ") + message;
}

void BackupLog::add(const QString& message, Outcome outcome, const QTime& at)
{
    // Stored before the signal, so a receiver that reads lines() or text() already finds the new
    // line.
    m_lines << line(message, outcome, at);
    emit added(m_lines.last());
}

QString BackupLog::text() const
{
    QString out;
    for (const QString& l : m_lines)
        out += l + QLatin1Char('\n');
    return out;
}
