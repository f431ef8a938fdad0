/*
 * Keeps the reference as plain lines and searches them from the top at each request; the first
 * matching block wins.
 */
#include "html/reference/TagReference.h"
#include "utils/LineEnd.h"

void TagReference::setText(const QString& text)
{
    m_lines = text.isEmpty() ? QStringList() : splitAtLineBreaks(text);
    // A closing line break leaves an empty last entry.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    if (!m_lines.isEmpty() && m_lines.first().startsWith(QLatin1Char('<')))
        m_lines.removeFirst();
}

QStringList TagReference::block(const QString& key, QChar blockBegin) const
{
    // The " - " keeps "<A" from matching "<ABBR - ".
    const QString head = key.toUpper() + QStringLiteral(" - ");
    QStringList out;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!m_lines.at(i).toUpper().startsWith(head))
            continue;
        out.append(m_lines.at(i));
        for (int j = i + 1; j < m_lines.size() && !m_lines.at(j).startsWith(blockBegin); ++j)
            out.append(m_lines.at(j));
        break;
    }
    return out;
}
