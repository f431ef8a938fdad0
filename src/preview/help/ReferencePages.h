#pragma once
// The offline reference pages: the HTML files of the reference folder (setting 191), their
// addresses, the text the panel shows for the element under the mouse and the tag Shift+F1
// looks up at the caret.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ReferencePages {
// The reference folder: `setting` with "\" read as "/", a relative name taken under
// `dataFolder`. Ends without a separator.
QString folder(const QString& setting, const QString& dataFolder);
// The names (without ".html") of the files "*.html" in `folder`, sorted; folders are skipped.
QStringList list(const QString& folder);
// "file:///<folder>/<name>.html#<anchor>". With `dropBang` a leading "!" of the anchor goes.
QUrl address(const QString& folder, const QString& name, QString anchor, bool dropBang);
// The hover line's text of an element's outer text: with `truncate` one trailing blank goes;
// with `lowerCapitals` a text written in capitals only is lower-cased.
QString hoverText(QString text, bool truncate, bool lowerCapitals);
// The tag around `caret` in `text`: from the nearest "<" before the caret, the run up to a
// blank, a ">" or the end, without a leading "/", lower-cased. Empty when there is none.
QString tagAt(const QString& text, int caret);
} // namespace ReferencePages
