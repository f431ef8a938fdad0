/*
 * Switches the editor to its paper look on construction and back on destruction; without an editor
 * or dark look, neither happens.
 */
#include "editor/export/LightLook.h"

#include "editor/highlight/DarkLook.h"
#include "editor/highlight/HighlighterStore.h"

LightLookScope::LightLookScope(DocEditor* editor)
{
    if (!editor || !DarkLook::inUse())
        return;
    m_editor = editor;
    HighlighterStore::setPaperLook(editor, true);
}

LightLookScope::~LightLookScope()
{
    if (m_editor)
        HighlighterStore::setPaperLook(m_editor, false);
}
