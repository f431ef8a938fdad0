/*
 * Null is stored as given, and documents() chooses the default at each call.
 */
#include "core/legacy/IDocuments.h"

namespace {
IDocuments g_default;
IDocuments* g_current = nullptr;
} // namespace

namespace nrv {
IDocuments& documents() { return g_current ? *g_current : g_default; }
void setDocuments(IDocuments* d) { g_current = d; }
} // namespace nrv
