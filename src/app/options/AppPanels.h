#pragma once
// The program-wide panels of the input dialog, which app owns: the options, the event log, the
// key list, spelling, the reopen list, the editing aids, the backup note, the download target.
#include <QStringList>
#include <functional>

class ActiveDocument;
class CommandNames;
class DocumentOpener;
class EventLog;
class OptionsStorage;
class PanelRegistry;
class SpellService;

void registerAppPanels(PanelRegistry& registry, OptionsStorage& storage, EventLog& log, ActiveDocument& document, DocumentOpener& opener,
                       CommandNames& commands, SpellService& spelling, std::function<QStringList()> historyNames,
                       std::function<void()> clearUsedActions = {});
