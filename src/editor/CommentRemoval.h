#pragma once
// Comment removal through a highlighter.
#include <QString>

class DocEditor;

// The text without its comments, found by the lexer of the kind (1 HTML, 2 JavaScript, 3 CSS)
// in the work editor; with `load` 1 the text is put into the editor first. Lines stay (each
// followed by CR LF), also when they become empty.
QString removeComments(DocEditor* workEditor, const QString& text, int kind, int load);

QString removeComments(const QString& text, int kind);
