#include "app/settings/ProgramSettings.h"

#include "app/options/ProgramOptionsPages.h"
#include "core/settings/SettingsTable.h"
#include "documents/DocumentPanels.h"
#include "editor/options/EditorOptionsPages.h"
#include "preview/PreviewPanels.h"

QList<const OptionsPageDeclaration*> programOptionsPages()
{
    return programOwnOptionsPages() + editorOptionsPages() + documentOptionsPages() + previewOptionsPages();
}

void declareProgramSettings(SettingsGrid& grid)
{
    declareSettings(grid, programOptionsPages());
}
