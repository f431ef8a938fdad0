/*
 * Fills the places in one pass over the original text, so an inserted value is never searched
 * again.
 */
#include "utils/TextPlaces.h"

QString fillPlaces(const QString& text, const QStringList& values)
{
    static const QLatin1String place("%s");
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    int next = 0;
    for (qsizetype at = text.indexOf(place); at >= 0; at = text.indexOf(place, from)) {
        out += QStringView(text).mid(from, at - from);
        // Two values and three places use the indexes 0, 1, 1.
        if (!values.isEmpty())
            out += values.at(qMin(next++, int(values.size()) - 1));
        from = at + place.size();
    }
    out += QStringView(text).mid(from);
    return out;
}
