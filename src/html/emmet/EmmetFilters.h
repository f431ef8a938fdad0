#pragma once
// The output filters of an HTML/XML expansion. Lines end with CR LF.
#include <QString>

namespace EmmetFilters {

// "e": "&", "<" and ">" become entities.
QString escape(const QString& text);
// "s": every line trimmed, the lines joined with nothing between them.
QString singleLine(const QString& text);
// "c": after the line that closes an element with an id or a class, a line
// "<!-- /#id.class -->" indented like the closing line. Every line ends with CR LF afterwards.
QString comments(const QString& text);

} // namespace EmmetFilters
