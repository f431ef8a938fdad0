#include "editor/control/ScintillaView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include "editor/control/DocEditor.h"
#include "editor/control/EditorAccessibility.h"
#include "platform/InputAndClipboard.h"

ScintillaView::ScintillaView(DocEditor& owner) : QsciScintilla(&owner), m_owner(owner)
{
    // A jump far past the styled text (Ctrl+End in a big file) styles a few milliseconds' worth
    // before it paints and the rest, up to what is shown, between the window's events.
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    // Shown lines keep their layout until they change: a long line is laid out character by
    // character by Qt's text engine, and a sideways scroll (End, Home) would lay out every shown
    // line again.
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    EditorAccessibility::install();
}

void ScintillaView::setLook(unsigned int get, unsigned int set, unsigned long which, long value)
{
    if (SendScintilla(get, which) != value)
        SendScintilla(set, which, value);
}

// Qt's text engine lays out a whole line to paint any of it, at about a microsecond a character:
// the shown lines are painted in bands of about this many bytes.
static constexpr long kBandBytes = 20000;
// A paint goes on to the next band while it has taken less than this; the rest waits for the
// window's next turn, so that a page of long lines never holds the window for long.
static constexpr qint64 kPaintBudgetMs = 40;

int ScintillaView::bandBottom(const QRect& rect) const
{
    const int lineHeight = std::max(1, int(SendScintilla(SCI_TEXTHEIGHT, 0ul)));
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    long bytes = 0, lastLine = -1;
    int y = rect.top() - rect.top() % lineHeight;
    for (; y <= rect.bottom(); y += lineHeight) {
        const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, ulong(first + y / lineHeight));
        if (line != lastLine) {
            bytes += SendScintilla(SCI_LINELENGTH, ulong(line));
            lastLine = line;
        }
        if (bytes >= kBandBytes)
            return y + lineHeight - 1;
    }
    return rect.bottom();
}

void ScintillaView::paintEvent(QPaintEvent* e)
{
    const QScopedValueRollback painting(m_painting, true);
    QElapsedTimer spent;
    spent.start();
    QRect rest = e->rect();
    // A grab or print of the widget (painted elsewhere than on the screen) gets all of it at once.
    // (The viewport is a QWidget like this one: its protected redirection is read through this class.)
    const auto redirection = &ScintillaView::redirected;
    const bool toScreen = !(viewport()->*redirection)(nullptr);
    while (rest.isValid()) {
        const int bottom = toScreen ? bandBottom(rest) : rest.bottom();
        if (bottom >= rest.bottom() && rest == e->rect()) {
            QsciScintilla::paintEvent(e);
            return;
        }
        QPaintEvent band(QRect(rest.left(), rest.top(), rest.width(), bottom - rest.top() + 1));
        QsciScintilla::paintEvent(&band);
        rest.setTop(bottom + 1);
        if (rest.isValid() && spent.elapsed() >= kPaintBudgetMs) {
            viewport()->update(rest);
            return;
        }
    }
}

void ScintillaView::undo()
{
    m_owner.undo();
}

void ScintillaView::redo()
{
    m_owner.redo();
}

void ScintillaView::copy()
{
    m_owner.copy();
}

void ScintillaView::cut()
{
    m_owner.cut();
}

void ScintillaView::paste()
{
    m_owner.paste();
}

void ScintillaView::replaceSelectedText(const QString& text)
{
    m_owner.replaceSelectedText(text);
}

// ---- clipboard ------------------------------------------------------------------------

QMimeData* ScintillaView::toMimeData(const QByteArray& text, bool rectangular) const
{
    const bool lines = !rectangular && SendScintilla(SCI_GETSELECTIONMODE) == SC_SEL_LINES;
    QMimeData* md = QsciScintilla::toMimeData(lines ? text + m_owner.lineSelectionEnd().toLatin1() : text, rectangular);
    if (lines)
        md->setData(QLatin1String(kLineSelectionMime), QByteArray("1"));
    return md;
}

QByteArray ScintillaView::fromMimeData(const QMimeData* source, bool& rectangular) const
{
    QByteArray base = QsciScintilla::fromMimeData(source, rectangular);
    const QClipboard* cb = QApplication::clipboard();
    if (cb && source == cb->mimeData()) {
        // Text copied without a mode of its own pastes in the editor's mode.
        if (!rectangular && m_owner.selectionMode() == SelectionMode::Column && !source->hasFormat(QLatin1String(kLineSelectionMime)))
            rectangular = true;
        // The program's clipboard routine reads the text and reports a failure itself.
        return clipboardPlainText().toUtf8();
    }
    return base;
}

// ---- keys -----------------------------------------------------------------------------

