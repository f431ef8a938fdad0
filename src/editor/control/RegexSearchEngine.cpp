#include "editor/control/RegexSearchEngine.h"

#include <algorithm>

void RegexSearchEngine::setPattern(const QString& pattern, int options)
{
    QString p = pattern;
    if (options & FindWholeWord)
        p = QStringLiteral("\\b(?:") + pattern + QStringLiteral(")\\b");
    QRegularExpression::PatternOptions po = QRegularExpression::UseUnicodePropertiesOption;
    if (!(options & FindMatchCase))
        po |= QRegularExpression::CaseInsensitiveOption;
    m_re = QRegularExpression(p, po);
    // Line breaks are CR, LF or both, as the editor's lines end.
    const std::optional<QString> inLines = inLinesPattern(pattern);
    m_linesRe = QRegularExpression();
    if (inLines && m_re.isValid()) {
        const QString whole = (options & FindWholeWord) ? QStringLiteral("\\b(?:") + *inLines + QStringLiteral(")\\b") : *inLines;
        m_linesRe = QRegularExpression(QStringLiteral("(*ANYCRLF)") + whole, po | QRegularExpression::MultilineOption);
    }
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
    // Empty matches count: "^" stands at every line's start. After one the search goes on a
    // character (a whole surrogate pair) further, and an empty match right after a match is one.
    auto it = m_re.globalMatch(line);
    while (it.hasNext()) {
        auto m = it.next();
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

namespace {
// Escapes that match no line break, outside and inside a class: digits, word characters,
// non-blanks, horizontal blanks, non-vertical blanks, non-newlines and a few control characters.
bool isLineSafeEscape(QChar c, bool inClass)
{
    static const QString outside = QStringLiteral("dwShVNbBtaef");
    static const QString inside = QStringLiteral("dwShVtaef");
    return (inClass ? inside : outside).contains(c);
}

// A character an escape makes literal: anything but an ASCII letter or digit.
bool isEscapedLiteral(QChar c)
{
    return !(c.unicode() < 128 && c.isLetterOrNumber()) && c != QLatin1Char('\r') && c != QLatin1Char('\n');
}

bool isSearchLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}
} // namespace

std::optional<QString> RegexSearchEngine::inLinesPattern(const QString& p)
{
    QString out;
    out.reserve(p.size() + 16);
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p.at(i);
        if (isSearchLineBreak(c))
            return std::nullopt;
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= n)
                return std::nullopt;
            const QChar e = p.at(i + 1);
            // A back reference \1..\9 matches a group's text, which stays in its line; \0 and
            // longer numbers may be octal codes (\12 is a line feed).
            const bool reference = e >= QLatin1Char('1') && e <= QLatin1Char('9') && !(i + 2 < n && p.at(i + 2).isDigit());
            if (!reference && !isLineSafeEscape(e, false) && !isEscapedLiteral(e))
                return std::nullopt;
            out += c;
            out += e;
            ++i;
            continue;
        }
        if (c == QLatin1Char('[')) {
            qsizetype j = i + 1;
            const bool negated = j < n && p.at(j) == QLatin1Char('^');
            if (negated)
                ++j;
            const qsizetype first = j;
            QString body;
            bool closed = false;
            int lastCode = -1; // the literal character before, -1 after an escape
            for (; j < n; ++j) {
                const QChar k = p.at(j);
                if (k == QLatin1Char(']') && j > first) {
                    closed = true;
                    break;
                }
                if (isSearchLineBreak(k) || (k == QLatin1Char('[') && j + 1 < n && p.at(j + 1) == QLatin1Char(':')))
                    return std::nullopt;
                if (k == QLatin1Char('\\')) {
                    if (j + 1 >= n || !(isLineSafeEscape(p.at(j + 1), true) || isEscapedLiteral(p.at(j + 1))))
                        return std::nullopt;
                    body += k;
                    body += p.at(++j);
                    lastCode = -1;
                    continue;
                }
                // A range that may reach down to the line breaks' codes.
                if (!negated && k == QLatin1Char('-') && j > first && j + 1 < n && p.at(j + 1) != QLatin1Char(']') && lastCode <= u'\r')
                    return std::nullopt;
                lastCode = k.unicode();
                body += k;
            }
            if (!closed)
                return std::nullopt;
            out += QLatin1Char('[');
            if (negated)
                out += QLatin1Char('^');
            out += body;
            if (negated)
                out += QStringLiteral("\\r\\n");
            out += QLatin1Char(']');
            i = j;
            continue;
        }
        if (c == QLatin1Char('(') && i + 1 < n && p.at(i + 1) == QLatin1Char('*'))
            return std::nullopt; // verbs change the rules of the whole search
        if (c == QLatin1Char('(') && i + 1 < n && p.at(i + 1) == QLatin1Char('?')) {
            // Groups, lookarounds, named and atomic groups; among the inline options only
            // those that leave line breaks and the pattern's reading alone.
            const QStringView rest = QStringView(p).mid(i + 2);
            static const QStringList groups = {QStringLiteral(":"),  QStringLiteral("="),  QStringLiteral("!"),
                                               QStringLiteral("<="), QStringLiteral("<!"), QStringLiteral(">"),
                                               QStringLiteral("|"),  QStringLiteral("P<"), QStringLiteral("'")};
            bool known = std::any_of(groups.begin(), groups.end(), [&](const QString& g) { return rest.startsWith(g); });
            if (!known && rest.startsWith(QLatin1Char('<')) && rest.size() > 1 && rest.at(1).isLetter())
                known = true;
            if (!known) {
                qsizetype k = 0;
                while (k < rest.size() && QStringLiteral("iUJ").contains(rest.at(k)))
                    ++k;
                known = k > 0 && k < rest.size() && (rest.at(k) == QLatin1Char(')') || rest.at(k) == QLatin1Char(':'));
            }
            if (!known)
                return std::nullopt;
        }
        out += c;
    }
    return out;
}

std::optional<QList<SearchEngine::Match>> RegexSearchEngine::findAllInLines(const QString& text, bool groups) const
{
    if (!m_linesRe.isValid() || m_linesRe.pattern().isEmpty())
        return std::nullopt;
    QList<Match> out;
    auto it = m_linesRe.globalMatch(text);
    while (it.hasNext()) {
        // After an empty match at a line's end the search goes on past the whole line break
        // (CR LF is one), so every line gives the empty matches it gives on its own.
        const QRegularExpressionMatch m = it.next();
        out.append({int(m.capturedStart()), int(m.capturedLength()), groups ? m.capturedTexts() : QStringList()});
    }
    // An empty last line: "^" does not match after the text's final line break, where it matches
    // on the line alone.
    if (!text.isEmpty() && isSearchLineBreak(text.back()) && (out.isEmpty() || out.back().position < text.size())) {
        for (const Match& m : findAll(QString()))
            out.append({int(text.size()), 0, groups ? m.groups : QStringList()});
    }
    return out;
}
