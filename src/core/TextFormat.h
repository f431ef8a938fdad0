#pragma once
// Fills the "%s" places of a numbered text one after another; missing arguments leave "".
#include <QString>
#include <QStringList>

inline QString fillS(QString text, const QStringList& args)
{
    int from = 0;
    for (int i = 0;; ++i) {
        const int at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        const QString a = args.value(i);
        text.replace(at, 2, a);
        from = at + a.size();
    }
    return text;
}

inline const QString& crlf()
{
    static const QString s = QStringLiteral("\r\n");
    return s;
}
