#pragma once
// mi_wordwrap: the active editor's word wrap, and the difference view beside it.
#include <functional>

class QAction;
class QsciScintilla;

// Flips the editor's wrap when `fromAction`, then sets the action's check, and the difference
// view (when the tab has one) follows. Nothing without an editor.
void toggleWordWrap(QsciScintilla* editor, QAction* action, bool fromAction, QsciScintilla* diffView,
                    const std::function<void(QsciScintilla*)>& htmlConfig = {});
