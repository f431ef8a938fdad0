#include "search/ISearchOps.h"

namespace {
ISearchOps g_default;
ISearchOps* g_current = nullptr;
} // namespace

namespace nrv {
ISearchOps& searchOps() { return g_current ? *g_current : g_default; }
void setSearchOps(ISearchOps* s) { g_current = s; }
} // namespace nrv
