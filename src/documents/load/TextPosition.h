#pragma once
// A place to show in a document: a character index, a line by number (and column), the line
// that reads so, or the line that starts so; optionally a replacement made there.
#include <QColor>
#include <QString>

class EditorView;

struct TextPosition
{
    int selStart = 0;     // with no line start given: the caret goes to this index
    QString lineText;     // the line that reads so (blanks trimmed)
    qint64 line = -1;     // 1-based
    int column = -1;      // 1-based; -1 none
    QString lineStart;    // the line that starts so
    bool replace = false; // the replacement goes at the column, or over the whole line
    QString replacement;
    bool atColumn = false;
    QColor activeLineColor;

    bool isEmpty() const { return lineStart.isEmpty() && selStart <= 0 && lineText.isEmpty() && line == -1; }
    // A name's "#12;5" or "#text" anchor as a position.
    static TextPosition fromAnchor(const QString& anchor);
    // Shows the place in the editor; false when it was not found.
    bool applyTo(EditorView& editor) const;
};
