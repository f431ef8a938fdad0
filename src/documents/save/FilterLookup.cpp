/*
 * Splits the filter at "|", where every second part is a mask list, then searches those lists or
 * reads one of them.
 */
#include "documents/save/FilterLookup.h"

#include <QStringList>

QString filterEntryLookup(const QString& filter, int entry, const QString& extension)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList masks;
    for (qsizetype i = 1; i < parts.size(); i += 2)
        masks << parts.at(i);
    if (!extension.isEmpty()) {
        // The closing ";" on both sides makes the match whole: "*.htm;" is not found in "*.html;",
        // but is found in "*.html;*.htm;".
        const QString ext = QString(extension).remove(QLatin1Char('.')) + QLatin1Char(';');
        for (qsizetype i = 0; i < masks.size(); ++i) {
            const QString list = masks.at(i) + QLatin1Char(';');
            if (list.contains(QLatin1String("*.") + ext, Qt::CaseInsensitive))
                return QString::number(i + 1);
        }
        return QStringLiteral("0");
    }
    if (entry < 1 || entry > masks.size())
        return {};
    const QString mask = masks.at(entry - 1).trimmed();
    if (mask == QLatin1String("*.*"))
        return {};
    // For "*.a; *.b" this leaves ".a .b", and the part before the blank is ".a".
    QString first = QString(mask).remove(QLatin1Char(';')).remove(QLatin1Char('*')).section(QLatin1Char(' '), 0, 0);
    return first == QLatin1String(".") ? QString() : first;
}
