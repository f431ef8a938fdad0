// The defaults of core's settings that lie in the data folder.
#include "core/CoreSettingRows.h"

QString coreSettingDefault(Setting setting)
{
    switch (setting) {
    case Setting::ProgramActualSourcePatternFile:
        return dataFolderDefault(QStringLiteral("Patterns/default.src"));
    case Setting::ProgramActualSourcePatternFileValues:
        return dataFolderDefault(QStringLiteral("Patterns/default_parvalues.src"));
    default:
        return {};
    }
}
