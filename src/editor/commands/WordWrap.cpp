#include "editor/commands/WordWrap.h"

#include <QAction>
#include <Qsci/qsciscintilla.h>

void toggleWordWrap(QsciScintilla* editor, QAction* action, bool fromAction, QsciScintilla* diffView,
                    const std::function<void(QsciScintilla*)>& htmlConfig)
{
    if (!editor)
        return;
    const bool wrapped = editor->wrapMode() != QsciScintilla::WrapNone;
    if (fromAction)
        editor->setWrapMode(wrapped ? QsciScintilla::WrapNone : QsciScintilla::WrapWord);
    const bool now = editor->wrapMode() != QsciScintilla::WrapNone;
    if (action) {
        action->setCheckable(true);
        action->setChecked(now);
    }
    if (htmlConfig)
        htmlConfig(editor);
    if (diffView)
        diffView->setWrapMode(now ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}
