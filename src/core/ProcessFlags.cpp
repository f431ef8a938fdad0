/*
 * Defines the flags the process shares, all false at first; being atomic, they need no lock.
 */
#include "core/ProcessFlags.h"

namespace nrv {
std::atomic_bool startingUp{false};
std::atomic_bool closingFlag{false};
std::atomic_bool terminationRequested{false};
std::atomic_bool firstRun{false};
std::atomic_bool developerMode{false};
std::atomic_bool developerSwitch{false};
std::atomic_bool translateMode{false};
} // namespace nrv
