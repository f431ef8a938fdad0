// The code formatter: any text in any of its languages is formatted or refused, never lost in
// a loop or a crash.
#include "FuzzDefinitions.h"
#include "FuzzSupport.h"

#include "editor/format/CodeFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LangDefinitions& defs = fuzz::defaultDefinitions();
    const QString text = fuzz::text(data, size);
    for (const char* language : {"html", "php", "style", "script"})
        (void)formattedCode(defs, text, QString::fromLatin1(language));
    return 0;
}
