#pragma once
// The Python interpreter the oracle tests run: the system's, which sees the system's packages.
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

inline QString systemPython()
{
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}
