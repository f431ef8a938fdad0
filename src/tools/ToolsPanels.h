#pragma once
// The tools area's panels of the input dialog: the user programs and the plug-in creation.
class ActiveDocument;
class CommandNames;
class DocumentOpener;
class PanelRegistry;
class UserCommandTable;

// `table` is the user-command table the user programs page edits.
void registerToolsPanels(PanelRegistry& registry, UserCommandTable& table, CommandNames& commands, ActiveDocument& document,
                         DocumentOpener& opener);
