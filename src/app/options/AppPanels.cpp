/*
 * Registers the program-wide input panels, each with a name, size, settings text, placement and a
 * factory that builds the panel for its host. The options pages are registered last, through their
 * own function.
 */
#include "app/options/AppPanels.h"

#include "app/options/DownloadPanel.h"
#include "app/options/LogPanel.h"
#include "app/options/OptionsPanel.h"
#include "app/options/ProgramOptionsPages.h"
#include "app/options/ShortcutsPanel.h"
#include "core/panels/PanelRegistry.h"

void registerAppPanels(PanelRegistry& registry, OptionsStorage& storage, SkinPainter& painter, EventLog& log, ActiveDocument& document,
                       DocumentOpener& opener, CommandNames& commands)
{
    using P = PanelPlacement;
    // The factories hold references, not copies, so the registry, storage, log, document, opener
    // and command names must live as long as a panel can still be created.
    registry.add({QStringLiteral("pOptions"), QSize(536, 475), QStringLiteral("options"), P::FormPosition,
                  [&registry, &storage](InputPanelHost& host) { return new OptionsPanel(host, registry, storage); }});
    registry.add({QStringLiteral("pLogs"), QSize(705, 246), QString(), P::Origin,
                  [&log, &document, &opener](InputPanelHost& host) { return new LogPanel(host, log, document, opener); }});
    registry.add({QStringLiteral("pShortcuts"), QSize(569, 275), QStringLiteral("shortcuts"), P::Origin,
                  [&commands](InputPanelHost& host) { return new ShortcutsPanel(host, commands); }});
    registry.add(
        {QStringLiteral("pDownload"), QSize(298, 195), QString(), P::Origin, [](InputPanelHost& host) { return new DownloadPanel(host); }});
    registerProgramOwnOptionsPages(registry, storage, opener, painter);
}
