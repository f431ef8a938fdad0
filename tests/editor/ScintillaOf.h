#pragma once
// The QScintilla widget inside an editor, for tests that check what the editor told it.
#include <Qsci/qsciscintilla.h>

#include "editor/control/DocEditor.h"

inline QsciScintilla& sci(const DocEditor& editor)
{
    return *editor.findChild<QsciScintilla*>(QString(), Qt::FindDirectChildrenOnly);
}

// Scintilla keeps the UTF-16 index of the editor's document's lines.
inline bool hasUtf16Index(const DocEditor& editor)
{
    return sci(editor).SendScintilla(QsciScintilla::SCI_GETLINECHARACTERINDEX) & QsciScintilla::SC_LINECHARACTERINDEX_UTF16;
}
