/*
 * Finds a literal pattern in one line by repeated forward scans, using the pattern and flags that
 * setPattern stored last; matches never overlap.
 */
#include "editor/control/PlainSearchEngine.h"

void PlainSearchEngine::setPattern(const QString& pattern, int options)
{
    m_pattern = pattern;
    m_matchCase = options & FindMatchCase;
    m_wholeWord = options & FindWholeWord;
}

bool PlainSearchEngine::isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

QList<SearchEngine::Match> PlainSearchEngine::findAll(const QString& line) const
{
    QList<Match> out;
    // An empty pattern would match at the same place forever, since the search resumes at the
    // match's end.
    if (m_pattern.isEmpty())
        return out;
    const Qt::CaseSensitivity cs = m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int from = 0;
    while (true) {
        int at = line.indexOf(m_pattern, from, cs);
        if (at < 0)
            break;
        int end = at + m_pattern.size();
        bool ok = true;
        if (m_wholeWord) {
            if (at > 0 && isWordChar(line.at(at - 1)))
                ok = false;
            if (end < line.size() && isWordChar(line.at(end)))
                ok = false;
        }
        if (ok) {
            out.append({at + 1, int(m_pattern.size())});
            from = end;
        } else {
            // Only one character on, as a valid match may overlap the rejected one: whole-word "a
            // a" in "ba a a" fails at 1, then matches at 3.
            from = at + 1;
        }
    }
    return out;
}

QString PlainSearchEngine::replace(const Match&, const QString& replacement) const
{
    return replacement;
}
