/*
 * Puts markup into the document or into the table's cell editor, unless a registered target takes
 * it first. insertMarkup() is the full path: it obeys the suppressions, brings the document back
 * into view, adds the pending attributes and runs the modifier before it replaces text.
 * insertAtCaret() skips all of that and wraps the selection instead. Both end in the same caret
 * helpers, which count back from where the replacement left the caret.
 */
#include "html/insertion/MarkupInserter.h"

#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/settings/CodeTemplates.h"
#include "core/settings/Settings.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/insertion/MarkupText.h"

namespace {
// The open and end tag marks follow the caret: while markup goes in they would react to every
// step of it, so they are off for the insertion and their setting comes back afterwards.
class TagMarksPaused
{
public:
    // The setting is read as text before it is overwritten, and the destructor writes that text
    // back on whichever return leaves the insertion.
    TagMarksPaused() : m_kept(nrv::settings().text(Setting::EdithelpHighlightOpenEndTags))
    {
        nrv::settings().setText(Setting::EdithelpHighlightOpenEndTags, QStringLiteral("0"));
    }
    ~TagMarksPaused() { nrv::settings().setText(Setting::EdithelpHighlightOpenEndTags, m_kept); }

private:
    QString m_kept;
};

// One undo step and one repaint for the insertion.
class UpdateBracket
{
public:
    // The editor must not be null and has to outlive the bracket, which calls it again at the end
    // of the scope.
    explicit UpdateBracket(DocEditor* editor) : m_editor(editor) { m_editor->beginUpdate(); }
    ~UpdateBracket() { m_editor->endUpdate(); }

private:
    DocEditor* m_editor;
};
} // namespace

MarkupInserter::MarkupInserter(ActiveDocument& document, QObject* parent) : QObject(parent), m_document(document)
{}

// The attributes wait for the next insertMarkup() that gets past its early returns, and are used
// up by it. They count only in modify mode; otherwise that call drops them.
void MarkupInserter::setExtraAttributes(const QString& attributes, bool modifyMode)
{
    m_extraAttributes = attributes;
    m_modifyMode = modifyMode;
}

// Each reason has its own flag, so lifting one does not end a suppression that the other still
// holds.
void MarkupInserter::setSuppressed(Suppression reason, bool on)
{
    (reason == Suppression::OperationEdit ? m_operationEdit : m_templatePick) = on;
}

void MarkupInserter::insertMarkup(const MarkupRequest& request)
{
    if (m_operationEdit || m_templatePick)
        return;
    // A target gets the code as requested, without attributes or modifier, and even when it is
    // empty.
    if (handedToTarget(request.code))
        return;
    // Comes before the test for empty code, so an empty request still brings the document back,
    // and before the editor is fetched, since changing tabs may change it.
    returnToDocument();
    if (request.code.isEmpty())
        return;
    if (!m_modifyMode)
        m_extraAttributes.clear();
    TagMarksPaused paused;
    const QString code = modified(markupText::withExtraAttributes(request.code, m_extraAttributes));
    m_extraAttributes.clear();

    DocEditor* document = m_document.editor();
    // An active cell editor wins over an open document unless the request insists on the document.
    // Without a document the cell is the only place left, and a request for the document then goes
    // to no editor.
    const bool cellFirst = m_table && m_table->cellEditorActive() && !request.toDocument;
    if (!document || cellFirst) {
        DocEditor* cell = m_table ? m_table->cellEditor() : nullptr;
        if (!cell || !m_table->tableShown() || request.toDocument) {
            // Nothing takes the text: the display panel keeps it when asked to.
            if (nrv::settings().integer(Setting::EditorTextToLog) == 1)
                nrv::messages().showReport(code, QString(), MessageLevel::Plain, {.oneLine = true});
            return;
        }
        cell->setFocus();
        // A selection is replaced by the code here, not wrapped in it; insertInto() is reached
        // only with nothing selected.
        if (!cell->selText().isEmpty()) {
            UpdateBracket bracket(cell);
            cell->replaceSelectedText(code);
            placeAfterReplace(cell, int(code.size()), request.caretBack);
        } else {
            insertInto(cell, code, request.caretBack, CaretRule::Back);
        }
        return;
    }
    // The attributes are already used up at this point, so a read-only document does not keep them
    // for a later insertion.
    if (document->isReadOnly())
        return;
    // Kept now because selectAll() moves it. After the whole text is replaced the caret returns
    // there, limited to the new length: from 500 in a new text of 200 characters it goes to 200.
    const int selectionStart = document->selStart();
    document->setFocus();
    if (!document->selText().isEmpty()) {
        UpdateBracket bracket(document);
        document->replaceSelectedText(code);
        if (request.select)
            placeAfterReplace(document, int(code.size()), request.caretBack);
    } else if (request.wholeText) {
        UpdateBracket bracket(document);
        document->selectAll();
        document->replaceSelectedText(code);
        document->setSelStart(qMin(selectionStart, document->buffer().textLength()));
    } else {
        insertInto(document, code, request.caretBack, request.select ? CaretRule::BackOrSelect : CaretRule::After);
    }
}

