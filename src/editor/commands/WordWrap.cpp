/*
 * Switches the wrap of one editor and gives a second view the same setting.
 */
#include "editor/commands/WordWrap.h"

#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

std::optional<bool> toggleWordWrap(DocEditor* editor, bool fromAction, DocEditor* diffView,
                                   const std::function<void(DocEditor*)>& htmlConfig)
{
    if (!editor)
        return std::nullopt;
    const bool wrapped = editor->look().wordWrap();
    if (fromAction)
        editor->look().setWordWrap(!wrapped);
    // Read back after the switch; without fromAction the call just reports and passes on the
    // present state.
    const bool now = editor->look().wordWrap();
    if (htmlConfig)
        htmlConfig(editor);
    if (diffView)
        diffView->look().setWordWrap(now);
    return now;
}
