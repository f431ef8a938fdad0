/*
 * Cuts a text into tips by noting the index of each blank line once, in the constructor; titles
 * and bodies are then looked up from those indexes. Lines ahead of the first blank one belong to
 * no tip.
 */
#include "search/find/TipsText.h"

#include <QFile>

TipsText::TipsText(const QStringList& lines) : m_lines(lines)
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).trimmed().isEmpty())
            m_blankLines.append(i);
}

TipsText TipsText::builtin()
{
    QFile f(QStringLiteral(":/search/tips.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return TipsText({});
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return TipsText(text.split(QLatin1Char('\n')));
}

int TipsText::wrap(int n) const
{
    const int e = count();
    if (n > e)
        return 1;
    if (n <= 0)
        return e;
    return n;
}

QString TipsText::title(int n) const
{
    n = wrap(n);
    // Still needed after wrap(): with no tips, 1 wraps to 1 and 0 to 0.
    if (n < 1 || n > count())
        return {};
    // value() gives an empty title when the blank line is the last line.
    return m_lines.value(m_blankLines.at(n - 1) + 1);
}

QString TipsText::body(int n) const
{
    n = wrap(n);
    if (n < 1 || n > count())
        return {};
    const int end = n < count() ? m_blankLines.at(n) : int(m_lines.size());
    QString out;
    for (int i = m_blankLines.at(n - 1) + 2; i < end; ++i)
        out += m_lines.at(i) + QLatin1Char('\n');
    return out;
}
