// The INI codec and parser: a text read, written and read again is the same, and parsing any
// text answers.
#include "FuzzSupport.h"

#include "utils/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString once = IniFile::decode(fuzz::bytes(data, size));
    FUZZ_CHECK(IniFile::decode(IniFile::encodeUtf16(once)) == once);
    IniFile ini;
    ini.setText(once);
    for (const QString& section : ini.sectionNames())
        for (const QString& key : ini.keys(section))
            (void)ini.readString(section, key);
    return 0;
}
