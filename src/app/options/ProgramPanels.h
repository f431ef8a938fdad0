#pragma once
// Every area's panels of the input dialog, registered with the program's panel registry for as
// long as the main window lives (the registrations hold the main window's capabilities).
#include <functional>

class MainWindowCapabilities;
class EventLog;
class HighlighterStore;

class ProgramPanels
{
public:
    // `clearUsedActions` empties the used-actions history for the editing aids' panel.
    ProgramPanels(MainWindowCapabilities& capabilities, EventLog& log, HighlighterStore& highlighters,
                  std::function<void()> clearUsedActions = {});
    ~ProgramPanels();

    ProgramPanels(const ProgramPanels&) = delete;
    ProgramPanels& operator=(const ProgramPanels&) = delete;
};
