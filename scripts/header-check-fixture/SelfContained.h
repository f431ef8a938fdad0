#pragma once
#include <QString>

// Names only what it includes: compiles on its own.
inline QString greeting()
{
    return QStringLiteral("szia");
}