// QScintilla's key map runs Scintilla's own undo, redo and clipboard commands, past the
// editor's: an undo of a bracketed edit would then report every step (quadratic in the steps),
// and copies would lose their flags. Keys bound to those commands run the editor's.
bool ScintillaView::runOwnCommandKey(QKeyEvent* e)
{
    static const std::pair<QsciCommand::Command, void (DocEditor::*)()> own[] = {
        {QsciCommand::Undo, &DocEditor::undo},        {QsciCommand::Redo, &DocEditor::redo},
        {QsciCommand::SelectionCut, &DocEditor::cut}, {QsciCommand::SelectionCopy, &DocEditor::copy},
        {QsciCommand::Paste, &DocEditor::paste},
    };
    const int pressed = e->key() | int(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    for (const auto& [command, run] : own) {
        const QsciCommand* bound = standardCommands()->find(command);
        if (bound && (bound->key() == pressed || bound->alternateKey() == pressed)) {
            (m_owner.*run)();
            e->accept();
            return true;
        }
    }
    return false;
}

void ScintillaView::keyPressEvent(QKeyEvent* e)
{
    const auto hooks = m_owner.m_keyHooks;
    const auto tellHooks = [&] {
        for (IEditorKeyHook* h : hooks)
            if (m_owner.m_keyHooks.contains(h))
                h->keyProcessed(&m_owner, e);
    };
    for (IEditorKeyHook* h : hooks)
        if (h->filterKey(&m_owner, e))
            return;

    const int key = e->key();
    const bool movement = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home
        || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    const SelectionMode mode = m_owner.selectionMode();
    if (mode == SelectionMode::Column && movement && (e->modifiers() & Qt::ShiftModifier) && !(e->modifiers() & Qt::AltModifier)) {
        // Shift+movement extends a column in column mode: QScintilla's Alt+Shift commands.
        QKeyEvent alt(e->type(), key, e->modifiers() | Qt::AltModifier, e->text(), e->isAutoRepeat(), e->count());
        QsciScintilla::keyPressEvent(&alt);
        e->setAccepted(alt.isAccepted());
        tellHooks();
        return;
    }
    if (runOwnCommandKey(e)) {
        tellHooks();
        return;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const int lineBefore = m_owner.caretY();
    QsciScintilla::keyPressEvent(e);
    if (mode == SelectionMode::Line && movement && (e->modifiers() & Qt::ShiftModifier))
        keepLineSelection();
    if (enter && m_owner.trimTrailingSpaces() && m_owner.caretY() > lineBefore && !isReadOnly())
        trimLineLeftByEnter(lineBefore);
    tellHooks();
}

void ScintillaView::trimLineLeftByEnter(int line)
{
    const QString left = m_owner.lineText(line);
    int keep = int(left.size());
    while (keep > 0 && (left.at(keep - 1) == QLatin1Char(' ') || left.at(keep - 1) == QLatin1Char('\t')))
        --keep;
    if (keep < left.size()) {
        const int caret = m_owner.selStart();
        const int from = m_owner.indexFromCoord({keep + 1, line});
        const int removed = int(left.size()) - keep;
        SendScintilla(SCI_DELETERANGE, m_owner.byteFromIndex(from),
                      long(m_owner.byteFromIndex(from + removed) - m_owner.byteFromIndex(from)));
        m_owner.setSelStart(caret - removed);
    }
}

// Scintilla drops back to a stream selection on keyboard and mouse selections; line mode
// turns the new selection into whole lines again.
void ScintillaView::keepLineSelection()
{
    if (SendScintilla(SCI_GETSELECTIONEMPTY) || SendScintilla(SCI_GETSELECTIONMODE) == SC_SEL_LINES)
        return;
    SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_LINES);
    SendScintilla(SCI_CANCEL);
}

// ---- mouse ----------------------------------------------------------------------------

void ScintillaView::mousePressEvent(QMouseEvent* e)
{
    if (m_owner.selectionMode() == SelectionMode::Column && e->button() == Qt::LeftButton) {
        QMouseEvent alt(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                        e->modifiers() | Qt::AltModifier);
        QsciScintilla::mousePressEvent(&alt);
        return;
    }
    QsciScintilla::mousePressEvent(e);
}

void ScintillaView::mouseMoveEvent(QMouseEvent* e)
{
    if (m_owner.selectionMode() == SelectionMode::Column && (e->buttons() & Qt::LeftButton)) {
        QMouseEvent alt(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                        e->modifiers() | Qt::AltModifier);
        QsciScintilla::mouseMoveEvent(&alt);
        return;
    }
    QsciScintilla::mouseMoveEvent(e);
}

void ScintillaView::mouseReleaseEvent(QMouseEvent* e)
{
    QsciScintilla::mouseReleaseEvent(e);
    if (m_owner.selectionMode() == SelectionMode::Line)
        keepLineSelection();
}

// QScintilla's own menu shows only while the editor has no menu of its own; otherwise the event
// goes on to the editor, whose policy decides.
void ScintillaView::contextMenuEvent(QContextMenuEvent* e)
{
    if (m_owner.contextMenuPolicy() == Qt::DefaultContextMenu)
        QsciScintilla::contextMenuEvent(e);
    else
        e->ignore();
}

void ScintillaView::wheelEvent(QWheelEvent* e)
{
    const int lines = m_owner.wheelScrollLines();
    if (lines <= 0 || (e->modifiers() & Qt::ControlModifier) || e->angleDelta().y() == 0) {
        QsciScintilla::wheelEvent(e);
        return;
    }
    const int notches = e->angleDelta().y() / 120;
    SendScintilla(SCI_LINESCROLL, 0UL, long(-notches * lines));
    e->accept();
}
