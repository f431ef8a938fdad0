/*
 * Turns a pipe-separated filter into Qt name filters: the text is cut at the pipes, taken two
 * parts at a time, and each pair's masks and description are cleaned before they are joined again.
 */
#include "utils/DialogFilters.h"

#include <QRegularExpression>

namespace {
// Repeated masks are dropped after "*.*" has become "*": "*.txt;*.*;*.txt" gives "*.txt *". A list
// without masks matches everything.
QString qtMasks(const QString& masks)
{
    QStringList out;
    const QStringList parts = masks.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    for (const QString& mask : parts) {
        const QString m = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
        if (!out.contains(m))
            out << m;
    }
    return out.isEmpty() ? QStringLiteral("*") : out.join(QLatin1Char(' '));
}

// "Minden állomány (*.*)" -> "Minden állomány": Qt reads the last parentheses as the masks.
QString bareDescription(const QString& description)
{
    QString d = description.trimmed();
    if (d.endsWith(QLatin1Char(')'))) {
        const qsizetype open = d.lastIndexOf(QLatin1Char('('));
        // A description that is nothing but parentheses is kept, as cutting it would leave no
        // name.
        if (open > 0)
            d = d.left(open).trimmed();
    }
    return d;
}
} // namespace

QStringList qtNameFilters(const QString& pipeFilter)
{
    if (pipeFilter.trimmed().isEmpty())
        return {};
    // A bare mask list is its own description.
    if (!pipeFilter.contains(QLatin1Char('|')))
        return {qtMasks(pipeFilter) + QStringLiteral(" (") + qtMasks(pipeFilter) + QLatin1Char(')')};
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    // "A|*.a|B|*.b|" splits into five parts; the bound leaves out the empty last one, and likewise
    // a description with no mask part behind it.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString& masks = parts.at(i + 1);
        if (description.trimmed().isEmpty() && masks.trimmed().isEmpty())
            continue;
        const QString qt = qtMasks(masks);
        QString name = bareDescription(description);
        if (name.isEmpty())
            name = qt;
        out << name + QStringLiteral(" (") + qt + QLatin1Char(')');
    }
    return out;
}

QString qtFilterString(const QString& pipeFilter)
{
    return qtNameFilters(pipeFilter).join(QStringLiteral(";;"));
}
