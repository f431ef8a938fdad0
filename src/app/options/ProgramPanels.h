#pragma once
// Every area's panels of the input dialog, registered with the program's panel registry for as
// long as the main window lives (the registrations hold the main window's capabilities).
#include <QtGlobal>
#include <functional>

class MainWindowCapabilities;
class EventLog;
class HighlighterStore;
class HighlightStyles;

class ProgramPanels
{
public:
    // `clearUsedActions` empties the used-actions history for the editing aids' panel.
    // `highlightStyles` (may be null) are the styles the highlight-style panel edits.
    ProgramPanels(MainWindowCapabilities& capabilities, EventLog& log, HighlighterStore& highlighters,
                  std::function<void()> clearUsedActions = {}, HighlightStyles* highlightStyles = nullptr,
                  std::function<quint32()> themeForeground = {});
    ~ProgramPanels();

    ProgramPanels(const ProgramPanels&) = delete;
    ProgramPanels& operator=(const ProgramPanels&) = delete;
};
