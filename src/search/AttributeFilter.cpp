/*
 * Turns legend lines into token looks and tests a token's look against a stored set of them.
 * parseEntries keeps no state; its result takes effect once passed to setLooks, and matches then
 * walks the stored looks until one agrees. The full-text flag overrides the looks.
 */
#include "search/AttributeFilter.h"

#include <QStringList>

#include "core/ProcessFlags.h"
#include "utils/LineEnd.h"

namespace {

// Accepts 0 to 4294967295, so the caller's cast to quint32 loses nothing. A failed parse still
// writes 0 to `value`, hence callers look at the result first.
bool readNumber(const QString& text, qint64& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok && value >= 0 && value <= 0xFFFFFFFFLL;
}

} // namespace

QVector<HighlightAttribute> AttributeFilter::parseEntries(const QString& entryLines)
{
    QVector<HighlightAttribute> looks;
    const QStringList lines = splitAtLineBreaks(entryLines, Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // "Number(255|0|5)" gives name "Number", foreground 255, background 0 and style 5. Without
        // "(" the whole line is read as values and the name stays empty.
        const qsizetype open = line.indexOf(QLatin1Char('('));
        QString values = open < 0 ? line : line.mid(open + 1);
        if (values.endsWith(QLatin1Char(')')))
            values.chop(1);
        if (!values.contains(QLatin1Char('|')))
            continue;
        const QStringList parts = values.split(QLatin1Char('|'));
        HighlightAttribute look;
        look.name = open < 0 ? QString() : line.left(open);
        qint64 n = 0;
        if (readNumber(parts.value(0), n))
            look.foreground = quint32(n);
        if (readNumber(parts.value(1), n))
            look.background = quint32(n);
        if (readNumber(parts.value(2), n))
            look.style = int(n & 0xF); // bold, italic, underline, strike-out
        looks.append(look);
    }
    return looks;
}

void AttributeFilter::reset(bool fullText)
{
    m_looks.clear();
    // False leaves the flag as it was; turning it off takes setFullText(false).
    if (fullText)
        m_fullText = true;
}

bool AttributeFilter::matches(const HighlightAttribute& look) const
{
    if (m_fullText)
        return true;
    for (const HighlightAttribute& wanted : m_looks) {
        if (nrv::closingFlag.load())
            return false;
        if (wanted.sameLook(look))
            return true;
    }
    return false;
}
