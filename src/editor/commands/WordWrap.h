#pragma once
// mi_wordwrap: the active editor's word wrap, and the difference view beside it.
#include <functional>

class QAction;
class DocEditor;

// Flips the editor's wrap when `fromAction`, then sets the action's check, and the difference
// view (when the tab has one) follows. Nothing without an editor.
void toggleWordWrap(DocEditor* editor, QAction* action, bool fromAction, DocEditor* diffView,
                    const std::function<void(DocEditor*)>& htmlConfig = {});
