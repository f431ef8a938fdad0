/*
 * Hands out the current tool windows; what g_least has stored stays with it when another object is
 * registered.
 */
#include "core/legacy/ToolWindowsLeast.h"

namespace {
ToolWindowsLeast g_least;
IToolWindows* g_tools = &g_least;
} // namespace

namespace nrv {
IToolWindows& toolWindows() { return *g_tools; }
void setToolWindows(IToolWindows* t) { g_tools = t ? t : &g_least; }
} // namespace nrv
