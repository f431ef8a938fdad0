/*
 * Reads and edits a DocEditor through character offsets, on a copy of the whole text taken at
 * construction. The edits made here renew that copy. After a change by another route, refresh()
 * must run first, or text() and the limits in setSelection are out of date.
 */
#include "editor/lang/EditorAdaptor.h"

#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

EditorAdaptor::EditorAdaptor(DocEditor* editor) : m_editor(editor)
{
    refresh();
}

void EditorAdaptor::refresh()
{
    m_text = m_editor->buffer().text();
}

qint64 EditorAdaptor::selStart() const
{
    return m_editor->selStart();
}

qint64 EditorAdaptor::selLength() const
{
    return m_editor->selLength();
}

bool EditorAdaptor::hasSelection() const
{
    return m_editor->selAvail();
}

int EditorAdaptor::caretLine() const
{
    // The editor counts lines from 1; lineText adds the 1 back.
    return m_editor->caretY() - 1;
}

int EditorAdaptor::caretColumn() const
{
    return m_editor->buffer().coordFromIndex(m_editor->caretIndex()).Char;
}

QString EditorAdaptor::lineText(int line) const
{
    return m_editor->buffer().lineText(line + 1);
}

void EditorAdaptor::setSelection(qint64 start, qint64 length)
{
    // Each end is clamped by itself: in a text of 10 characters, start 8 and length 5 select 8 to
    // 10.
    const auto clamp = [this](qint64 at) { return int(qBound<qint64>(0, at, m_text.size())); };
    m_editor->selectRange(clamp(start), clamp(start + length));
}

void EditorAdaptor::replaceSelection(const QString& s)
{
    m_editor->replaceSelectedText(s);
    refresh();
}

void EditorAdaptor::insertAtCaret(const QString& s)
{
    m_editor->clearSelection();
    m_editor->replaceSelectedText(s);
    refresh();
}

void EditorAdaptor::replaceAll(const QString& s)
{
    m_editor->buffer().beginUndoAction();
    m_editor->selectAll(true);
    m_editor->replaceSelectedText(s);
    m_editor->buffer().endUndoAction();
    refresh();
}
