#include "html/emmet/EmmetFilters.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace EmmetFilters {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The text between the first two double quotes after the first `key` of the line.
QString quotedAfter(const QString& line, const QString& key, qsizetype* keyAt)
{
    *keyAt = line.indexOf(key);
    if (*keyAt < 0)
        return {};
    const qsizetype open = line.indexOf(QLatin1Char('"'), *keyAt);
    const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0) {
        *keyAt = -1;
        return {};
    }
    return line.mid(open + 1, close - open - 1);
}
} // namespace

QString escape(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QString singleLine(const QString& text)
{
    QString out;
    for (const QString& line : text.split(kCrLf))
        out += line.trimmed();
    return out;
}

QString comments(const QString& text)
{
    QStringList lines = text.split(kCrLf);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    const int n = int(lines.size());
    // The comments that go below each line, the latest first (each went in right below its
    // closing line). Kept aside rather than inserted: inserting line by line was quadratic.
    QList<QStringList> below(n);

    // Per element name, the running count over the lines of its first occurrence in each (one
    // after "/" closes, any other opens), and the lines at which each count is reached: the line
    // that closes an element is the first one after it at which the count falls by its depth.
    struct Counts
    {
        QList<int> running;
        QHash<int, QList<int>> linesAt;
    };
    QHash<QString, Counts> counts;
    const auto countsOf = [&](const QString& name) -> const Counts& {
        if (const auto it = counts.constFind(name); it != counts.cend())
            return *it;
        Counts c;
        c.running.resize(n);
        int sum = 0;
        for (int j = 0; j < n; ++j) {
            const QString& l = lines.at(j);
            if (const qsizetype at = l.indexOf(name); at >= 0)
                sum += (at > 0 && l.at(at - 1) == QLatin1Char('/')) ? -1 : 1;
            c.running[j] = sum;
            c.linesAt[sum].append(j);
        }
        return *counts.insert(name, std::move(c));
    };

    for (int i = 0; i < n; ++i) {
        const QString& line = lines.at(i);
        qsizetype idAt = -1;
        qsizetype classAt = -1;
        const QString id = quotedAfter(line, QStringLiteral("id="), &idAt);
        const QString cls = quotedAfter(line, QStringLiteral("class="), &classAt);
        if (idAt < 0 && classAt < 0)
            continue;
        QString comment = QStringLiteral("<!-- /");
        if (idAt >= 0)
            comment += QLatin1Char('#') + id;
        if (classAt >= 0)
            comment += QLatin1Char('.') + cls;
        comment += QStringLiteral(" -->");

        const qsizetype from = classAt >= 0 ? classAt : idAt;
        const qsizetype lt = line.lastIndexOf(QLatin1Char('<'), from);
        const qsizetype blank = lt < 0 ? -1 : line.indexOf(QLatin1Char(' '), lt + 1);
        if (lt < 0 || blank < 0 || blank == lt + 1)
            continue;
        const QString name = line.mid(lt + 1, blank - lt - 1);
        // The element's own line counts only after its name.
        int depth = 1;
        int closing = -1;
        if (const qsizetype own = line.indexOf(name, lt + 2); own >= 0) {
            depth += (own > 0 && line.at(own - 1) == QLatin1Char('/')) ? -1 : 1;
            if (depth == 0)
                closing = i;
        }
        if (closing < 0) {
            const Counts& c = countsOf(name);
            if (const auto at = c.linesAt.constFind(c.running.at(i) - depth); at != c.linesAt.cend()) {
                const auto next = std::upper_bound(at->cbegin(), at->cend(), i);
                if (next != at->cend())
                    closing = *next;
            }
        }
        if (closing < 0)
            continue;
        const QString& closeLine = lines.at(closing);
        qsizetype tabs = 0;
        while (tabs < closeLine.size() && closeLine.at(tabs) == QLatin1Char('\t'))
            ++tabs;
        below[closing].prepend(closeLine.left(tabs) + comment);
    }
    QString out;
    for (int j = 0; j < n; ++j) {
        out += lines.at(j) + kCrLf;
        for (const QString& c : std::as_const(below.at(j)))
            out += c + kCrLf;
    }
    return out;
}

} // namespace EmmetFilters
