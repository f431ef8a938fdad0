#include "editor/commands/WordWrap.h"

#include <QAction>
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

void toggleWordWrap(DocEditor* editor, QAction* action, bool fromAction, DocEditor* diffView,
                    const std::function<void(DocEditor*)>& htmlConfig)
{
    if (!editor)
        return;
    const bool wrapped = editor->look().wordWrap();
    if (fromAction)
        editor->look().setWordWrap(!wrapped);
    const bool now = editor->look().wordWrap();
    if (action) {
        action->setCheckable(true);
        action->setChecked(now);
    }
    if (htmlConfig)
        htmlConfig(editor);
    if (diffView)
        diffView->look().setWordWrap(now);
}
