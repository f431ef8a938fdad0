#pragma once
// Reading the code of an HTML table into a grid of cell texts, for saving it as a table file or
// an office document: first the code reduced to what the grid takes, then its cells.
#include <QString>

class TableModel;

namespace htmlTableGrid {
// With `tableTagsOnly` only the text and the row and cell tags (tr, td, th and their end tags)
// stay; every other tag, the table's own included, goes. With `headersToCells` header cells
// become data cells.
QString reduce(const QString& code, bool tableTagsOnly, bool headersToCells);

// The data cells (td) of the table, row by row, as their raw code; header cells are passed
// over. With `withHeader` the cells start at row 1 and column 1, leaving the first row and
// column free. The grid grows as the cells need; reading stops at "</table>".
void read(TableModel& grid, const QString& code, bool withHeader);
} // namespace htmlTableGrid
