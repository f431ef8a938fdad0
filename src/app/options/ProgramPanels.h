#pragma once
// Every area's panels of the input dialog, registered with the program's panel registry for as
// long as the main window lives (the registrations hold the main window's capabilities).
#include <QtGlobal>
#include <functional>

class MainWindowCapabilities;
class EventLog;
class HighlighterStore;
class HighlightStyles;
class UsedActionsHistory;

class ProgramPanels
{
public:
    // `usedActions` (may be null) is the used-actions history the editing aids' panel empties.
    // `highlightStyles` (may be null) are the styles the highlight-style panel edits;
    // `themeForeground` reads the theme's text colour when that panel is made.
    ProgramPanels(MainWindowCapabilities& capabilities, EventLog& log, HighlighterStore& highlighters,
                  UsedActionsHistory* usedActions = nullptr, HighlightStyles* highlightStyles = nullptr,
                  std::function<quint32()> themeForeground = {});
    ~ProgramPanels();

    ProgramPanels(const ProgramPanels&) = delete;
    ProgramPanels& operator=(const ProgramPanels&) = delete;
};
