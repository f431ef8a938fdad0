/*
 * Holds the current ICoreServices pointer; setting null brings back the static least instance.
 */
#include "core/legacy/ICoreServices.h"
#include "core/legacy/CoreServicesLeast.h"

namespace {
CoreServicesLeast g_least;
ICoreServices* g_core = &g_least;
} // namespace

namespace nrv {
ICoreServices& core() { return *g_core; }
void setCore(ICoreServices* c) { g_core = c ? c : &g_least; }
} // namespace nrv
