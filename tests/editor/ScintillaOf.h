#pragma once
// The QScintilla widget inside an editor, for tests that check what the editor told it.
#include <Qsci/qsciscintilla.h>

#include "editor/control/DocEditor.h"

inline QsciScintilla& sci(const DocEditor& editor)
{
    return *editor.findChild<QsciScintilla*>(QString(), Qt::FindDirectChildrenOnly);
}
