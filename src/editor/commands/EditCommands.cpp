/*
 * Routes one edit command to a single taker. run() tries a registered handler first, then a text
 * control or item view with the focus, then the page in the active tab, and last the active
 * document's editor; the first that takes it ends the search. Only the document path records cuts
 * and copies in the history and sends pasted text through the modifier. The menu ticks, the
 * question before a paste and modifiedForInsert share one modifier state. The two formatted copies
 * skip this routing and read the active editor's selection directly.
 */
#include "editor/commands/EditCommands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <exception>
#include <algorithm>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/PageCommands.h"
#include "core/ProcessFlags.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/commands/ClipboardHistory.h"
#include "editor/commands/EditorCodeSources.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/export/ExportCommands.h"
#include "editor/export/Exporters.h"
#include "editor/export/StyledText.h"

namespace {
// The selected cells of a list, table or tree: rows on lines, cells apart by tabs.
QString selectedItemsText(const QAbstractItemView* view)
{
    // A view without a model has no selection model; the list then starts empty instead of reading
    // through null.
    QModelIndexList cells = view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
    // With nothing selected the current cell stands in. Without a current cell either, the result
    // is empty, and the caller then leaves the clipboard alone.
    if (cells.isEmpty() && view->currentIndex().isValid())
        cells.append(view->currentIndex());
    // The selection model promises no order, and the loop below relies on row order, then column
    // order, to place its separators.
    std::sort(cells.begin(), cells.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column(); });
    QString out;
    // -1 means no cell was written yet, so the text starts without a separator. Cells (0,0) "a",
    // (0,1) "b" and (2,0) "c" give "a", tab, "b", newline, "c": the unselected row 1 leaves no
    // empty line.
    int row = -1;
    for (const QModelIndex& c : cells) {
        if (row >= 0)
            out += c.row() == row ? QLatin1Char('\t') : QLatin1Char('\n');
        row = c.row();
        out += c.data().toString();
    }
    return out;
}
} // namespace

// Needs an editor: `e` must not be null.
QString EditCommands::lineEndOf(const EditorView* e)
{
    return lineBreak(e->buffer().lineEndMode());
}

OwnedId<Area::Editor> EditCommands::commandOf(EditCommand command)
{
    switch (command) {
    case EditCommand::Undo:
        return cmd::mi_undo;
    case EditCommand::Redo:
        return cmd::mi_redo;
    case EditCommand::Cut:
        return cmd::mi_cut;
    case EditCommand::Copy:
        return cmd::mi_copy;
    case EditCommand::Paste:
        return cmd::mi_paste;
    case EditCommand::PasteKeepingCaret:
        return cmd::mi_pastefixcaret;
    case EditCommand::SelectAll:
        return cmd::mi_selectall;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return cmd::mi_undo;
}

void EditCommands::connectCommands(const ActionRegistry& actions, std::function<QString()> pageTitle)
{
    const auto editorCommands = actions.forArea<Area::Editor>();
    // Each handler captures its own copy of `command`, because the loop variable is gone when the
    // action fires. The closing flag is read at that moment too, not while connecting.
    for (EditCommand command : {EditCommand::Undo, EditCommand::Redo, EditCommand::Cut, EditCommand::Copy, EditCommand::Paste,
                                EditCommand::PasteKeepingCaret, EditCommand::SelectAll})
        editorCommands.handle(commandOf(command), this, [this, command] {
            if (!nrv::closingFlag)
                run(command);
        });
    editorCommands.handle(cmd::mi_copy3, this, [this] {
        if (!nrv::closingFlag)
            copyAsRtf();
    });
    // The title is asked for at each copy, so it fits the page of that moment; an empty function
    // gives an empty title.
    editorCommands.handle(cmd::mi_copy2, this, [this, pageTitle = std::move(pageTitle)] {
        if (!nrv::closingFlag)
            copyAsHtml(pageTitle ? pageTitle() : QString());
    });
    // The modifier's switches follow the ticks.
    editorCommands.handleToggled(cmd::mi_inserttextmodifier, this, [this](bool checked) { m_modifier.on = checked; });
    editorCommands.handleToggled(cmd::mi_inserttextmodifierauto, this, [this](bool checked) { m_modifier.permanent = checked; });
}

EditCommands::EditCommands(ActiveDocument& document, ClipboardHistory& history, QObject* parent)
    : QObject(parent), m_document(document), m_history(history)
{}

// Registering a control again replaces its handler. A null control is ignored.
void EditCommands::addTarget(QWidget* control, Handler handler)
{
    if (!control)
        return;
    m_targets.insert(control, std::move(handler));
    // By the time `destroyed` arrives the widget part is already gone, so the pointer serves only
    // as a key. Without the removal, a later widget at the same address would inherit the old
    // handler.
    connect(control, &QObject::destroyed, this, [this, control] { m_targets.remove(control); });
}

// A handler that returns false does not end the command: the text controls, the page and the
// document still get their turn.
void EditCommands::run(EditCommand command, QWidget* focus)
{
    if (!focus)
        focus = QApplication::focusWidget();
    if (focus && (runOnTarget(command, focus) || runOnTextControl(command, focus)))
        return;
    // Select all and the caret-keeping paste are not offered to the page; they go straight to the
    // document.
    const bool pageTakes = m_pages && command != EditCommand::SelectAll && command != EditCommand::PasteKeepingCaret;
    if (pageTakes && m_pages->runOnActivePage(QString::fromLatin1(commandOf(command).name)))
        return;
    runOnDocument(command);
}

// Climbs from the focused widget through its parents, so a handler registered on a container also
// serves its children. The nearest registered widget decides alone: when it returns false, no
// handler farther up is asked.
bool EditCommands::runOnTarget(EditCommand command, QWidget* focus)
{
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        const auto it = m_targets.constFind(w);
        if (it != m_targets.constEnd())
            return it.value()(command);
    }
    return false;
}

