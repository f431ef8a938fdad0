#include "editor/control/ScintillaView.h"

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include "editor/control/EditorKeyHook.h"
#include "platform/InputAndClipboard.h"

ScintillaView::ScintillaView(DocEditor& owner, QWidget* parent) : QsciScintilla(parent), m_owner(owner)
{
    // A jump far past the styled text (Ctrl+End in a big file) styles a few milliseconds' worth
    // before it paints and the rest, up to what is shown, between the window's events.
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    // Shown lines keep their layout until they change: a long line is laid out character by
    // character by Qt's text engine, and a sideways scroll (End, Home) would lay out every shown
    // line again.
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
}

void ScintillaView::setLook(unsigned int get, unsigned int set, unsigned long which, long value)
{
    if (SendScintilla(get, which) != value)
        SendScintilla(set, which, value);
}

// Qt's text engine lays out a whole line to paint any of it, at about a microsecond a character:
// the shown lines are painted in bands of about this many bytes.
static constexpr long kBandBytes = 20000;

int ScintillaView::paintBudgetMs = 40;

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
    // On the screen the viewport paints into its window's backing store; a grab or print paints
    // it elsewhere and gets all of it at once. (The viewport is a QWidget like this one: its
    // protected redirection is read through this class.)
    const auto redirection = &ScintillaView::redirected;
    const QPaintDevice* target = (viewport()->*redirection)(nullptr);
    QBackingStore* store = window()->backingStore();
    const bool toScreen = !target || (store && target == store->paintDevice());
    while (rest.isValid()) {
        const int bottom = toScreen ? bandBottom(rest) : rest.bottom();
        if (bottom >= rest.bottom() && rest == e->rect()) {
            QsciScintilla::paintEvent(e);
            return;
        }
        QPaintEvent band(QRect(rest.left(), rest.top(), rest.width(), bottom - rest.top() + 1));
        QsciScintilla::paintEvent(&band);
        rest.setTop(bottom + 1);
        if (rest.isValid() && spent.elapsed() >= paintBudgetMs) {
            viewport()->update(rest);
            return;
        }
    }
}

// ---- notices --------------------------------------------------------------------------

void ScintillaView::holdNotices()
{
    if (m_holdDepth++ == 0)
        SendScintilla(SCI_SETMODEVENTMASK, 0L);
}

void ScintillaView::releaseNotices()
{
    if (m_holdDepth == 0 || --m_holdDepth > 0)
        return;
    SendScintilla(SCI_SETMODEVENTMASK, long(SC_MODEVENTMASKALL));
    emit changedQuietly();
}

void ScintillaView::beginUpdate()
{
    if (m_updateDepth++ == 0) {
        beginUndoAction();
        viewport()->setUpdatesEnabled(false);
    }
    holdNotices();
}

void ScintillaView::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0) {
        endUndoAction();
        viewport()->setUpdatesEnabled(true);
        SendScintilla(SCI_SCROLLCARET);
        viewport()->update();
    }
    releaseNotices();
}

void ScintillaView::setModifiedMark(bool on)
{
    m_modifiedMark = on;
    if (!on)
        QsciScintilla::setModified(false);
}

// ---- undo and the clipboard -----------------------------------------------------------

// A bracketed edit undoes in many steps: unreported, like the edit itself.
void ScintillaView::undo()
{
    holdNotices();
    QsciScintilla::undo();
    releaseNotices();
}

void ScintillaView::redo()
{
    holdNotices();
    QsciScintilla::redo();
    releaseNotices();
}

void ScintillaView::copy()
{
    if (SendScintilla(SCI_GETSELECTIONEMPTY))
        return;
    QsciScintilla::copy();
}

void ScintillaView::cut()
{
    if (SendScintilla(SCI_GETSELECTIONEMPTY) || isReadOnly())
        return;
    QsciScintilla::cut();
}

void ScintillaView::paste()
{
    if (isReadOnly())
        return;
    beginUndoAction();
    const QMimeData* md = QApplication::clipboard()->mimeData();
    if (md && md->hasFormat(QLatin1String(kLineSelectionMime)) && !md->hasFormat(QStringLiteral("text/x-qscintilla-rectangular"))) {
        // Whole lines go in above the caret's line.
        const long start = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS)));
        SendScintilla(SCI_SETSEL, start, start);
    }
    QsciScintilla::paste();
    endUndoAction();
}

