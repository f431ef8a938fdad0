/*
 * Removes comments by letting a syntax lexer style the text in an editor and keeping only the
 * characters whose style is not a comment. The overload without an editor makes a temporary one
 * and loads the text into it; the other borrows the caller's editor and gives it back its lexer
 * afterwards. The result is read from the editor's buffer, so without loading, the buffer must
 * already hold the text.
 */
#include "editor/CommentRemoval.h"
#include "utils/FileRoutines.h"
#include <QDir>
#include "editor/control/BuiltInLexers.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include <memory>
#include <optional>

namespace {

// The highlighter of a kind: 1 HTML, 2 JavaScript, 3 CSS.
std::optional<BuiltInLexer> lexerKind(int kind)
{
    switch (kind) {
    case 1:
        return BuiltInLexer::Html;
    case 2:
        return BuiltInLexer::JavaScript;
    case 3:
        return BuiltInLexer::Css;
    default:
        return std::nullopt;
    }
}

} // namespace

QString removeComments(DocEditor* editor, const QString& text, int kind, int load)
{
    if (text.isEmpty() || !editor)
        return {};
    QsciLexer* old = editor->look().lexer();
    const std::optional<BuiltInLexer> lexerOfKind = lexerKind(kind);
    if (!lexerOfKind)
        return text;
    // The lexer belongs to this call only.
    QsciLexer* lexer = makeBuiltInLexer(*lexerOfKind, editor);
    editor->look().setLexer(lexer);
    if (load == 1)
        editor->buffer().setText(text);
    // The styles are read from the buffer below, so the styling has to come first.
    editor->look().highlightRange();
    QString out;
    const int lines = editor->buffer().lineCount();
    for (int line = 1; line <= lines; ++line) {
        const QString text = editor->buffer().lineText(line);
        const QList<int> styles = editor->buffer().stylesOf(editor->buffer().indexFromCoord({1, line}), int(text.size()));
        QString kept;
        kept.reserve(text.size());
        // Blanks around a comment stay: "x=1; // note" becomes "x=1; ".
        for (qsizetype i = 0; i < text.size() && i < styles.size(); ++i)
            if (!isBuiltInComment(*lexerOfKind, styles.at(i)))
                kept.append(text.at(i));
        out += kept + QStringLiteral("\r\n");
    }
    // The old lexer goes back before the temporary one is deleted, so the editor never keeps a
    // deleted lexer.
    editor->look().setLexer(old);
    delete lexer;
    return out;
}

QString removeComments(const QString& text, int kind)
{
    if (text.isEmpty())
        return {};
    DocEditor editor;
    return removeComments(&editor, text, kind, 1);
}
