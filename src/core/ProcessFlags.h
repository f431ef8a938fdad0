#pragma once
// Flags the whole process shares. Workers read them from their own threads.
#include <atomic>

namespace nrv {
// Set first thing by the entry, cleared as the last step of the main window's first showing.
extern std::atomic_bool startingUp;
// Set when a close goes ahead, cleared again when it is refused; long loops stop once it is set.
extern std::atomic_bool closingFlag;
// "config.ini" was missing at start.
extern std::atomic_bool firstRun;
extern std::atomic_bool developerMode;
// Developer mode was asked for on the command line (--developer): it holds for the whole run,
// whatever the marker file says when it is looked at again.
extern std::atomic_bool developerSwitch;
extern std::atomic_bool translateMode;
} // namespace nrv
