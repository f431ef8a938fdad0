#include "html/emmet/EmmetFilters.h"

#include <QStringList>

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
    QList<bool> inserted(lines.size(), false); // comment lines are never examined
    for (int i = 0; i < lines.size(); ++i) {
        if (inserted.at(i))
            continue;
        const QString line = lines.at(i);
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
        // Count the element's own name: an occurrence after "/" closes, any other opens.
        int depth = 1;
        int closing = -1;
        for (int j = i; j < lines.size() && closing < 0; ++j) {
            if (inserted.at(j))
                continue;
            const QString& l = lines.at(j);
            const qsizetype at = l.indexOf(name, j == i ? lt + 2 : 0);
            if (at < 0)
                continue;
            depth += (at > 0 && l.at(at - 1) == QLatin1Char('/')) ? -1 : 1;
            if (depth == 0)
                closing = j;
        }
        if (closing < 0)
            continue;
        const QString& closeLine = lines.at(closing);
        qsizetype tabs = 0;
        while (tabs < closeLine.size() && closeLine.at(tabs) == QLatin1Char('\t'))
            ++tabs;
        lines.insert(closing + 1, closeLine.left(tabs) + comment);
        inserted.insert(closing + 1, true);
    }
    QString out;
    for (const QString& l : lines)
        out += l + kCrLf;
    return out;
}

} // namespace EmmetFilters
