/*
 * Tests whether a tab's editor can take a command and supplies the selected text or path the
 * command works on. The checks show their own messages, so a caller only has to act on the result.
 * The view is fetched from the tabs at each call and not kept.
 */
#include "documents/view/CommandTarget.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/filesystem/ProgramFolderPaths.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "utils/FileRoutines.h"

namespace {
void tell(const QString& text, MessageLevel level, bool asDialog)
{
    nrv::messages().showInfo(text, level, {.asDialog = asDialog});
}
} // namespace

bool CommandTarget::check(const Needs& needs, int tab) const
{
    EditorView* e = m_tabs.view(tab);
    if (!e) {
        tell(nrv::texts().message(161), needs.asDialog ? MessageLevel::Plain : MessageLevel::Information, needs.asDialog);
        return false;
    }
    bool result = true;
    if (needs.selection != Selection::Any && !e->selAvail()) {
        result = false;
        QString text = nrv::texts().general(253);
        if (needs.selection == Selection::RequiredWithHint)
            text += QLatin1Char('\n') + nrv::texts().message(165);
        tell(text, MessageLevel::Plain, needs.asDialog);
    }
    // Tested even when the selection is missing, so an empty selection in a read-only document
    // gives two messages.
    if (needs.editable && e->isReadOnly()) {
        tell(nrv::texts().message(82), MessageLevel::Plain, needs.asDialog);
        result = false;
    }
    const Document* d = m_tabs.documentAt(tab);
    // Tested only while the other needs are met, so this message never follows one of theirs. A
    // tab without a document counts as unsaved.
    if (result && needs.saved && !(d && d->hasFile())) {
        tell(nrv::texts().message(10), needs.asDialog ? MessageLevel::Plain : MessageLevel::Information, needs.asDialog);
        result = false;
    }
    return result;
}

bool CommandTarget::requireSaved() const
{
    // Without an editor the answer is false but no message appears, unlike in check.
    if (!m_tabs.view(-1))
        return false;
    const Document* d = m_tabs.documentAt(-1);
    if (d && d->hasFile())
        return true;
    nrv::messages().showBox(nrv::texts().message(70));
    return false;
}

QString CommandTarget::text(bool wholeIfNone) const
{
    const EditorView* e = m_tabs.view(-1);
    if (!e)
        return {};
    QString t = e->selectedText();
    // An empty result can still come back, from an empty document or when no editor is active.
    if (t.isEmpty() && wholeIfNone)
        t = e->buffer().text();
    return t;
}

QString CommandTarget::selectedPath(PathKind kind, const QString& fallback) const
{
    const EditorView* e = m_tabs.view(-1);
    // Without an editor the result is empty, not the fallback; the fallback stands in only for a
    // selection of the wrong kind.
    if (!e)
        return {};
    const QString t = e->selectedText();
    const bool folder = ensureFolder(t, false, false);
    const bool file = isExistingFile(t);
    switch (kind) {
    case PathKind::FileOrFolder:
        return (folder || file) ? t : fallback;
    case PathKind::Folder:
        return folder ? t : fallback;
    case PathKind::File:
        return file ? t : fallback;
    // The selection goes back untested, even when empty, and the fallback is not used.
    case PathKind::Any:
        return t;
    }
    return t;
}
