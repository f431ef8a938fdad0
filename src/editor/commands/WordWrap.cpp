#include "editor/commands/WordWrap.h"

#include <QAction>
#include "editor/control/DocEditor.h"

void toggleWordWrap(DocEditor* editor, QAction* action, bool fromAction, DocEditor* diffView,
                    const std::function<void(DocEditor*)>& htmlConfig)
{
    if (!editor)
        return;
    const bool wrapped = editor->wordWrap();
    if (fromAction)
        editor->setWordWrap(!wrapped);
    const bool now = editor->wordWrap();
    if (action) {
        action->setCheckable(true);
        action->setChecked(now);
    }
    if (htmlConfig)
        htmlConfig(editor);
    if (diffView)
        diffView->setWordWrap(now);
}
