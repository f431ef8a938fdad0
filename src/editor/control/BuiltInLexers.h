#pragma once
// The highlighters QScintilla brings, for the places that want one by kind.
#include <QColor>

#include <Qsci/qscilexer.h>

enum class BuiltInLexer { Html, JavaScript, Css, Java, Xml };

QsciLexer* makeBuiltInLexer(BuiltInLexer kind, QObject* parent);
// A style the highlighter of that kind gives comments.
bool isBuiltInComment(BuiltInLexer kind, int style);
// The colour the highlighter of that kind draws comments with (HTML and CSS).
QColor builtInCommentColour(BuiltInLexer kind);
