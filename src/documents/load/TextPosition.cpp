/*
 * Turns a name's anchor into a place and shows that place in an editor. An anchor gives either a
 * line number with a column or a text to search for. Applying it tries the character index first,
 * then the line start, the number and the text, and settles on one 1-based line before the view,
 * the caret and an optional replacement follow.
 */
#include "documents/load/TextPosition.h"

#include "documents/names/NamePosition.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

TextPosition TextPosition::fromAnchor(const QString& anchor)
{
    TextPosition p;
    int line = 0, column = -1;
    if (NamePosition::parseLineColumn(anchor, line, column)) {
        p.line = line;
        p.column = column;
    } else {
        p.lineText = anchor;
    }
    return p;
}

bool TextPosition::applyTo(EditorView& e) const
{
    if (lineStart.isEmpty() && selStart > 0) {
        e.setSelStart(selStart);
        return true;
    }
    if (lineText.isEmpty() && line == -1)
        return false;
    int at = -1;
    const QString text = e.buffer().text();
    if (!lineStart.isEmpty())
        at = NamePosition::findLineStart(text, lineStart);
    else if (line >= 0)
        at = int(line);
    else
        at = NamePosition::findLine(text, lineText, true);
    if (at < 0)
        return false;
    // Out-of-range numbers land on the nearest line: with 20 lines, 50 becomes 20 and 0 becomes 1.
    at = std::max(1, std::min(at, e.buffer().lineCount()));
    e.setTopLine(at);
    e.setCaretXY({1, at});
    if (line == -1)
        return true;
    if (column > 0 && !replace)
        e.setCaretXY({column, at});
    if (replace) {
        QString by = replacement;
        if (atColumn) {
            e.setCaretXY({std::max(1, column), at});
            e.setSelLength(int(by.size()));
            if (e.selectedText() == QLatin1String(" "))
                by += QLatin1Char(' ');
            // A lone space empties the replacement for the selected character, unless that
            // character was a space: then the text has already grown to two.
            if (by == QLatin1String(" "))
                by.clear();
        } else {
            e.setBlockBegin({1, at});
            e.setBlockEnd({int(e.buffer().lineText(at).size()) + 1, at});
        }
        e.beginUpdate();
        e.replaceSelectedText(by);
        e.endUpdate();
    }
    if (activeLineColor.isValid())
        e.look().setActiveLineColor(activeLineColor);
    return true;
}
