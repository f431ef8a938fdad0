#pragma once
// Every area's panels of the input dialog, registered with the program's panel registry for as
// long as the main window lives (the registrations hold the main window's capabilities).
class MainWindowCapabilities;
class EventLog;

class ProgramPanels
{
public:
    ProgramPanels(MainWindowCapabilities& capabilities, EventLog& log);
    ~ProgramPanels();

    ProgramPanels(const ProgramPanels&) = delete;
    ProgramPanels& operator=(const ProgramPanels&) = delete;
};
