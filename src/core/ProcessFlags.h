#pragma once
// Flags the whole process shares. Workers read them from their own threads.
#include <atomic>

namespace nrv {
// Set first thing by the entry, cleared as the last step of the main window's first showing.
extern std::atomic_bool startingUp;
// Set when a close goes ahead, cleared again when it is refused; long loops stop once it is set.
extern std::atomic_bool closingFlag;
// The system asked the program to end (SIGTERM, SIGINT): questions get the answer that writes
// nothing, and the close stops running work without asking. Cleared when the close is refused
// all the same.
extern std::atomic_bool terminationRequested;
// "config.ini" was missing at start.
extern std::atomic_bool firstRun;
extern std::atomic_bool developerMode;
// Developer mode was asked for on the command line (--developer): it holds for the whole run,
// whatever the marker file says when it is looked at again.
extern std::atomic_bool developerSwitch;
extern std::atomic_bool translateMode;
} // namespace nrv
