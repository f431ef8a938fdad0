/*
 * Runs a replacement pair chosen from the menu and opens the page that edits the lists. Both menu
 * signals record the choice in the used-actions history and then enter the same run, which takes
 * its text from the running user operation, the selection or the caret's line, has the table apply
 * the pair and puts the result back where the text came from. While the operation's mode is not
 * zero, the result goes to its source text instead of an editor, and the editing page stays
 * closed.
 */
#include "textops/lineops/ReplacementListCommands.h"

#include "core/Services.h"
#include "core/capabilities/CommandNames.h"
#include "editor/capabilities/WindowHost.h"
#include "documents/model/DocReplaceEditor.h"
#include "core/TextTables.h"
#include "core/operations/UserOperationRun.h"
#include "documents/view/DocumentTabs.h"
#include "editor/commands/EditCommands.h"
#include "editor/commands/TextChangeMenu.h"
#include "editor/commands/TextChangeTable.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "editor/commands/EditorCodeSources.h"
#include "textops/lineops/TextChangePanel.h"
#include "utils/TextSearch.h"

namespace {
int tabSize()
{
    return nrv::settings().integer(Setting::EditorTabSize);
}
} // namespace

ReplacementListCommands::ReplacementListCommands(TextChangeTable& table, TextChangeMenu& menu, DocumentTabs& tabs,
                                                 UsedActionsHistory& history, WindowHost& host, const CommandNames& names, QObject* parent)
    : QObject(parent), m_table(table), m_tabs(tabs), m_history(history), m_host(host), m_names(names)
{
    connect(&menu, &TextChangeMenu::pairChosen, this, [this](int row) {
        m_history.record(QStringLiteral("acttxt1%1").arg(row));
        run(row, QString(), true);
    });
    connect(&menu, &TextChangeMenu::fixedPairChosen, this, [this](const QString& caption) {
        // The index counts from 0 and the recorded name from 1, so the first fixed pair becomes
        // "_mitext1auto1".
        const int n = int(TextChangeTable::fixedPairs().indexOf(caption));
        m_history.record(QStringLiteral("_mitext1auto%1").arg(n + 1));
        run(-1, caption, true);
    });
}

void ReplacementListCommands::run(int row, const QString& caption, bool report)
{
    nrv::UserOperationRun& op = nrv::userOperationRun();
    const bool onRunText = op.mode != 0;
    EditorView* e = m_tabs.view(-1);
    if (!onRunText) {
        if (!e) {
            nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Plain, {.asDialog = true});
            return;
        }
        if (e->isReadOnly())
            return;
    }
    // The run text can be worked on with no document open, so the editor may be null here and CR
    // LF is used instead.
    const QString lineEnd = e ? EditCommands::lineEndOf(e) : QStringLiteral("\r\n");
    const SpecialCodeSources sources = editorCodeSources(e, lineEnd);
    // The resolver holds the sources by reference, so it must not outlive this call.
    const TextChangeTable::ItemResolver resolve = [&sources](const QString& item, const QString& context) {
        return resolveSpecialCodes(item, context, sources);
    };
    // Without a selection the pair works on the caret's line.
    const bool onLine = !onRunText && !e->selAvail();
    const BufferCoord caret = onRunText ? BufferCoord{} : e->caretXY();
    const int top = onRunText ? 0 : e->firstVisibleLine();
    const QString text = onRunText ? op.sourceText : onLine ? e->buffer().lineText(caret.Line) : e->selText();
    bool valid = false;
    // A row of 0 or more picks a table pair; fixed pairs come with row -1 and are found by their
    // caption.
    QString result =
        row >= 0 ? m_table.apply(row, text, &valid, tabSize(), resolve) : m_table.applyCaption(caption, text, &valid, tabSize(), resolve);
    if (!valid) {
        if (report && !onRunText)
            nrv::messages().showBox(nrv::texts().general(255) + QStringLiteral("\r\n") + nrv::texts().general(254), Notice::Information);
        return;
    }
    if (onRunText) {
        op.sourceText = result;
        return;
    }
    // A pair that leaves a line break at the end does not push the following text down a line,
    // unless the selection itself ran to the start of a line.
    DocReplaceEditor selection(e);
    result = convertLineBreaks(result, 0, &selection, QString());
    if (result == text) {
        // Said rather than silent: the user sees the pair ran and found nothing to replace.
        const QString name = row >= 0 ? m_table.caption(row) : caption;
        nrv::messages().showInfo(name + QStringLiteral(": a szövegben nincs mit cserélni, nem változott."), MessageLevel::Information);
        return;
    }
    e->beginUpdate();
    if (onLine) {
        // The end column is one past the last character: "abc" is selected from 1 to 4, which
        // leaves its line break out of the replacement.
        e->setBlockBegin({1, caret.Line});
        e->setBlockEnd({int(text.size()) + 1, caret.Line});
    }
    // Read before the replacement, so that the new text can be selected again from the same start
    // with its own length.
    const int start = e->selStart();
    e->replaceSelectionKeepingBookmarks(result);
    if (onLine) {
        e->setCaretXY(caret);
        e->setFirstVisibleLine(top);
    } else {
        e->setSelStart(start);
        e->setSelLength(int(result.size()));
    }
    e->endUpdate();
    e->takeFocus();
}

void ReplacementListCommands::openEditor(int row)
{
    if (nrv::userOperationRun().mode != 0)
        return;
    auto* panel = qobject_cast<TextChangePanel*>(m_host.inputPanel(QStringLiteral("pTextChange")));
    if (!panel)
        return;
    // The panel must know the table and the command names before its replacement page is run for
    // the row.
    panel->attachReplacements(&m_table, &m_names);
    panel->runReplacementPage(nrv::texts().general(259), row);
}
