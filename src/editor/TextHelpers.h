#pragma once
// Comment removal through a highlighter, and link paths.
#include <QString>

class QsciScintilla;

// The text without its comments, found by the lexer of the kind (1 HTML, 2 JavaScript, 3 CSS)
// in the work editor; with `load` 1 the text is put into the editor first. Lines stay (each
// followed by CR LF), also when they become empty.
QString RemoveComments(QsciScintilla* workEditor, const QString& text, int kind, int load);
QString RemoveComments(const QString& text, int kind);

// A link of a document resolved against the document's folder: `path` the full path ("" for a
// link that is no path name), `anchor` the "#..." part. The process's current folder is not
// touched, so this may run on any thread.
void ResolveLinkPath(const QString& link, const QString& baseFolder, QString& anchor, QString& path);
