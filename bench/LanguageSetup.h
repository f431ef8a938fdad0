#pragma once
// The language definitions as the program loads them at start, over a program folder of their
// own, made once per bench run.
#include <QTemporaryDir>

#include "core/ProgramFolders.h"
#include "editor/lang/LangDefinitions.h"

namespace bench {

inline LangDefinitions& languageDefinitions()
{
    struct Setup
    {
        QTemporaryDir dir;
        LangDefinitions defs;
        Setup()
        {
            ProgramFolders::init(dir.path());
            defs.loadLanguageDefinitions(0);
        }
    };
    static Setup s;
    return s.defs;
}

} // namespace bench
