/*
 * Finds the word before the caret, shows the entries that fit it and replaces it with the chosen
 * one. Keys reach filterKey() through the editor's key hook: while the list is closed they may
 * open it by shortcut or timer, and while it shows they move, narrow, complete or cancel it.
 * activate() records the word and where it starts, refilter() rebuilds the rows from that word,
 * and complete() replaces from that start to the caret. The recorded word has to stay in step with
 * the editor's text, so keys such as the left and right arrows cancel the list.
 */
#include "editor/completion/CompletionProposal.h"

#include "editor/control/DocEditor.h"

#include <QFontMetrics>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "editor/completion/CompletionPopup.h"
#include "editor/completion/FormattedText.h"
#include "core/SoftAssert.h"
#include "editor/control/EditorLook.h"
#include "editor/control/TextBuffer.h"

namespace {
// Characters that never complete the list, even when they end a token.
const QString kNeverComplete = QStringLiteral(".()[]{}");
} // namespace

CompletionProposal::CompletionProposal(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_editor)
            activate(m_editor);
    });
}

CompletionProposal::~CompletionProposal()
{
    // Editors destroyed earlier read as null here. The popup has no parent widget, so it has to be
    // deleted by hand.
    for (const auto& e : m_editors)
        if (e)
            e->removeKeyHook(this);
    delete m_popup;
}

void CompletionProposal::clearLists()
{
    itemList.clear();
    insertList.clear();
    formatList.clear();
}

void CompletionProposal::addItem(const QString& shown, const QString& insert, const QString& format)
{
    itemList.append(shown);
    // A null `insert` falls back to the plain form of the shown text, while an empty but non-null
    // one is kept as an empty value. The three lists grow together so that an index means the same
    // entry in each.
    insertList.append(insert.isNull() ? FormattedText::plain(shown) : insert);
    formatList.append(format);
}

DocEditor* CompletionProposal::editor() const
{
    return m_editor;
}

void CompletionProposal::addEditor(DocEditor* editor)
{
    NRV_CHECK(editor, return );
    for (const auto& e : m_editors)
        if (e == editor)
            return;
    m_editors.append(editor);
    editor->addKeyHook(this);
    editor->installInputFilter(this);
    if (!m_editor)
        m_editor = editor;
}

void CompletionProposal::removeEditor(DocEditor* editor)
{
    NRV_CHECK(editor, return );
    editor->removeKeyHook(this);
    editor->removeInputFilter(this);
    m_editors.removeAll(QPointer<DocEditor>(editor));
    if (m_editor == editor) {
        close();
        m_editor = nullptr;
    }
}

