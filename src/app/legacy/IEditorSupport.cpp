/*
 * Hands out the registered editor support, or a do-nothing default until one is set.
 */
#include "app/legacy/IEditorSupport.h"

#include "editor/highlight/HighlighterStore.h"

namespace {
IEditorSupport g_default;
IEditorSupport* g_current = nullptr;
} // namespace

namespace nrv {
IEditorSupport& editorSupport() { return g_current ? *g_current : g_default; }
// Not owned: it must outlive its use; nullptr brings the default back.
void setEditorSupport(IEditorSupport* e) { g_current = e; }
} // namespace nrv

void IEditorSupport::applyDarkHighlighters()
{
    HighlighterStore::instance().setDarkLook(true);
}
