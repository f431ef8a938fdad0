/*
 * Holds the current IFiles pointer, which is never null.
 */
#include "core/legacy/FilesLeast.h"

namespace {
FilesLeast g_least;
IFiles* g_fm = &g_least;
} // namespace

namespace nrv {
IFiles& files() { return *g_fm; }
void setFiles(IFiles* f) { g_fm = f ? f : &g_least; }
} // namespace nrv