bool EditCommands::runOnTextControl(EditCommand command, QWidget* focus)
{
    // An editable combo box is served through its edit field. One without an edit field matches
    // none of the text cases below and leaves the command to the next taker.
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
        focus = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        switch (command) {
        case EditCommand::Undo:
            line->undo();
            break;
        case EditCommand::Redo:
            line->redo();
            break;
        case EditCommand::Cut:
            // On a read-only field cut becomes copy, so the user still gets the text.
            line->isReadOnly() ? line->copy() : line->cut();
            break;
        case EditCommand::Copy:
            line->copy();
            break;
        case EditCommand::Paste:
        case EditCommand::PasteKeepingCaret:
            line->paste();
            break;
        case EditCommand::SelectAll:
            line->selectAll();
            break;
        }
        // Taken even if nothing changed: undo in a field with no history must not go on and undo
        // something in the document.
        return true;
    }
    // Generic because QPlainTextEdit and QTextEdit have equally named edit methods but no common
    // base that declares them. Changing commands are skipped on a read-only memo, yet still count
    // as taken.
    auto serveMemo = [command](auto* memo) {
        const bool readOnly = memo->isReadOnly();
        switch (command) {
        case EditCommand::Undo:
            if (!readOnly)
                memo->undo();
            break;
        case EditCommand::Redo:
            if (!readOnly)
                memo->redo();
            break;
        case EditCommand::Cut:
            readOnly ? memo->copy() : memo->cut();
            break;
        case EditCommand::Copy:
            memo->copy();
            break;
        case EditCommand::Paste:
        case EditCommand::PasteKeepingCaret:
            if (!readOnly)
                memo->paste();
            break;
        case EditCommand::SelectAll:
            memo->selectAll();
            break;
        }
        return true;
    };
    if (auto* memo = qobject_cast<QPlainTextEdit*>(focus))
        return serveMemo(memo);
    if (auto* memo = qobject_cast<QTextEdit*>(focus))
        return serveMemo(memo);
    // Another editor than the document's (a comparison pane, a preview): served as it is.
    if (auto* other = DocEditor::fromWidget(focus); other && other != m_document.editor()) {
        // The active document's own editor was excluded above. It falls through to runOnDocument,
        // which adds the history and the modifier; the editors served here get neither.
        const bool readOnly = other->isReadOnly();
        switch (command) {
        case EditCommand::Undo:
            if (!readOnly)
                other->undo();
            break;
        case EditCommand::Redo:
            if (!readOnly)
                other->redo();
            break;
        case EditCommand::Cut:
            readOnly ? other->copy() : other->cut();
            break;
        case EditCommand::Copy:
            other->copy();
            break;
        case EditCommand::Paste:
        case EditCommand::PasteKeepingCaret:
            if (!readOnly)
                other->paste();
            break;
        case EditCommand::SelectAll:
            other->selectAll();
            break;
        }
        return true;
    }
    // Lists, tables and trees copy their selected cells and select all their items; the other
    // commands go on to the document.
    if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
        // Counts as taken even with no text to copy, so the document's selection does not land on
        // the clipboard while a list has the focus.
        if (command == EditCommand::Copy) {
            const QString text = selectedItemsText(view);
            if (!text.isEmpty())
                QApplication::clipboard()->setText(text);
            return true;
        }
        // A view that cannot hold several selected items passes select all on to the document.
        if (command == EditCommand::SelectAll && view->selectionMode() != QAbstractItemView::NoSelection
            && view->selectionMode() != QAbstractItemView::SingleSelection) {
            view->selectAll();
            return true;
        }
    }
    return false;
}