void ScintillaView::replaceSelectedText(const QString& text)
{
    // A lone caret past its line's end (virtual space) takes the text where it stands, as typed
    // text would: the gap becomes spaces. Replacing with the virtual columns still set puts the
    // text at the line's end and leaves the caret that many columns past it.
    const long gap = SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, SendScintilla(SCI_GETMAINSELECTION));
    if (gap > 0 && !text.isEmpty() && !hasSelectedText() && SendScintilla(SCI_GETSELECTIONS) == 1) {
        SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETCURRENTPOS));
        QsciScintilla::replaceSelectedText(QString(int(gap), QLatin1Char(' ')) + text);
        return;
    }
    QsciScintilla::replaceSelectedText(text);
}

QString ScintillaView::lineSelectionEnd() const
{
    if (SendScintilla(SCI_GETSELECTIONMODE) != SC_SEL_LINES || SendScintilla(SCI_GETSELECTIONEMPTY))
        return {};
    const long line0 = SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETSELECTIONEND));
    if (line0 + 1 >= SendScintilla(SCI_GETLINECOUNT))
        return {};
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line0);
    const long next = SendScintilla(SCI_POSITIONFROMLINE, line0 + 1);
    auto* p = reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, end, next - end));
    return QString::fromLatin1(p, next - end);
}

QMimeData* ScintillaView::toMimeData(const QByteArray& text, bool rectangular) const
{
    const bool lines = !rectangular && SendScintilla(SCI_GETSELECTIONMODE) == SC_SEL_LINES;
    QMimeData* md = QsciScintilla::toMimeData(lines ? text + lineSelectionEnd().toLatin1() : text, rectangular);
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
        if (!rectangular && m_selectionMode == SelectionMode::Column && !source->hasFormat(QLatin1String(kLineSelectionMime)))
            rectangular = true;
        // The program's clipboard routine reads the text and reports a failure itself.
        return clipboardPlainText().toUtf8();
    }
    return base;
}

// ---- keys -----------------------------------------------------------------------------

void ScintillaView::addKeyHook(IEditorKeyHook* hook)
{
    if (!m_keyHooks.contains(hook))
        m_keyHooks.append(hook);
}

void ScintillaView::removeKeyHook(IEditorKeyHook* hook)
{
    m_keyHooks.removeAll(hook);
}

// QScintilla's key map runs Scintilla's own undo, redo and clipboard commands, past the
// editor's: an undo of a bracketed edit would then report every step (quadratic in the steps),
// and copies would lose their flags. Keys bound to those commands run the editor's.
bool ScintillaView::runOwnCommandKey(QKeyEvent* e)
{
    static const std::pair<QsciCommand::Command, void (ScintillaView::*)()> own[] = {
        {QsciCommand::Undo, &ScintillaView::undo},        {QsciCommand::Redo, &ScintillaView::redo},
        {QsciCommand::SelectionCut, &ScintillaView::cut}, {QsciCommand::SelectionCopy, &ScintillaView::copy},
        {QsciCommand::Paste, &ScintillaView::paste},
    };
    const int pressed = e->key() | int(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    for (const auto& [command, run] : own) {
        const QsciCommand* bound = standardCommands()->find(command);
        if (bound && (bound->key() == pressed || bound->alternateKey() == pressed)) {
            (this->*run)();
            e->accept();
            return true;
        }
    }
    return false;
}

void ScintillaView::keyPressEvent(QKeyEvent* e)
{
    const auto hooks = m_keyHooks;
    const auto tellHooks = [&] {
        for (IEditorKeyHook* h : hooks)
            if (m_keyHooks.contains(h))
                h->keyProcessed(&m_owner, e);
    };
    for (IEditorKeyHook* h : hooks)
        if (h->filterKey(&m_owner, e))
            return;

    const int key = e->key();
    const bool movement = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home
        || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    const SelectionMode mode = m_selectionMode;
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
    QsciScintilla::keyPressEvent(e);
    if (mode == SelectionMode::Line && movement && (e->modifiers() & Qt::ShiftModifier))
        keepLineSelection();
    tellHooks();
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
    if (m_selectionMode == SelectionMode::Column && e->button() == Qt::LeftButton) {
        QMouseEvent alt(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                        e->modifiers() | Qt::AltModifier);
        QsciScintilla::mousePressEvent(&alt);
        return;
    }
    QsciScintilla::mousePressEvent(e);
}

void ScintillaView::mouseMoveEvent(QMouseEvent* e)
{
    if (m_selectionMode == SelectionMode::Column && (e->buttons() & Qt::LeftButton)) {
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
    if (m_selectionMode == SelectionMode::Line)
        keepLineSelection();
}

// QScintilla's own menu shows only while the editor has no menu of its own; otherwise the event
// goes on to the editor, whose policy decides.
void ScintillaView::contextMenuEvent(QContextMenuEvent* e)
{
    if (parentWidget() && parentWidget()->contextMenuPolicy() == Qt::DefaultContextMenu)
        QsciScintilla::contextMenuEvent(e);
    else
        e->ignore();
}
