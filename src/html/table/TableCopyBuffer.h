#pragma once
// The table editor's own clipboard: a cell's text ("S"), its attribute text ("F") or both
// ("M"); the first character of the buffer says which. It lives as long as the program.
#include <QRect>
#include <QString>

class TableModel;

class TableCopyBuffer
{
public:
    enum class Part { Text, Attributes, Both };

    // Copies the part of cell (column, row); with `cut` the copied part is emptied in the cell.
    void copy(TableModel& model, int column, int row, Part part, bool cut = false);
    // Pastes into every cell of `cells`; false when the buffer is empty.
    bool paste(TableModel& model, const QRect& cells) const;

    // "S", "F" or "M" followed by the copied text; "" when nothing was copied.
    QString buffer() const { return m_buffer; }
    // The attribute text copied with "M".
    QString bothAttributes() const { return m_bothAttributes; }

private:
    QString m_buffer;
    QString m_bothAttributes;
};
