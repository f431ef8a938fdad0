#pragma once
#include <QString>

// Uses QStringList without including it: compiles only after a file that did (or under the
// precompiled header).
inline QString joined(const QStringList& parts)
{
    return parts.join(QLatin1Char(','));
}
