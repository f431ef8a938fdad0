#pragma once
// The table as a minimal spreadsheet file (".xls"): a BIFF worksheet stream of a start record,
// one text (LABEL) record per cell, column by column, and an end record. Texts are written in
// the legacy code page; a cell the format cannot carry whole (a character outside the code
// page, more than 255 bytes) is written as far as it can be and counted, so that the caller
// can say so.
#include <QByteArray>
#include <QString>

class TableModel;

struct XlsFile
{
    QByteArray bytes;
    int cellsShortened = 0; // cells not written whole
    bool tooLarge = false;  // more rows or columns than the format holds: no bytes
};

namespace xlsFile {
// `firstColumn` and `firstRow` leave out a header column and row of a grid that has them.
XlsFile write(const TableModel& model, int firstColumn = 0, int firstRow = 0);
} // namespace xlsFile
