#pragma once
// The tools area's panels of the input dialog: the user programs, the plug-in creation and the
// clipboard save.
#include <QString>
#include <functional>

class ActiveDocument;
class CommandNames;
class DocumentOpener;
class PanelRegistry;
class UserCommandTable;

// `table` is the user-command table the user programs page edits; `filePanelFolder` gives the
// file panel's current folder ("" when it has none).
void registerToolsPanels(PanelRegistry& registry, UserCommandTable& table, CommandNames& commands, ActiveDocument& document,
                         DocumentOpener& opener, std::function<QString()> filePanelFolder);
