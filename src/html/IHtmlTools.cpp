/*
 * Hands out the registered HTML tools, or the default object while none is set.
 */
#include "html/IHtmlTools.h"

namespace {
IHtmlTools g_default;
IHtmlTools* g_current = nullptr;
} // namespace

namespace nrv {
IHtmlTools& htmlTools() { return g_current ? *g_current : g_default; }
void setHtmlTools(IHtmlTools* h) { g_current = h; }
} // namespace nrv
