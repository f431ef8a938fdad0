/*
 * Forwards a replace-all routine's calls to one editor view, turning the view's 1-based positions
 * into 0-based ones.
 */
#include "documents/model/DocReplaceEditor.h"

#include "editor/control/EditorView.h"
#include "editor/control/EditorLook.h"

void DocReplaceEditor::beginUpdate()
{
    m_editor->beginUpdate();
}
void DocReplaceEditor::endUpdate()
{
    m_editor->endUpdate();
}

void DocReplaceEditor::setPlainSelectionPaint(bool on)
{
    // A see-through selection shows the text in its own colours while a replace runs.
    if (on) {
        // Only the first of several switch-ons saves the alpha; a second would store the 0 set
        // here, and switching off would then restore that.
        if (m_savedAlpha < 0)
            m_savedAlpha = m_editor->look().selectionAlpha();
        m_editor->look().setSelectionAlpha(0);
    } else if (m_savedAlpha >= 0) {
        m_editor->look().setSelectionAlpha(int(m_savedAlpha));
        m_savedAlpha = -1;
    }
}

void DocReplaceEditor::selectAll()
{
    m_editor->selectAll();
}
QString DocReplaceEditor::selectedText() const
{
    return m_editor->selectedText();
}

void DocReplaceEditor::replaceSelectedText(const QString& text)
{
    m_editor->replaceSelectedText(text);
}

void DocReplaceEditor::selectionLines(int& startLine, int& endLine, int& endColumn) const
{
    const BufferCoord b = m_editor->blockBegin(), e = m_editor->blockEnd();
    startLine = b.Line - 1;
    endLine = e.Line - 1;
    endColumn = e.Char - 1;
}
