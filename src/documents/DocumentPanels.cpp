/*
 * Registers the input panels for reopening, backup and file properties, and the two option pages,
 * as factories that build a widget only when the registry asks for one.
 */
#include "documents/DocumentPanels.h"

#include "core/panels/PanelRegistry.h"
#include "documents/LockFilesOptionsPage.h"
#include "documents/reopen/ReopenPanel.h"
#include "documents/backup/BackupOptionsPage.h"
#include "documents/backup/BackupPanel.h"
#include "documents/save/FilePropertiesPanel.h"

QList<const OptionsPageDeclaration*> documentOptionsPages()
{
    return {&backupOptionsPage(), &lockFilesOptionsPage()};
}

void registerDocumentPanels(PanelRegistry& registry, DocumentOpener& opener, std::function<QStringList()> historyNames)
{
    // The factories run long after this call: opener is captured by reference and must outlive
    // them, while historyNames is copied into the lambda. The backup page further down holds
    // opener by reference in the same way.
    registry.add({QStringLiteral("pReopen"), QSize(744, 195), QStringLiteral("reopen"), PanelPlacement::Origin,
                  [&opener, historyNames](InputPanelHost& host) { return new ReopenPanel(host, opener, historyNames); }});
    registry.add({QStringLiteral("pBackup"), QSize(304, 164), QStringLiteral("backup"), PanelPlacement::Origin,
                  [](InputPanelHost& host) { return new BackupPanel(host); }});
    registry.add({QStringLiteral("pFileProperties"), QSize(420, 420), QStringLiteral("properties"), PanelPlacement::Origin,
                  [](InputPanelHost& host) { return new FilePropertiesPanel(host); }});
    // Places in the category list: lock files and backups under the program's general page.
    registry.addOptionsPage({132, 2, true, [] { return new LockFilesOptionsPage; }});
    registry.addOptionsPage({131, 4, true, [&opener] { return new BackupOptionsPage(opener); }});
}
