#include "editor/lang/EditorAdaptor.h"

#include <Qsci/qsciscintilla.h>

EditorAdaptor::EditorAdaptor(QsciScintilla* editor) : m_editor(editor)
{
    refresh();
}

void EditorAdaptor::refresh()
{
    m_text = m_editor->text();
    m_utf8 = m_editor->isUtf8();
    m_bytes = m_utf8 ? m_text.toUtf8() : m_text.toLatin1();
}

int EditorAdaptor::toBytes(qint64 chars) const
{
    chars = qBound<qint64>(0, chars, m_text.size());
    return m_utf8 ? int(QStringView(m_text).left(chars).toUtf8().size()) : int(chars);
}

qint64 EditorAdaptor::toChars(int bytes) const
{
    bytes = qBound(0, bytes, int(m_bytes.size()));
    return m_utf8 ? QString::fromUtf8(m_bytes.constData(), bytes).size() : bytes;
}

qint64 EditorAdaptor::selStart() const
{
    return toChars(int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)));
}

qint64 EditorAdaptor::selLength() const
{
    const int end = int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
    return toChars(end) - selStart();
}

bool EditorAdaptor::hasSelection() const
{
    return m_editor->hasSelectedText();
}

int EditorAdaptor::caretLine() const
{
    int line = 0, index = 0;
    m_editor->getCursorPosition(&line, &index);
    return line;
}

int EditorAdaptor::caretColumn() const
{
    const int pos = int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const int line = int(m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos));
    const int lineStart = int(m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
    return int(toChars(pos) - toChars(lineStart)) + 1;
}

QString EditorAdaptor::lineText(int line) const
{
    QString s = m_editor->text(line);
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}

void EditorAdaptor::setSelection(qint64 start, qint64 length)
{
    const int anchor = toBytes(start);
    const int caret = toBytes(start + length);
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, anchor, caret);
}

void EditorAdaptor::replaceSelection(const QString& s)
{
    m_editor->replaceSelectedText(s);
    refresh();
}

void EditorAdaptor::insertAtCaret(const QString& s)
{
    const int pos = int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, pos);
    m_editor->replaceSelectedText(s);
    refresh();
}

void EditorAdaptor::replaceAll(const QString& s)
{
    m_editor->beginUndoAction();
    m_editor->selectAll(true);
    m_editor->replaceSelectedText(s);
    m_editor->endUndoAction();
    refresh();
}
