#include "editor/commands/WordWrap.h"

#include "editor/control/DocEditor.h"

std::optional<bool> toggleWordWrap(DocEditor* editor, bool fromAction, DocEditor* diffView,
                                   const std::function<void(DocEditor*)>& htmlConfig)
{
    if (!editor)
        return std::nullopt;
    const bool wrapped = editor->wordWrap();
    if (fromAction)
        editor->setWordWrap(!wrapped);
    const bool now = editor->wordWrap();
    if (htmlConfig)
        htmlConfig(editor);
    if (diffView)
        diffView->setWordWrap(now);
    return now;
}
