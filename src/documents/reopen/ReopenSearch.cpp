/*
 * Filters the history names by a search text and counts down the pause before a search.
 * textChanged sets the counter and tick lowers it until one call reports the end; hits then builds
 * the lines, whose shortcut prefix fileOfLine removes again.
 */
#include "documents/reopen/ReopenSearch.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/ProcessFlags.h"

ReopenSearch::ReopenSearch(ExistsCheck exists) : m_exists(std::move(exists))
{
    if (!m_exists)
        m_exists = [](const QString& file) { return QFileInfo(file).isFile(); };
}

bool ReopenSearch::textChanged(const QString& text)
{
    if (text.size() <= 1)
        return false;
    m_ticksLeft = PauseTicks;
    return true;
}

bool ReopenSearch::tick()
{
    if (m_ticksLeft <= 0)
        return false;
    // After a change three ticks return false, false, true; further ones stop at the check above
    // until the text changes again.
    return --m_ticksLeft == 0;
}

QStringList ReopenSearch::hits(const QStringList& historyNames, const QString& text, bool onlyExisting) const
{
    QStringList lines;
    const QString wanted = text.toLower();
    for (const QString& name : historyNames) {
        // When the program is closing, the loop ends early and the names gathered so far are
        // returned.
        if (nrv::closingFlag.load())
            break;
        if (name.isEmpty() || lines.contains(name))
            continue;
        if (name.toLower().contains(wanted) && (!onlyExisting || m_exists(name)))
            lines << name;
    }
    // The list shows sorted; the shortcuts number the lines as shown.
    lines.sort(Qt::CaseInsensitive);
    // Numbering comes after sorting, since the prefix would disturb the order. A name with "|"
    // gets no prefix but still uses up its number.
    for (int i = 0; i < lines.size() && i < 9; ++i)
        if (!lines.at(i).contains(QLatin1Char('|')))
            lines[i] = QStringLiteral("[Ctrl+%1]|").arg(i + 1) + lines.at(i);
    return lines;
}

QString ReopenSearch::fileOfLine(const QString& line)
{
    // Only the shortcut prefix is cut: a "|" may belong to a file name.
    static const QRegularExpression prefix(QStringLiteral("^\\[Ctrl\\+[1-9]\\]\\|"));
    const QRegularExpressionMatch m = prefix.match(line);
    return m.hasMatch() ? line.mid(m.capturedLength()) : line;
}

void ReopenSearch::remember(QStringList& earlierTexts, const QString& text)
{
    if (!text.isEmpty() && !earlierTexts.contains(text))
        earlierTexts.prepend(text);
}
