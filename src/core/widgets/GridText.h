#pragma once
// Text out of string grids and row deletion. A grid whose horizontal header is shown counts
// as having one fixed row: its header texts are row 0.
#include <QList>
#include <QString>

class QAbstractItemModel;
class QTableView;
class QTableWidget;

// Setting 397's first character, "|" when empty.
QString gridDelimiter();

// Every row with the cells of the columns wider than 0, joined by the delimiter; empty rows
// left out; each line followed by CR LF. `header` gives row 0 when not empty.
QString gridToText(const QAbstractItemModel* model, const QList<int>& columnWidths, const QString& delimiter,
                   const QStringList& header = {});
QString gridToText(const QTableView* grid);

// The selected rows from top to bottom (row 0 first when the grid has one fixed row); a cell is
// preceded by the delimiter only when the row's text so far is not empty; CR LF between rows.
QString gridSelectionText(const QTableView* grid);

// Rows below move up by one and the row count drops by one.
void deleteGridRow(QTableWidget* grid, int row);
