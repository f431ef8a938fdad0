/*
 * Fills the program's shared panel registry on construction and empties it on destruction, so the
 * object's lifetime is the time in which the panels can be used. The registrations keep references
 * to the arguments, which therefore have to outlive this object.
 */
#include "app/options/ProgramPanels.h"

#include "app/MainWindowCapabilities.h"
#include "app/options/AppPanels.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

#include <QAction>
#include "core/operations/RunningOperationsPanel.h"
#include "core/panels/PanelRegistry.h"
#include "documents/DocumentPanels.h"
#include "editor/commands/StyleTextPanel.h"
#include "editor/completion/EditHelpsPanel.h"
#include "editor/highlight/HighlighterChooserPanel.h"
#include "editor/marks/HighlightTextPanel.h"
#include "editor/options/EditorOptionsPages.h"
#include "editor/spelling/SpellPanel.h"
#include "html/convert/CodePagePanel.h"
#include "preview/PreviewPanels.h"
#include "textops/panels/MathPanel.h"
#include "tools/ToolsPanels.h"

ProgramPanels::ProgramPanels(MainWindowCapabilities& c, EventLog& log, HighlighterStore& highlighters, UsedActionsHistory* usedActions,
                             HighlightStyles* highlightStyles, std::function<quint32()> themeForeground)
{
    PanelRegistry& registry = nrv::panels();
    // Starting from an empty registry keeps panels of an earlier object from being registered
    // twice.
    registry.clear();
    // The same object is passed repeatedly because it fills several interface parameters.
    registerAppPanels(registry, c, c, log, c, c, c);
    registerEditHelpsPanel(registry, c, usedActions);
    registerCorePanels(registry);
    registerEditorPanels(registry, c, c, highlighters);
    registerEditorOptionsPages(registry);
    registerSpellPanel(registry, c.spellService());
    // The function is called later, so it gives the file names of that moment.
    registerDocumentPanels(registry, c, [&c] { return c.historyFileNames(); });
    registerEditCommandPanels(registry, c);
    registerCodePagePanel(registry, c, c);
    registerSearchPanels(registry, c, c);
    registerToolsPanels(registry, c.userCommandTable(), c, c, c, [&c] { return c.filePanelFolder(); });
    registerPreviewPanels(registry, c.testPrograms(), c);
    // Without styles this panel is not registered at all.
    if (highlightStyles)
        registerHighlightTextPanel(registry, *highlightStyles, std::move(themeForeground));
}

ProgramPanels::~ProgramPanels()
{
    nrv::panels().clear();
}
