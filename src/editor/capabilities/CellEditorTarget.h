#pragma once
// The table editor's cell editor, for the routines that work on the editor the user typed in
// last: the markup insertion and the completion lists take it while it had the focus last. The
// table editor provides it.
class DocEditor;

class CellEditorTarget
{
public:
    virtual ~CellEditorTarget() = default;
    virtual bool tableShown() const = 0;
    // The cell editor had the focus last (and no document editor since).
    virtual bool cellEditorActive() const = 0;
    virtual DocEditor* cellEditor() const = 0;
    // The grid or the cell editor has the focus: Shift and Ctrl belong to them.
    virtual bool tableFocused() const { return false; }
};
