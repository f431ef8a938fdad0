#pragma once
// The part after "#" of a link to a file shown as text: a line's whole text, a line index
// counted from 0, or such an index, ";" and a column.
#include <QString>
#include <QStringList>

struct FileAnchor
{
    int line = -1;          // index of the line to show at the top; -1 when the anchor finds none
    int column = -1;        // 0-based column of the caret; -1 when the anchor names none
    bool exactLine = false; // a line whose text matched (the view highlights it)

    // A leading "#" is dropped. A line equal to the anchor (case ignored) wins; else the anchor
    // is read as "index" or "index;column".
    static FileAnchor locate(const QString& anchor, const QStringList& lines);
    // "page.html#12" -> ("page.html", "12"); a name without "#" has an empty anchor.
    static void split(const QString& link, QString& target, QString& anchor);
};
