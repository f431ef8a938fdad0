#pragma once
// The line break of the messages that come from the text tables.
#include <QString>
#include <QStringList>

inline const QString& crlf()
{
    static const QString s = QStringLiteral("\r\n");
    return s;
}
