#pragma once
#include <QString>

// What the editor form of the replace-all needs of an editor. The editor area implements it
// over its own widget; the routines here stay free of any widget.
class IReplaceEditor
{
public:
    virtual ~IReplaceEditor() = default;
    virtual void beginUpdate() = 0; // lock painting
    virtual void endUpdate() = 0;
    virtual void setPlainSelectionPaint(bool on) = 0; // selection in the normal text colours
    virtual void selectAll() = 0;
    virtual QString selectedText() const = 0;
    virtual void replaceSelectedText(const QString& text) = 0; // recorded for undo
    // 0-based lines of the selection's start and end and the column of its end.
    virtual void selectionLines(int& startLine, int& endLine, int& endColumn) const = 0;
};
