/*
 * Collects the values a template can take from the active document; without an editor, hasDocument
 * is false and the given file name and language are left out.
 */
#include "editor/templates/DocumentTemplateValues.h"

#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

TemplateValues documentTemplateValues(DocEditor* editor, const QString& fileName, const QString& language)
{
    TemplateValues v;
    v.hasDocument = editor != nullptr;
    if (editor) {
        v.fileName = fileName;
        v.selectedText = editor->selText();
        v.wordAtCursor = editor->wordAtCursor();
        v.actualLine = editor->buffer().lineText(editor->caretY());
        v.language = language;
    }
    return v;
}
