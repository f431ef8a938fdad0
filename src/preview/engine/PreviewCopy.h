#pragma once
// The text a preview shows and the bytes of its temporary copy: the document's text (or a
// selection wrapped in the document's head) written in the document's own encoding, byte-order
// mark, line ends and legacy code page, so that the page reads as the saved file would.
#include <QByteArray>
#include <QString>
#include <optional>

#include "utils/Encoding.h"
#include "utils/LineEnd.h"

class Document;

struct PreviewFormat
{
    Encoding encoding;
    LineEnd lineEnd = LineEnd::CRLF;
    QString codePage; // "1250"; empty: the program's legacy page
};

namespace PreviewCopy {

// How `document` is written; `defaultLineEnd` serves a document that has none.
PreviewFormat formatOf(const Document& document, LineEnd defaultLineEnd);

// The copy's bytes: every line break becomes the format's line end, then the text is encoded
// with the mark the encoding name asks for. ANSI text takes the document's code page when the
// program can write that page (CodePageConversion), else the program's legacy page; it never
// has a mark.
QByteArray bytes(const QString& text, const PreviewFormat& format);

// The page that previews a selection: the document from its "<html" tag to the end of its
// "<body" tag, then the selection, closed by "</body>" and "</html>" unless the selection has
// them (compared without regard to case).
QString selectionPage(const QString& documentText, const QString& selection);

// The charset the copy's bytes are in, as a page's content type names it ("utf-8",
// "utf-16le", "windows-1250", ...).
QString charsetOf(const PreviewFormat& format);

// A decimal code page the program can write ("1250"); none when it is no such page.
std::optional<int> pageOf(const QString& codePage);

} // namespace PreviewCopy
