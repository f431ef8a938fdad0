// The defaults of the HTML tools' settings that are texts of the interface or places in the data folder.
#include "html/HtmlSettingRows.h"

#include "core/TextTables.h"
#include "utils/TextPlaces.h"

QString htmlSettingDefault(Setting setting)
{
    switch (setting) {
    case Setting::OptimizerNoScript:
        return nrv::texts().general(228);
    case Setting::OptimizerFirstLine:
        return fillPlaces(nrv::texts().general(231), QStringLiteral("Norvane"));
    case Setting::OptimizerTargetDir:
        return dataFolderDefault(QStringLiteral("Projects/ToWeb"));
    case Setting::MenuBuilderSaveInitialDir:
    case Setting::MenuBuilderOpenInitialDir:
        return dataFolderDefault(QStringLiteral("Patterns"));
    default:
        return {};
    }
}
