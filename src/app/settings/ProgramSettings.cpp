/*
 * Joins the setting rows and options pages of the separate areas into program-wide lists, and
 * declares all those rows in a grid. SettingsLifecycle::start calls the declaring step while the
 * grid's source is the opened settings file.
 */
#include "app/settings/ProgramSettings.h"

#include "app/AppSettingRows.h"
#include "app/options/ProgramOptionsPages.h"
#include "core/CoreSettingRows.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsTable.h"
#include "documents/DocumentPanels.h"
#include "documents/DocumentsSettingRows.h"
#include "editor/EditorSettingRows.h"
#include "editor/options/EditorOptionsPages.h"
#include "files/FilesSettingRows.h"
#include "html/HtmlSettingRows.h"
#include "preview/PreviewPanels.h"
#include "preview/PreviewSettingRows.h"
#include "search/SearchSettingRows.h"
#include "textops/TextopsSettingRows.h"
#include "tools/ToolsSettingRows.h"

QList<const OptionsPageDeclaration*> programOptionsPages()
{
    return programOwnOptionsPages() + editorOptionsPages() + documentOptionsPages() + previewOptionsPages();
}

QList<AreaSettings> programSettingAreas()
{
    // An area missing from this list never has its rows declared by declareProgramSettings, so a
    // new area's table must be added here as well.
    return {coreSettingRows(),   editorSettingRows(),  documentsSettingRows(), htmlSettingRows(),  filesSettingRows(),
            searchSettingRows(), textopsSettingRows(), previewSettingRows(),   toolsSettingRows(), appSettingRows()};
}

QStringList declareProgramSettings(SettingsGrid& grid)
{
    return declareSettings(grid, programSettingAreas());
}
