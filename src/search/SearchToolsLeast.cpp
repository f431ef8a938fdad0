/*
 * Holds the current search tools, with a built-in default so searchTools() has an object to
 * return.
 */
#include "search/SearchToolsLeast.h"

namespace {
SearchToolsLeast g_least;
ISearchTools* g_tools = &g_least;
} // namespace

namespace nrv {
ISearchTools& searchTools() { return *g_tools; }
// Null restores the default; the pointer is not owned.
void setSearchTools(ISearchTools* s) { g_tools = s ? s : &g_least; }
} // namespace nrv
