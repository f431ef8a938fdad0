#include "editor/CommentRemoval.h"
#include "utils/FileRoutines.h"
#include <QDir>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qsciscintilla.h>
#include <memory>

namespace {

QsciLexer* lexerFor(int kind, QObject* parent)
{
    switch (kind) {
    case 1:
        return new QsciLexerHTML(parent);
    case 2:
        return new QsciLexerJavaScript(parent);
    case 3:
        return new QsciLexerCSS(parent);
    default:
        return nullptr;
    }
}

bool isComment(int kind, int style)
{
    switch (kind) {
    case 1:
        return style == QsciLexerHTML::HTMLComment;
    case 2:
        return style == QsciLexerJavaScript::Comment || style == QsciLexerJavaScript::CommentLine
            || style == QsciLexerJavaScript::CommentDoc || style == QsciLexerJavaScript::CommentLineDoc
            || style == QsciLexerJavaScript::CommentDocKeyword || style == QsciLexerJavaScript::CommentDocKeywordError
            || style == QsciLexerJavaScript::PreProcessorComment;
    case 3:
        return style == QsciLexerCSS::Comment;
    default:
        return false;
    }
}

} // namespace

QString removeComments(QsciScintilla* editor, const QString& text, int kind, int load)
{
    if (text.isEmpty() || !editor)
        return {};
    QsciLexer* old = editor->lexer();
    QsciLexer* lexer = lexerFor(kind, editor);
    if (!lexer)
        return text;
    editor->setLexer(lexer);
    if (load == 1)
        editor->setText(text);
    editor->SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    QString out;
    const int lines = editor->lines();
    for (int line = 0; line < lines; ++line) {
        const long start = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
        const long end = editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
        QByteArray kept;
        kept.reserve(int(end - start));
        for (long pos = start; pos < end; ++pos) {
            const int style = int(editor->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, pos));
            if (!isComment(kind, style))
                kept.append(char(editor->SendScintilla(QsciScintilla::SCI_GETCHARAT, pos)));
        }
        out += QString::fromUtf8(kept) + QStringLiteral("\r\n");
    }
    editor->setLexer(old);
    delete lexer;
    return out;
}

QString removeComments(const QString& text, int kind)
{
    if (text.isEmpty())
        return {};
    QsciScintilla editor;
    editor.setUtf8(true);
    return removeComments(&editor, text, kind, 1);
}
