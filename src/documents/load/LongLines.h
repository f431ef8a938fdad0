#pragma once
// The guard for very long lines. The editor lays out a whole line whenever it paints it, so a
// line of millions of characters freezes the window and takes gigabytes. Such lines are broken
// for display into pieces of at most the limit; the document then opens read-only with a
// notice, so nothing of the file changes unless the user decides to edit and save it.
#include <QByteArray>
#include <QString>

#include "documents/save/LineEnds.h"

namespace LongLines {
// The limit in characters from the setting; 0 switches the guard off.
int limit();
// Some line of the UTF-8 text is longer than `limit` characters.
bool any(QByteArrayView utf8, int limit);
// The same for a text held in two parts (as the editor holds it, on both sides of its room).
bool any(QByteArrayView before, QByteArrayView after, int limit);
// Breaks every line longer than `limit` characters into pieces of `limit` characters (never
// inside a character) with `kind` between them. The number of lines that were broken.
int split(QByteArray& utf8, int limit, LineEnd kind);
// The notice on the document's bar.
QString notice(const QString& fileName, int lines, int limit);
} // namespace LongLines
