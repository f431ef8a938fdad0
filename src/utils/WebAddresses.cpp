#include "utils/WebAddresses.h"
#include <QDir>
#include <QVector>

QString hostFromUrl(const QString& address, int underscores)
{
    QString result = address;
    auto afterMark = [&](const QString& mark) {
        const QString rest = address.mid(address.indexOf(mark) + mark.size());
        const qsizetype slash = rest.indexOf(u'/');
        if (slash >= 0)
            result = rest.left(slash);
    };
    if (address.contains(QLatin1String("www.")))
        afterMark(QStringLiteral("www."));
    else if (address.contains(QLatin1String("//")))
        afterMark(QStringLiteral("//"));
    else if (address.contains(u'/'))
        result = address.left(address.indexOf(u'/'));
    if (underscores == 1 && !result.isEmpty())
        result.replace(u'.', u'_');
    return result;
}

bool isWebAddress(const QString& text)
{
    return text.contains(QLatin1String("http://"), Qt::CaseInsensitive) || text.contains(QLatin1String("https://"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("www."), Qt::CaseInsensitive);
}
