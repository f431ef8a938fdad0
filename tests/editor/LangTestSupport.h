#pragma once
// Fresh language definitions for one test: the built-in text, no file read yet, no caches.
#include "TestSupport.h"
#include "editor/lang/LangDefinitions.h"

struct FreshLangDefinitions
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    LangDefinitions& defs = LangDefinitions::instance();
    FreshLangDefinitions()
    {
        defs.setText(LangDefinitions::defaultText());
        defs.clearLangFileLoaded();
        defs.ActualProgLanguage.clear();
        defs.setModeCaption(QStringLiteral("HTML"));
    }
    ~FreshLangDefinitions()
    {
        defs.setText(LangDefinitions::defaultText());
        defs.clearLangFileLoaded();
        defs.ActualProgLanguage.clear();
        defs.setModeCaption(QStringLiteral("HTML"));
    }
};
