#pragma once
// The program's modules (libnorvane_webengine.so, libnorvane_network.so) are libraries loaded
// the first time something needs them, from beside the executable, or from the folder named by
// NORVANE_MODULE_DIR (the test programs, which do not sit beside them).
#include <QString>

namespace ProgramModules {
QString folder();
} // namespace ProgramModules
