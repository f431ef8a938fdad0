// The defaults of the editor's settings that are texts of the interface or places in the data folder.
#include "editor/EditorSettingRows.h"

#include "core/TextTables.h"

QString editorSettingDefault(Setting setting)
{
    switch (setting) {
    case Setting::PrintLHeader:
        return QLatin1String("$File$ - ") + nrv::texts().word(114) + QLatin1String(": $Date$");
    case Setting::PrintBHeader:
        return QLatin1String("$PathFile$ - ") + nrv::texts().word(115) + QLatin1String(": $FileDate$");
    case Setting::ProgramCustomCompletionFile:
        return dataFolderDefault(QStringLiteral("Patterns/customwords.cus"));
    default:
        return {};
    }
}
