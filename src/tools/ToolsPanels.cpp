#include "tools/ToolsPanels.h"

#include "core/panels/PanelRegistry.h"
#include "tools/plugins/PluginPanel.h"
#include "tools/userprograms/UserProgramsPanel.h"

void registerToolsPanels(PanelRegistry& registry, UserCommandTable& table, CommandNames& commands, ActiveDocument& document,
                         DocumentOpener& opener)
{
    registry.add({QStringLiteral("pUser"), QSize(441, 740), QStringLiteral("user_event"), PanelPlacement::Origin,
                  [&](InputPanelHost& host) { return new UserProgramsPanel(host, table, commands, document, opener); }});
    registry.add({QStringLiteral("pPlugin"), QSize(353, 289), QStringLiteral("plugin"), PanelPlacement::ThreeZero,
                  [&](InputPanelHost& host) { return new PluginPanel(host, opener); }});
}
