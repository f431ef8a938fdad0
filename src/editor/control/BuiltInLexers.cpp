/*
 * Maps each highlighter kind to its QScintilla lexer class and answers which styles and colour
 * mark comments. The functions share no state, and a style number has meaning only together with
 * the kind it came from.
 */
#include "editor/control/BuiltInLexers.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>

// With a parent, Qt deletes the lexer along with it; with a null parent the caller has to.
QsciLexer* makeBuiltInLexer(BuiltInLexer kind, QObject* parent)
{
    switch (kind) {
    case BuiltInLexer::Html:
        return new QsciLexerHTML(parent);
    case BuiltInLexer::JavaScript:
        return new QsciLexerJavaScript(parent);
    case BuiltInLexer::Css:
        return new QsciLexerCSS(parent);
    case BuiltInLexer::Java:
        return new QsciLexerJava(parent);
    case BuiltInLexer::Xml:
        return new QsciLexerXML(parent);
    }
    return nullptr;
}

bool isBuiltInComment(BuiltInLexer kind, int style)
{
    switch (kind) {
    case BuiltInLexer::Html:
        return style == QsciLexerHTML::HTMLComment;
    case BuiltInLexer::JavaScript:
        return style == QsciLexerJavaScript::Comment || style == QsciLexerJavaScript::CommentLine
            || style == QsciLexerJavaScript::CommentDoc || style == QsciLexerJavaScript::CommentLineDoc
            || style == QsciLexerJavaScript::CommentDocKeyword || style == QsciLexerJavaScript::CommentDocKeywordError
            || style == QsciLexerJavaScript::PreProcessorComment;
    case BuiltInLexer::Css:
        return style == QsciLexerCSS::Comment;
    // Java and XML end here, whatever the style.
    default:
        return false;
    }
}

QColor builtInCommentColour(BuiltInLexer kind)
{
    if (kind == BuiltInLexer::Css) {
        // A temporary lexer is enough to read the colour, which is thus the class's default, not
        // one set on a lexer in use.
        QsciLexerCSS css;
        return css.color(QsciLexerCSS::Comment);
    }
    QsciLexerHTML html;
    return html.color(QsciLexerHTML::HTMLComment);
}
