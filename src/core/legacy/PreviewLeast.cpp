/*
 * Keeps the preview in use, never null; a registered object is not deleted here.
 */
#include "core/legacy/PreviewLeast.h"

namespace {
PreviewLeast g_least;
IPreview* g_preview = &g_least;
} // namespace

namespace nrv {
IPreview& preview() { return *g_preview; }
void setPreview(IPreview* p) { g_preview = p ? p : &g_least; }
} // namespace nrv
