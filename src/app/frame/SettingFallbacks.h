#pragma once
// A setting read with the value it stands for when it is empty.
#include "core/Services.h"

// The setting, or `fallback` when it is empty (or no whole number).
inline int settingInt(Setting setting, int fallback)
{
    const QString s = nrv::settings().text(setting);
    if (s.isEmpty())
        return fallback;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : fallback;
}

inline QString settingStr(Setting setting, const QString& fallback)
{
    const QString s = nrv::settings().text(setting);
    return s.isEmpty() ? fallback : s;
}