void MarkupInserter::insertAtCaret(const MarkupRequest& request, bool cellMode)
{
    if (handedToTarget(request.code))
        return;
    DocEditor* document = m_document.editor();
    // With cellMode set the code goes to the document even while a cell editor is active.
    const bool cell = !cellMode && m_table && m_table->cellEditorActive() && m_table->tableShown() && m_table->cellEditor();
    if (cell) {
        m_table->cellEditor()->setFocus();
        insertInto(m_table->cellEditor(), request.code, request.caretBack, CaretRule::Back);
        return;
    }
    if (!document || document->isReadOnly())
        return;
    document->setFocus();
    insertInto(document, request.code, request.caretBack, request.select ? CaretRule::BackOrSelect : CaretRule::After);
}

// A hidden editor means that the preview covers it, so the preview is left. With no document
// editor at all, the tab the dialog was opened from is activated, unless it is active already.
void MarkupInserter::returnToDocument()
{
    if (!m_tabs)
        return;
    if (DocEditor* document = m_document.editor()) {
        if (document->isHidden())
            m_tabs->leavePreview();
    } else if (m_dialogOrigin && m_dialogOrigin != m_tabs->activeTab()) {
        m_tabs->activateTab(m_dialogOrigin);
    }
}

QString MarkupInserter::modified(const QString& code) const
{
    if (!m_modifier)
        return code;
    DocEditor* document = m_document.editor();
    DocEditor* target = document ? document : (m_table ? m_table->cellEditor() : nullptr);
    // A caret in the first column takes the last line's break as well.
    const bool atLineStart = document && document->buffer().coordFromIndex(document->selStart()).Char == 1;
    // The modifier gets the line break of the editor it finds, the document's before the cell's,
    // and CR LF when there is neither.
    return m_modifier(code, atLineStart, target ? lineBreak(target->buffer().lineEndMode()) : QStringLiteral("\r\n"));
}

bool MarkupInserter::handedToTarget(const QString& code)
{
    // The first willing target ends the search, so their order decides when several would take the
    // markup.
    for (MarkupTarget* target : std::as_const(m_targets)) {
        if (target->takesMarkup()) {
            target->takeMarkup(code);
            return true;
        }
    }
    return false;
}

void MarkupInserter::insertInto(DocEditor* editor, const QString& code, int caretBack, CaretRule rule)
{
    if (editor->isReadOnly())
        return;
    const QString lineBreak = nrv::codeTemplates().templateBody(kLineBreakTemplate);
    // The selection has to be read before it is replaced, as the wrapped text contains it. The
    // caret distance used below is the one returned here, not the one passed in.
    const markupText::Wrapped w = markupText::wrapSelection(code, editor->selText(), caretBack, lineBreak);
    UpdateBracket bracket(editor);
    editor->replaceSelectedText(w.text);
    if (rule == CaretRule::After)
        return;
    // A distance of 4 with the caret at 27 puts it at 23. Without a distance, Back leaves the
    // caret after the text and BackOrSelect follows the user's setting.
    if (w.caretBack != 0)
        editor->setSelStart(qMax(0, editor->selStart() - w.caretBack));
    else if (rule == CaretRule::BackOrSelect)
        applySelectionRule(editor, int(w.text.size()));
}

void MarkupInserter::placeAfterReplace(DocEditor* editor, int length, int caretBack)
{
    // A caller that names the caret's place (a clip's "|") gets it; else the selection rule.
    if (caretBack > 0)
        editor->setSelStart(qMax(0, editor->selStart() - caretBack));
    else
        applySelectionRule(editor, length);
}

void MarkupInserter::applySelectionRule(DocEditor* editor, int length)
{
    // Must run straight after the replacement, since the caret is taken as the end of the inserted
    // text. For 12 characters ending at 30 the selection starts at 18.
    const int end = editor->selStart();
    if (nrv::settings().integer(Setting::ReferencesSelectAfterInsert) == 1) {
        editor->setSelStart(qMax(0, end - length));
        editor->setSelLength(length);
    } else {
        editor->setSelStart(end);
    }
}
