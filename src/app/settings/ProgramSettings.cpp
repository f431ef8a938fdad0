#include "app/settings/ProgramSettings.h"

#include "core/settings/SettingsTable.h"
#include "documents/DocumentPanels.h"
#include "editor/options/EditorOptionsPages.h"

QList<const OptionsPageDeclaration*> programOptionsPages()
{
    return editorOptionsPages() + documentOptionsPages();
}

void declareProgramSettings(SettingsGrid& grid)
{
    declareSettings(grid, programOptionsPages());
}
