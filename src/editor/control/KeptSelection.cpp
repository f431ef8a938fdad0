/*
 * Saves the active editor's selection as start and end indexes in the constructor and restores it
 * in the destructor, with the caret at the end even if it stood at the start.
 */
#include "editor/control/KeptSelection.h"

#include "editor/capabilities/ActiveDocument.h"
#include "editor/control/DocEditor.h"

KeptSelection::KeptSelection(const ActiveDocument& document) : m_document(document)
{
    DocEditor* editor = document.editor();
    if (!editor || !editor->selAvail())
        return;
    m_editor = editor;
    m_from = editor->selStart();
    m_to = m_from + editor->selLength();
}

KeptSelection::~KeptSelection()
{
    if (m_editor && m_document.editor() == m_editor)
        m_editor->selectRange(m_from, m_to);
}
