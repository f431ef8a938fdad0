#pragma once
// Fresh language definitions for one test: the built-in text, no file read yet, no caches.
#include <ostream>

#include "TestSupport.h"
#include "editor/lang/LangDefinitions.h"

struct FreshLangDefinitions
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    LangDefinitions defs;
};

// Readable QString values in failure messages (line breaks shown as \n).
inline void PrintTo(const QString& s, std::ostream* os)
{
    QString v = s;
    v.replace(QLatin1String("\r"), QLatin1String("\\r")).replace(QLatin1String("\n"), QLatin1String("\\n"));
    *os << '"' << v.toStdString() << '"';
}
