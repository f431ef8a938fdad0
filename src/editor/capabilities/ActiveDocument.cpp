/*
 * Defined here because converting the pointer to EditorView needs DocEditor's full definition.
 */
#include "editor/capabilities/ActiveDocument.h"

#include "editor/control/DocEditor.h"

EditorView* ActiveDocument::view() const
{
    return editor();
}
