#pragma once
// The program's default language definitions, made once and kept for the run, for the targets
// that read them (the formatter and the outline parser).
#include "editor/lang/LangDefinitions.h"

namespace fuzz {
inline LangDefinitions& defaultDefinitions()
{
    static LangDefinitions definitions;
    static const bool ready = [] {
        definitions.setText(LangDefinitions::defaultText());
        return true;
    }();
    (void)ready;
    return definitions;
}
} // namespace fuzz
