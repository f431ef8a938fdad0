#pragma once
// Tables exchanged with word processors and spreadsheets without running them: Word (".docx"),
// Excel (".xlsx") and OpenDocument spreadsheet (".ods") files are written as their XML in a zip
// archive, and the tables of
// ".docx", ".odt", ".xlsx" and ".ods" files are read back the same way. The older binary
// formats (".doc", and ".xls" to read) go through LibreOffice when it is installed: converted
// to or from their XML counterparts in headless mode.
#include <QList>
#include <QString>
#include <QStringList>

class TableModel;

// A table read from a document: rows of cell texts (rows may differ in length).
using OfficeGrid = QList<QStringList>;

namespace officeTables {

enum class Kind { Unknown, WordXml, WordOpen, WordBinary, SheetXml, SheetOpen, SheetBinary };
// By the extension, in any letter case.
Kind kindOf(const QString& path);

// The grid as a one-table Word document or a one-sheet workbook; `firstColumn` and `firstRow`
// leave out a header column and row. Line breaks in a cell stay line breaks. False with
// `error` when the file cannot be written.
bool writeDocx(const TableModel& grid, const QString& path, int firstColumn = 0, int firstRow = 0, QString* error = nullptr);
bool writeXlsx(const TableModel& grid, const QString& path, int firstColumn = 0, int firstRow = 0, QString* error = nullptr);
// The same one-sheet workbook as an OpenDocument spreadsheet (".ods").
bool writeOds(const TableModel& grid, const QString& path, int firstColumn = 0, int firstRow = 0, QString* error = nullptr);

// Every table of a word-processor document, in document order (a table inside a cell belongs
// to that cell's text); for a spreadsheet, its first sheet from A1 to the last used cell as
// one table. Paragraphs and line breaks inside a cell become CR LF. Empty with `error` when
// the file is no such document.
QList<OfficeGrid> read(const QString& path, QString* error = nullptr);

// The LibreOffice program, empty when it is not installed.
QString libreOffice();
// `path` converted into `folder` as `extension` ("docx", "xlsx", "doc"): the new file, or empty
// with `error`.
QString convert(const QString& path, const QString& extension, const QString& folder, QString* error = nullptr);

// A grid's size: its row count and its longest row.
int columnsOf(const OfficeGrid& grid);

} // namespace officeTables
