/*
 * Routes search calls to one shared object; setting null goes back to g_least.
 */
#include "core/legacy/SearchOpsLeast.h"

namespace {
SearchOpsLeast g_least;
ISearchOps* g_tools = &g_least;
} // namespace

namespace nrv {
ISearchOps& searchOps() { return *g_tools; }
void setSearchOps(ISearchOps* s) { g_tools = s ? s : &g_least; }
} // namespace nrv
