#pragma once
// The program-wide panels of the input dialog, which app owns: the options, the event log, the
// key list, the download target.

class ActiveDocument;
class CommandNames;
class DocumentOpener;
class EventLog;
class OptionsStorage;
class PanelRegistry;
class SkinPainter;

void registerAppPanels(PanelRegistry& registry, OptionsStorage& storage, SkinPainter& painter, EventLog& log, ActiveDocument& document,
                       DocumentOpener& opener, CommandNames& commands);