void EditCommands::runOnDocument(EditCommand command)
{
    auto* e = qobject_cast<DocEditor*>(m_document.editor());
    if (!e)
        return;
    // Sent before the command is examined, so listeners also hear of one that then does nothing,
    // such as a cut without a selection.
    emit documentCommandStarting(e);
    try {
        switch (command) {
        case EditCommand::Undo:
            e->undo();
            break;
        case EditCommand::Redo:
            e->redo();
            break;
        case EditCommand::Cut:
        case EditCommand::Copy: {
            if (!e->selAvail())
                return;
            // Read before the cut, which removes the selection.
            const QString text = e->selText();
            if (command == EditCommand::Cut) {
                // A read-only document ignores cut altogether, unlike the other controls, where it
                // becomes a copy.
                if (e->isReadOnly())
                    return;
                e->beginUpdate();
                e->cut();
                e->endUpdate();
            } else {
                e->copy();
            }
            // False when the history follows the system clipboard, which reports the text by its
            // own way; the signal is then not sent.
            if (m_history.recordProgramCopy(text))
                emit copyRecorded();
            break;
        }
        case EditCommand::Paste:
        case EditCommand::PasteKeepingCaret:
            pasteIntoDocument(e, command == EditCommand::PasteKeepingCaret);
            break;
        case EditCommand::SelectAll: {
            // The caret is an end of the selection in this editor; the view at least stays put.
            const int top = e->firstVisibleLine();
            // Both scroll positions are taken before selecting and put back after it, as moving
            // the caret can scroll the view.
            const int left = e->horizontalOffset();
            e->selectAll(true);
            e->setFirstVisibleLine(top);
            e->setHorizontalOffset(left);
            break;
        }
        }
    } catch (const std::exception& ex) {
        const QString detail = QString::fromUtf8(ex.what());
        if (command == EditCommand::Cut)
            nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral("\r\n") + detail, MessageLevel::Error);
        else if (command == EditCommand::Copy)
            nrv::messages().showOperationFailed(m_copyCaption, detail, MessageLevel::Error);
        else if (command == EditCommand::Paste || command == EditCommand::PasteKeepingCaret)
            nrv::messages().showOperationFailed(m_pasteCaption, detail, MessageLevel::Error);
    }
}

QString EditCommands::modifiedForInsert(const QString& text, bool atLineStart, const QString& lineEnd)
{
    // Returning the text untouched matters to pasteIntoDocument, which compares the result with
    // the original to choose how to insert it.
    if (!m_modifier.on)
        return text;
    // The question gets the stored modifier by reference, so what it changes also holds for later
    // pastes. With no question set, the modification applies without asking.
    if (!m_modifier.permanent && m_askModifier && !m_askModifier(m_modifier))
        return text;
    // Away from column 1 the final line break is dropped, so the rest of the caret's line stays on
    // the last inserted line. With "> " before each line and "\r\n" as line end, "a\nb" becomes ">
    // a\r\n> b\r\n" at column 1 and "> a\r\n> b" elsewhere.
    return m_modifier.modification.apply(text, !atLineStart, editorCodeSources(m_document.editor(), lineEnd));
}

void EditCommands::pasteIntoDocument(DocEditor* e, bool keepCaret)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Tested before the read-only state, so a clipboard without text is reported for a read-only
    // document too.
    if (!data || !data->hasText()) {
        emit nonTextPaste();
        return;
    }
    if (e->isReadOnly())
        return;
    const int start = e->selStart();
    // Copied out before the modifier's question may open a window: the clipboard owns `data`, and
    // the pointer may not outlast a change of the clipboard.
    const QString text = data->text();
    // `Char` counts from 1. The selection's start decides, as the inserted text begins there.
    const bool atLineStart = e->buffer().coordFromIndex(start).Char == 1;
    const QString modified = modifiedForInsert(text, atLineStart, lineEndOf(e));
    // The clipboard is never written: its other forms (rich text, pictures) stay. An unchanged
    // text goes through the editor's own paste, which knows column and line copies.
    if (modified == text) {
        e->paste();
    } else {
        e->beginUpdate();
        e->replaceSelectedText(modified);
        e->endUpdate();
    }
    // `start` still marks the front of the inserted text, since only what follows it was replaced.
    if (keepCaret)
        e->setSelStart(start);
    e->ensureCursorPosVisible();
}

bool EditCommands::copyAsHtml(const QString& title)
{
    auto* e = qobject_cast<DocEditor*>(m_document.editor());
    if (!e || !e->selAvail())
        return false;
    const QString html = Exporters::html(StyledText::fromEditor(e, true), title);
    if (QClipboard* cb = QApplication::clipboard(); cb && !html.isEmpty()) {
        // The code as text for editors, the same page as HTML for programs that paste it formatted.
        auto* mime = new QMimeData;
        mime->setHtml(html);
        mime->setText(html);
        // The clipboard takes ownership of `mime`, so it is not deleted here.
        cb->setMimeData(mime);
        return true;
    }
    // Only a failed copy shows a message; a missing editor or selection returned false silently
    // above.
    nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Error);
    return false;
}

// False has two meanings: nothing to copy, without a message, or a failed export, with one.
bool EditCommands::copyAsRtf()
{
    auto* e = qobject_cast<DocEditor*>(m_document.editor());
    if (!e || !e->selAvail())
        return false;
    if (ExportCommands::exportToClipboard(e))
        return true;
    nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Error);
    return false;
}
