/*
 * Turns template text with "|" markers into finished markup and takes such text apart. The filling
 * works on a copy of the body, one named item after another, and stripping a template is the same
 * filling with empty values. The remaining helpers are independent string functions, and no state
 * passes from one call to the next.
 */
#include "html/CodeTemplateFill.h"

#include "core/settings/CodeTemplates.h"

#include <QRegularExpression>

namespace codeTemplate {

QString fill(const QString& body, const QString& parameters, const ValueQuoting& quoting)
{
    QString t = body;
    if (!t.contains(QLatin1Char('|')))
        return t;
    const QString doubled = quoting.quote + quoting.quote;
    const QStringList items = parameters.split(QLatin1Char('|'));
    for (const QString& item : items) {
        const int eq = item.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? QString() : item.left(eq);
        const QString value = eq < 0 ? item : item.mid(eq + 1);
        // The bars around a marker are put back, because neighbouring markers share one: in
        // "<td|'align'|'width'|>" the second marker could not be found if the first took its
        // closing bar along.
        QString quoted = QStringLiteral("|"), plain = QStringLiteral("|");
        if (!value.isEmpty() && value != doubled) {
            quoted = QLatin1Char('|') + name + QLatin1Char('=') + quoteValue(value, QStringLiteral(" "), quoting) + QLatin1Char('|');
            plain = QLatin1Char('|') + name + QLatin1Char('=') + value + QLatin1Char('|');
        }
        // An item without a name would turn every "||" into a value; it fills nothing.
        if (name.isEmpty())
            continue;
        t.replace(QStringLiteral("|'") + name + QStringLiteral("'|"), quoted, Qt::CaseInsensitive);
        t.replace(QLatin1Char('|') + name + QLatin1Char('|'), plain, Qt::CaseInsensitive);
    }
    // With "width=5", "<td|width|>" has become "<td|width=5|>" here; the bars turn into blanks and
    // the one before ">" goes, which gives "<td width=5>".
    t.replace(QLatin1Char('|'), QLatin1Char(' '));
    t.replace(QStringLiteral(" >"), QStringLiteral(">"));
    return t;
}

QString bare(const QString& body)
{
    // The lookahead leaves the closing bar unread, so that it can open the next marker as well.
    static const QRegularExpression marker(QStringLiteral("\\|'?([A-Za-z0-9_-]+)'?(?=\\|)"));
    QStringList names;
    for (auto it = marker.globalMatch(body); it.hasNext();)
        names.append(it.next().captured(1) + QLatin1Char('='));
    return fill(body, names.join(QLatin1Char('|')), {});
}

QString part(const QString& body, bool closing, bool dropLast)
{
    const QString t = body.trimmed();
    if (t.isEmpty())
        return {};
    QString p;
    if (closing) {
        const int lt = t.lastIndexOf(QLatin1Char('<'));
        // A body without "<" is its own closing part, while one without ">" has no opening part.
        p = lt < 0 ? t : t.mid(lt);
    } else {
        const int gt = t.indexOf(QLatin1Char('>'));
        p = gt < 0 ? QString() : t.left(gt + 1);
    }
    if (dropLast && !p.isEmpty())
        p.chop(1);
    return p;
}

QString listValue(const QString& valuesLine, int index, const QString& fallback)
{
    const QString v = valuesLine.split(QLatin1Char('|')).value(index);
    return v.isEmpty() ? fallback : v;
}

QString parameterValues(const QStringList& parameterEntries, int number, bool withEmpty)
{
    const QString body = CodeTemplates::entryBody(parameterEntries, number);
    const QString line = body.section(QStringLiteral("\r\n"), 0, 0);
    if (!line.contains(QLatin1Char('|')))
        return line;
    QStringList values = line.split(QLatin1Char('|'));
    // A closing bar ends the list and adds no value: "a|b|" gives two lines, not three.
    if (line.endsWith(QLatin1Char('|')))
        values.removeLast();
    if (withEmpty)
        values.prepend(QString());
    QString out;
    for (const QString& v : std::as_const(values))
        out += v + QStringLiteral("\r\n");
    return out;
}

} // namespace codeTemplate
