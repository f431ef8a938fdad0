#pragma once
// The table file (".tbl"): comment lines, one line of table settings, then two lines per cell
// (its text, then its attribute text), column by column. Written as UTF-16 with a byte-order
// mark and CR LF line ends. Line breaks inside a cell become "<br />"; a "<br />" the cell
// itself holds gets one more slash ("<br //>"), so that reading gives back exactly what was
// written.
#include <QByteArray>
#include <QString>
#include <QVector>

#include "html/table/TableSettings.h"

class TableModel;

struct TableFileContent
{
    // The table's own settings from the settings line; the cell settings stay as given.
    TableSettings settings;
    // False when the row or column count was not a whole number: no cell was read.
    bool cellsRead = false;
    int columns = 1;
    int rows = 1;
    struct Cell
    {
        QString text;
        QString attributes;
    };
    QVector<Cell> cells; // column by column: cells[column * rows + row]
    const Cell& cell(int column, int row) const { return cells.at(column * rows + row); }
};

namespace tableFile {

// The file's text (CR LF line ends) for the table; `firstColumn` and `firstRow` leave out a
// header column and row of a grid that has them.
QString compose(const TableModel& model, const TableSettings& settings, const ValueQuoting& quoting, int firstColumn = 0, int firstRow = 0);
QByteArray encode(const QString& text);
// UTF-16 (either byte order) or UTF-8 by the byte-order mark, else the legacy code page.
QString decode(const QByteArray& bytes);
// The table a file's text holds; `base` gives the settings the file does not carry.
TableFileContent parse(const QString& text, const TableSettings& base = {});

// One cell's text or attribute text as its line in the file, and back.
QString escapeCell(const QString& text);
QString unescapeCell(const QString& line);

} // namespace tableFile
