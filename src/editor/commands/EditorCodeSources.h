#pragma once
// Where the "<#n>" codes of the user's texts take their values from when they run on a
// document: the editor's word and selection, a question to the user, the clipboard.
#include "utils/SpecialCodes.h"

class EditorView;

// `editor` may be missing (a set run without a document): word and selection are then empty.
SpecialCodeSources editorCodeSources(const EditorView* editor, const QString& lineEnd);
