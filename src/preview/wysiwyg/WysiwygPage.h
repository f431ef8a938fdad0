#pragma once
// The WYSIWYG editing page and how the program talks to it. The page is bundled with the
// program (it sends nothing anywhere); it holds the text area "cde" and the script functions
// setHTML(html) and getHTML(), which are all the program uses of it.
#include <QString>
#include <QUrl>
#include <QVariant>

namespace WysiwygPage {
// The bundled page; its dark variant when `dark`.
QUrl address(bool dark);
// The script that makes `html` the page's content.
QString setScript(const QString& html);
// The script whose result is the page's content as HTML; on a page without getHTML() it gives "".
QString getScript();
// The HTML from the result of getScript() (empty for anything that is not text).
QString htmlFromResult(const QVariant& result);
} // namespace WysiwygPage
