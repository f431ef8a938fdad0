#pragma once
// What of an HTML page a reader sees as words: the text between tags and the values of the
// attributes a browser shows (alt, title). Tags, attribute names and other values, comments,
// declarations (<!DOCTYPE>), server scripts (<? ?>, <% %>), the contents of script and style
// elements, character references (&amp;, &#233;) and web addresses are left out, so that a
// spell check never stops on markup.
#include <QBitArray>
#include <QString>
#include <QStringView>

namespace ReadableHtmlText {

// One bit for each UTF-16 unit of `page`: set where the character is readable text.
QBitArray mask(QStringView page);

// Whether a document of this file name (or, unsaved, with this text) is an HTML page.
bool isHtmlDocument(const QString& fileName, QStringView text);

} // namespace ReadableHtmlText
