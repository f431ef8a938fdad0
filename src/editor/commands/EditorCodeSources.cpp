/*
 * Builds the callbacks that supply values for special codes; editor and clipboard are read when a
 * callback runs, not when the set is built.
 */
#include "editor/commands/EditorCodeSources.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/control/EditorView.h"
#include "platform/InputAndClipboard.h"

SpecialCodeSources editorCodeSources(const EditorView* editor, const QString& lineEnd)
{
    SpecialCodeSources sources;
    sources.lineEnd = lineEnd;
    // The callbacks hold the bare editor pointer, so the set must not be used after the editor is
    // destroyed.
    sources.wordAtCaret = [editor] { return editor ? editor->wordAtCursor() : QString(); };
    sources.selectedText = [editor] { return editor ? editor->selText() : QString(); };
    sources.clipboardText = [] { return clipboardPlainText(); };
    sources.askValue = [](const QString& context) {
        bool ok = false;
        const QString v = askForText(QStringLiteral("Paraméteres futtatás"), nrv::texts().general(250) + context, QString(), ok, -1, -1);
        // A cancelled question yields an empty text.
        return ok ? v : QString();
    };
    sources.badCode = [](const QString& item) {
        nrv::messages().showBox(nrv::texts().general(255) + QStringLiteral(":\n") + item, Notice::Information);
    };
    return sources;
}
