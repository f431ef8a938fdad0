#include "editor/control/RegexSearchEngine.h"

#include "editor/control/DocEditor.h"

void RegexSearchEngine::setPattern(const QString& pattern, int options)
{
    QString p = pattern;
    if (options & FindWholeWord)
        p = QStringLiteral("\\b(?:") + pattern + QStringLiteral(")\\b");
    QRegularExpression::PatternOptions po = QRegularExpression::UseUnicodePropertiesOption;
    if (!(options & FindMatchCase))
        po |= QRegularExpression::CaseInsensitiveOption;
    m_re = QRegularExpression(p, po);
}

QString RegexSearchEngine::patternError() const
{
    return m_re.isValid() ? QString() : m_re.errorString();
}

QList<SearchEngine::Match> RegexSearchEngine::findAll(const QString& line) const
{
    QList<Match> out;
    if (!m_re.isValid() || m_re.pattern().isEmpty())
        return out;
    auto it = m_re.globalMatch(line);
    while (it.hasNext()) {
        auto m = it.next();
        if (m.capturedLength() > 0)
            out.append({int(m.capturedStart()) + 1, int(m.capturedLength()), m.capturedTexts()});
    }
    return out;
}

QString RegexSearchEngine::replace(const Match& match, const QString& replacement) const
{
    return expandTemplate(match.groups, replacement);
}

QString RegexSearchEngine::expandTemplate(const QStringList& groups, const QString& r)
{
    QString out;
    out.reserve(r.size());
    for (int i = 0; i < r.size(); ++i) {
        QChar c = r.at(i);
        if (c == QLatin1Char('\\') && i + 1 < r.size()) {
            QChar n = r.at(i + 1);
            if (n == QLatin1Char('n')) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (n == QLatin1Char('t')) {
                out += QLatin1Char('\t');
                ++i;
                continue;
            }
            if (n == QLatin1Char('\\') || n == QLatin1Char('$')) {
                out += n;
                ++i;
                continue;
            }
        } else if (c == QLatin1Char('$') && i + 1 < r.size()) {
            QChar n = r.at(i + 1);
            if (n.isDigit()) {
                out += groups.value(n.digitValue());
                ++i;
                continue;
            }
            if (n == QLatin1Char('{')) {
                int close = r.indexOf(QLatin1Char('}'), i + 2);
                bool ok = false;
                int g = close > 0 ? r.mid(i + 2, close - i - 2).toInt(&ok) : 0;
                if (ok) {
                    out += groups.value(g);
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}
