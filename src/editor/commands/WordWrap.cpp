#include "editor/commands/WordWrap.h"

#include <QAction>
#include "editor/control/DocEditor.h"

void toggleWordWrap(DocEditor* editor, QAction* action, bool fromAction, DocEditor* diffView,
                    const std::function<void(DocEditor*)>& htmlConfig)
{
    if (!editor)
        return;
    const bool wrapped = editor->wrapMode() != DocEditor::WrapNone;
    if (fromAction)
        editor->setWrapMode(wrapped ? DocEditor::WrapNone : DocEditor::WrapWord);
    const bool now = editor->wrapMode() != DocEditor::WrapNone;
    if (action) {
        action->setCheckable(true);
        action->setChecked(now);
    }
    if (htmlConfig)
        htmlConfig(editor);
    if (diffView)
        diffView->setWrapMode(now ? DocEditor::WrapWord : DocEditor::WrapNone);
}
