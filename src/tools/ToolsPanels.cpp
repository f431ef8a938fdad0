/*
 * Registers two panels with their sizes, placements and factory functions, and hands the clipboard
 * save panel the folder and file sources it works with.
 */
#include "tools/ToolsPanels.h"

#include <QFileDialog>

#include "tools/clipboard/ClipboardSavePanel.h"
#include "core/panels/PanelRegistry.h"
#include "tools/plugins/PluginPanel.h"
#include "tools/userprograms/UserProgramsPanel.h"

void registerToolsPanels(PanelRegistry& registry, UserCommandTable& table, CommandNames& commands, ActiveDocument& document,
                         DocumentOpener& opener, std::function<QString()> filePanelFolder)
{
    // The factory holds references to the table, names, document and opener, not copies, so these
    // objects must live as long as a panel can still be made.
    registry.add({QStringLiteral("pUser"), QSize(441, 740), QStringLiteral("user_event"), PanelPlacement::Origin,
                  [&](InputPanelHost& host) { return new UserProgramsPanel(host, table, commands, document, opener); }});
    registry.add({QStringLiteral("pPlugin"), QSize(353, 289), QStringLiteral("plugin"), PanelPlacement::ThreeZero,
                  [&](InputPanelHost& host) { return new PluginPanel(host, opener); }});
    ClipboardSavePanel::Sources clipboard;
    clipboard.filePanelFolder = std::move(filePanelFolder);
    // A cancelled dialog gives an empty string.
    clipboard.pickFile = [](const QString& start) { return QFileDialog::getOpenFileName(nullptr, QString(), start); };
    registerClipboardSavePanel(registry, document, clipboard);
}