bool CompletionProposal::eventFilter(QObject* watched, QEvent* event)
{
    // The list belongs to its editor: it goes when the editor loses the focus or hides.
    if (m_editor && DocEditor::fromWidget(watched) == m_editor && isVisible()) {
        // Focus lost to a popup, such as a context menu, leaves the list open.
        if ((event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            || event->type() == QEvent::Hide)
            cancel();
    }
    return QObject::eventFilter(watched, event);
}

bool CompletionProposal::isVisible() const
{
    return m_popup && m_popup->isVisible();
}

// refilter() matches this text too, so typing narrows the list by what would be inserted, not by
// what is shown.
QString CompletionProposal::insertText(int index) const
{
    if (index < 0)
        return {};
    if ((options & UseInsertList) && index < insertList.size())
        return insertList.at(index);
    return index < itemList.size() ? FormattedText::plain(itemList.at(index)) : QString();
}

// The word left of the caret, back to an end-of-token character or white space.
QString CompletionProposal::tokenBeforeCaret(DocEditor* ed, int& start) const
{
    const QString line = ed->buffer().lineText(ed->caretY());
    // caretX counts from 1 and may lie past the end of the line, hence the clamp. In "foo.bar"
    // with caretX 8, x is 7 and s stops at 4, after the dot: the word is "bar" and its start is
    // column 5.
    int x = qMin(ed->caretX() - 1, int(line.size()));
    int s = x;
    while (s > 0) {
        QChar c = line.at(s - 1);
        if (c.isSpace() || endOfTokenChars.contains(c))
            break;
        --s;
    }
    start = ed->buffer().indexFromCoord({s + 1, ed->caretY()});
    return line.mid(s, x - s);
}

bool CompletionProposal::activate(DocEditor* ed)
{
    m_timer.stop();
    if (!ed)
        ed = m_editor;
    if (!ed)
        return false;
    m_editor = ed;
    m_current = tokenBeforeCaret(ed, m_completionStart);

    const QPoint at = ed->pointAtCoord(ed->buffer().coordFromIndex(ed->selStart()));
    QPoint below = ed->viewport()->mapToGlobal(QPoint(at.x(), at.y() + ed->lineHeight()));

    // The handler gets m_current by reference, so it can change the word refilter() matches;
    // m_completionStart still marks the place found in the text.
    const bool canExecute = !m_handler || m_handler->prepareList(m_current, below.x(), below.y());
    if (!canExecute || itemList.isEmpty()) {
        close();
        return false;
    }
    if (!m_popup) {
        m_popup = new CompletionPopup();
        connect(m_popup, &CompletionPopup::rowActivated, this, [this](int row) {
            setSelectedRow(row);
            complete();
        });
    }
    m_popup->setTitle(title);
    QFont f = font.family().isEmpty() ? ed->look().font() : font;
    refilter();
    // Placed once its rows are in: the widest row may widen it.
    m_popup->setGeometryFor(below, width, linesInWindow, f);
    const bool wasVisible = m_popup->isVisible();
    m_popup->show();
    if (!wasVisible) {
        emit shown();
    }
    return true;
}

void CompletionProposal::refilter()
{
    if (!m_popup)
        return;
    // m_visible maps popup rows to entry indexes, and firstMatch is a row, not an entry. For
    // "color", "border", "clear" and the word "c", the limited list holds entries 0 and 2; without
    // the limit the word "b" keeps all three and selects row 1.
    m_visible.clear();
    const Qt::CaseSensitivity cs = (options & CaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int firstMatch = -1;
    for (int i = 0; i < itemList.size(); ++i) {
        const bool match = insertText(i).startsWith(m_current, cs);
        if ((options & LimitToMatchedText) && !match)
            continue;
        if (match && firstMatch < 0)
            firstMatch = m_visible.size();
        m_visible.append(i);
    }
    QStringList rows;
    for (int i : m_visible)
        rows.append((options & UsePrettyText) ? itemList.at(i)
                                              : QString(itemList.at(i)).replace(QLatin1Char('\\'), QStringLiteral("\\\\")));

    // Column edges from the widest text of each column (the sample, or measured).
    QFont f = font.family().isEmpty() && m_editor ? m_editor->look().font() : font;
    QFont bold = f;
    bold.setBold(true);
    QFontMetrics fm(bold);
    QList<int> columnX;
    int maxColumns = 0;
    for (const QString& r : rows)
        for (const FormattedRun& run : FormattedText::parse(r))
            maxColumns = qMax(maxColumns, run.column);
    // Each edge is where the next column starts: widths of 40 and 60 give edges 48 and 116. The
    // last column needs none. Measured edges can shift as typing narrows the rows; a column sample
    // keeps its width fixed.
    int edge = 0;
    for (int c = 0; c < maxColumns; ++c) {
        int w = 0;
        if (c < columnSamples.size() && !columnSamples.at(c).isEmpty()) {
            w = fm.horizontalAdvance(columnSamples.at(c));
        } else {
            for (const QString& r : rows)
                w = qMax(w, fm.horizontalAdvance(FormattedText::columnText(r, c)));
        }
        edge += w + 8;
        columnX.append(edge);
    }
    m_popup->setRows(rows, columnX);
    m_popup->setCurrentRow(firstMatch < 0 ? 0 : firstMatch);
}

int CompletionProposal::selectedEntry() const
{
    if (!m_popup)
        return -1;
    int row = m_popup->currentRow();
    return row >= 0 && row < m_visible.size() ? m_visible.at(row) : -1;
}

void CompletionProposal::setSelectedRow(int row)
{
    if (m_popup)
        m_popup->setCurrentRow(row);
}

void CompletionProposal::close()
{
    m_timer.stop();
    if (!isVisible())
        return;
    m_popup->hide();
    emit closed();
}

void CompletionProposal::cancel()
{
    // Read before close() hides the popup; closed() is emitted ahead of cancelled().
    const bool was = isVisible();
    close();
    if (was)
        emit cancelled();
}

void CompletionProposal::complete(QChar endChar)
{
    const int index = selectedEntry();
    DocEditor* ed = m_editor;
    // Nothing is selected when the typed word matches no entry of a limited list, as the popup
    // then stays open without rows.
    if (index < 0 || !ed) {
        cancel();
        return;
    }
    QString value = insertText(index);
    if (m_handler)
        m_handler->adjustInsert(value, endChar, index);
    // An empty value inserts nothing and leaves the typed text as it is (the handler did its
    // own insertion).
    if (!value.isEmpty()) {
        // The caret is read first because the next calls change the selection. With a word
        // starting at 10 and the caret at 12, the two typed characters are selected and replaced.
        // The value and the end character form one undo step.
        const int caret = ed->selStart() + ed->selLength();
        ed->buffer().beginUndoAction();
        ed->setSelStart(qMin(m_completionStart, caret));
        ed->setSelLength(caret - qMin(m_completionStart, caret));
        ed->replaceSelectedText(value);
        if (!endChar.isNull())
            ed->replaceSelectedText(QString(endChar));
        ed->buffer().endUndoAction();
    } else if (!endChar.isNull()) {
        ed->replaceSelectedText(QString(endChar));
    }
    close();
    emit completed(value, endChar, index);
}

void CompletionProposal::typeIntoEditor(QKeyEvent* event)
{
    // Straight to the editor's own handling, past every key hook.
    DocEditor* ed = m_editor;
    if (!ed)
        return;
    // Without taking the hook off, the typed copy could come back to filterKey() and be typed
    // again without end. It must go back on afterwards, or the list gets no more keys.
    ed->removeKeyHook(this);
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(), event->count());
    ed->typeKey(&copy);
    ed->addKeyHook(this);
}

bool CompletionProposal::filterKey(DocEditor* ed, QKeyEvent* event)
{
    // True means the key is used up, false leaves it to the editor. A key from another editor is
    // treated as if the list were closed.
    if (!isVisible() || ed != m_editor) {
        if (!shortCut.isEmpty() && QKeySequence(event->keyCombination()) == shortCut) {
            activate(ed);
            return true;
        }
        // A trigger character opens the list after the timer; any other key stops it.
        const QString t = event->text();
        // The trigger key still returns false, so the character is in the text by the time the
        // list opens. Shift, Ctrl and Alt alone leave the timer running.
        if (timerEnabled && t.size() == 1 && !triggerChars.isEmpty() && triggerChars.contains(t.at(0))) {
            m_editor = ed;
            m_timer.start(timerInterval);
        } else if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control && event->key() != Qt::Key_Alt) {
            m_timer.stop();
        }
        return false;
    }

    if (m_handler && m_handler->keyDown(event))
        return true;
    switch (event->key()) {
    case Qt::Key_Up:
        m_popup->moveBy(-1);
        return true;
    case Qt::Key_Down:
        m_popup->moveBy(1);
        return true;
    case Qt::Key_PageUp:
        m_popup->moveBy(-m_popup->pageRows());
        return true;
    case Qt::Key_PageDown:
        m_popup->moveBy(m_popup->pageRows());
        return true;
    case Qt::Key_Escape:
        cancel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (options & CompleteWithEnter) {
            complete();
            return true;
        }
        cancel();
        return false;
    case Qt::Key_Tab:
        if (options & CompleteWithTab) {
            complete();
            return true;
        }
        cancel();
        return false;
    case Qt::Key_Backspace:
        // With no typed word left, a deletion would put the caret before m_completionStart, so the
        // list goes and the editor deletes. Otherwise "cl" becomes "c" in both the text and
        // m_current.
        if (m_current.isEmpty()) {
            cancel();
            return false;
        }
        typeIntoEditor(event);
        m_current.chop(1);
        refilter();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        cancel();
        return false;
    default:
        break;
    }

    const QString t = event->text();
    if (t.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false; // modifier chords stay the editor's
    const QChar c = t.at(0);
    // Tested before the end-of-token characters, which hold a blank by default and would otherwise
    // complete the list.
    if (c == QLatin1Char(' ')) {
        cancel();
        return false; // the blank is typed by the editor
    }
    if (c.unicode() < 32) {
        typeIntoEditor(event);
        return true;
    }
    // The default end-of-token set completes on no character, since its brackets and dot are all
    // in kNeverComplete: a typed dot turns "obj" into "obj." and narrows the list. An owner that
    // adds "=" gets the entry inserted with "=" after it.
    if (endOfTokenChars.contains(c) && !kNeverComplete.contains(c)) {
        complete(c);
        return true;
    }
    typeIntoEditor(event);
    m_current += t;
    refilter();
    emit characterTyped(c);
    return true;
}
