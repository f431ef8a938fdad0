/*
 * Adds wheel scrolling by a set number of lines and trimming of trailing blanks to a
 * QsciScintilla, through a child object that lives and dies with it. apply() finds that child by
 * its object name or creates it, then stores the options. Wheel events reach it through an event
 * filter on the viewport, caret moves through a signal.
 */
#include "editor/control/EditorBehaviour.h"

#include <QWheelEvent>
#include <Qsci/qsciscintilla.h>

#include "editor/control/DocEditor.h"
#include "editor/control/ScintillaView.h"
#include "core/SoftAssert.h"

namespace {
EditorBehaviour* find(const QsciScintilla* editor)
{
    return editor ? editor->findChild<EditorBehaviour*>(QStringLiteral("nrvEditorBehaviour"), Qt::FindDirectChildrenOnly) : nullptr;
}
} // namespace

EditorBehaviour::EditorBehaviour(QsciScintilla* editor) : QObject(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("nrvEditorBehaviour"));
    editor->viewport()->installEventFilter(this);
    int index = 0;
    editor->getCursorPosition(&m_line, &index);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, [this](int line, int) { caretMoved(line); });
}

void EditorBehaviour::apply(DocEditor* editor, int wheelLines, bool trimTrailingBlanks)
{
    NRV_CHECK(editor, return );
    EditorBehaviour* b = find(&editor->view());
    if (!b)
        b = new EditorBehaviour(&editor->view());
    b->m_wheelLines = wheelLines;
    b->m_trim = trimTrailingBlanks;
}

int EditorBehaviour::wheelLines(const DocEditor* editor)
{
    const EditorBehaviour* b = editor ? find(&editor->view()) : nullptr;
    return b ? b->m_wheelLines : 3;
}

bool EditorBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || m_wheelLines <= 0)
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Ctrl zooms, Shift and horizontal wheels scroll sideways: the component's own way.
    if (wheel->modifiers() != Qt::NoModifier || wheel->angleDelta().y() == 0)
        return QObject::eventFilter(watched, event);
    m_wheelRest += wheel->angleDelta().y();
    // Small deltas add up until they make 120, one notch: three events of 40 scroll on the third.
    // Division truncates towards zero, so the rest keeps its sign. Scrolling up gives positive
    // notches, hence the minus sign.
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    if (notches != 0)
        m_editor->SendScintilla(QsciScintillaBase::SCI_LINESCROLL, 0L, long(-notches * m_wheelLines));
    // Consumed even when no full notch has built up, or the component would scroll by its own
    // amount as well.
    return true;
}

void EditorBehaviour::caretMoved(int line)
{
    const int left = m_line;
    // Updated before the checks, so the line is tracked even while trimming is off. The old number
    // can lie past the end after lines were deleted.
    m_line = line;
    if (!m_trim || left == line || m_editor->isReadOnly() || left < 0 || left >= m_editor->lines())
        return;
    const QString text = m_editor->text(left);
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == QLatin1Char('\n') || text.at(end - 1) == QLatin1Char('\r')))
        --end;
    qsizetype kept = end;
    while (kept > 0 && (text.at(kept - 1) == QLatin1Char(' ') || text.at(kept - 1) == QLatin1Char('\t')))
        --kept;
    if (kept == end)
        return;
    // Positions in the component's bytes: the line's start plus the UTF-8 length of the kept text.
    const long start = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(left));
    // For "é", two blanks and CR LF, kept is 1 and end is 3: the deletion runs from start + 2 to
    // start + 4, leaving the line ending.
    const long from = start + long(text.left(kept).toUtf8().size());
    const long to = start + long(text.left(end).toUtf8().size());
    m_editor->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, from, to - from);
}
