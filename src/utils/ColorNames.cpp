/*
 * Sums c * (c + 100) over at most three characters before the first space, so "A" gives 65 * 165 =
 * 10725.
 */
#include "utils/ColorNames.h"
#include <QDir>
#include <QVector>

int colorFromName(const QString& name)
{
    if (name.isEmpty())
        return 0;
    qsizetype n = name.indexOf(u' ');
    if (n < 0)
        n = name.size();
    n = qMin<qsizetype>(n, 3);
    int sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int c = name.at(i).unicode();
        sum += c * (c + 100);
    }
    return sum;
}
