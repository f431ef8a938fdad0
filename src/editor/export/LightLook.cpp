#include "editor/export/LightLook.h"

#include "editor/highlight/HighlighterStore.h"

LightLookScope::LightLookScope(DocEditor* editor)
{
    if (!editor || !HighlighterStore::darkLook())
        return;
    m_editor = editor;
    HighlighterStore::setPaperLook(editor, true);
}

LightLookScope::~LightLookScope()
{
    if (m_editor)
        HighlighterStore::setPaperLook(m_editor, false);
}
