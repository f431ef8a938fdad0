/*
 * Reads tables out of Word and spreadsheet packages and writes a TableModel as .docx, .xlsx or
 * .ods. The writers build each XML part in memory and hand them to writeArchive(), which packs
 * them in the given order. read() picks a parser by the file's suffix; the parsers collect cells
 * in a GridBuilder and return plain lists of rows, with "\r\n" between the lines of a cell.
 * Formats that are not XML packages have no parser here: convert() can have LibreOffice make a
 * readable copy first. Errors go to an optional string pointer, which may be null.
 */
#include "html/table/OfficeTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <utility>

#include "html/table/TableModel.h"
#include "platform/ZipReader.h"
#include "platform/ZipWriter.h"

namespace officeTables {
namespace {
const QString kLineBreak = QStringLiteral("\r\n");
// Repeated empty rows and cells of an OpenDocument sheet fill it to its last possible cell:
// only those followed by content count, and a repeat expands no further than this.
constexpr int kMaxRepeat = 10000;

// Line breaks of any kind split a cell's text into its lines.
QStringList linesOf(const QString& text)
{
    // "\r\n" has to be replaced first, or its two characters would count as two breaks. The result
    // has at least one element: an empty text gives one empty line.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

QString columnName(int column)
{
    // Letters count from 1 with no zero digit, hence the n - 1 in both places. Column 27 starts
    // with n = 28: 27 % 26 gives "B", then n = 27 / 26 = 1 gives "A", so the name is "AB". Column
    // 25 is "Z" and 26 is "AA".
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// One entry of a package before packing: its path inside the archive, its content, and whether it
// is stored without compression.
struct Part
{
    QString name;
    QByteArray bytes;
    bool stored = false;
};

bool writeArchive(const QString& path, const QList<Part>& parts, QString* error)
{
    // ZipWriter takes its entries from files, so each part goes to a temporary one. They are named
    // by index because part names contain slashes. The folder is deleted on return, after the
    // archive has been written.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (error)
            *error = dir.errorString();
        return false;
    }
    QList<ZipWriter::Entry> entries;
    for (int i = 0; i < parts.size(); ++i) {
        const QString file = dir.filePath(QString::number(i));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(parts.at(i).bytes) != parts.at(i).bytes.size()) {
            if (error)
                *error = out.errorString();
            return false;
        }
        // Closing flushes the buffered bytes; ZipWriter must find the whole part on disk.
        out.close();
        entries.append({parts.at(i).name, file, parts.at(i).stored});
    }
    return ZipWriter::write(path, entries, error);
}

// An XML part of a package: its declaration and root element in its namespace.
void startPart(QXmlStreamWriter& x, const QString& root, const QString& space)
{
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(root);
    // The root's start tag is still open here, so the declaration lands in it, and elements later
    // written with a plain name belong to this namespace.
    x.writeDefaultNamespace(space);
}

// A relationships part with a single entry. Its id is fixed to "rId1", which the sheet entry of
// the workbook written by writeXlsx() refers to.
QByteArray relationships(const QString& type, const QString& target)
{
    QByteArray bytes;
    QXmlStreamWriter x(&bytes);
    startPart(x, QStringLiteral("Relationships"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
    x.writeStartElement(QStringLiteral("Relationship"));
    x.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId1"));
    x.writeAttribute(QStringLiteral("Type"), QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") + type);
    x.writeAttribute(QStringLiteral("Target"), target);
    // Also closes the elements still open, so the writers here do not end each one themselves.
    x.writeEndDocument();
    return bytes;
}

// Types of the parts in an Office Open XML package: defaults by extension, then overrides for
// single parts, whose names must begin with "/".
QByteArray contentTypes(const QList<std::pair<QString, QString>>& overrides)
{
    QByteArray bytes;
    QXmlStreamWriter x(&bytes);
    startPart(x, QStringLiteral("Types"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    x.writeEmptyElement(QStringLiteral("Default"));
    x.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
    x.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    x.writeEmptyElement(QStringLiteral("Default"));
    x.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
    x.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
    for (const auto& [part, type] : overrides) {
        x.writeEmptyElement(QStringLiteral("Override"));
        x.writeAttribute(QStringLiteral("PartName"), part);
        x.writeAttribute(QStringLiteral("ContentType"), type);
    }
    x.writeEndDocument();
    return bytes;
}

// Text of an XML element that keeps its blanks.
void writeText(QXmlStreamWriter& x, const QString& element, const QString& text)
{
    // Without this attribute a consumer may drop blanks at the ends of the text.
    x.writeStartElement(element);
    x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    x.writeCharacters(text);
    x.writeEndElement();
}

// The cells of a grid a reader collected, grown as they come.
class GridBuilder
{
public:
    void startRow() { m_grid.append(QStringList()); }
    void addCell(const QString& text, int repeat = 1)
    {
        if (m_grid.isEmpty())
            startRow();
        // A repeat of 0 adds no cell; readers rely on it when a cell has no span or no empty cells
        // are pending.
        for (int i = 0; i < repeat; ++i)
            m_grid.last().append(text);
    }
    void setCell(int row, int column, const QString& text)
    {
        // Cells may come in any order and with gaps: missing rows and cells before the place are
        // filled with empty ones.
        while (m_grid.size() <= row)
            m_grid.append(QStringList());
        QStringList& cells = m_grid[row];
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = text;
    }
    // A sheet's trailing empty cells and rows are no part of its used range; a document's
    // table keeps its shape.
    OfficeGrid take(bool usedRange)
    {
        // Hands the collected rows over and leaves the builder empty, ready for the next table.
        if (!usedRange)
            return std::exchange(m_grid, {});
        // Rows are trimmed before the grid is, because a row of empty texts only becomes an empty
        // list here. Empty rows between filled ones stay, so row numbers hold.
        for (QStringList& row : m_grid)
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
        while (!m_grid.isEmpty() && m_grid.last().isEmpty())
            m_grid.removeLast();
        return std::exchange(m_grid, {});
    }
    bool isEmpty() const { return m_grid.isEmpty(); }
    OfficeGrid& grid() { return m_grid; }

private:
    OfficeGrid m_grid;
};

// The tables of a WordprocessingML body. Cells spanning several grid columns leave empty
// cells after them, so that the columns stay in place.
QList<OfficeGrid> readWordXml(const QByteArray& xml)
{
    QList<OfficeGrid> tables;
    QXmlStreamReader x(xml);
    // Structure is taken at depth 1 only. Rows and cells of a nested table make no cells of their
    // own.
    int depth = 0; // of nested tables
    GridBuilder grid;
    QString cell;
    int paragraphs = 0;
    int span = 1;
    bool inCell = false;
    // A parse error also ends the loop, so tables closed before it are still returned.
    while (!x.atEnd()) {
        x.readNext();
        const QStringView name = x.name();
        if (x.isStartElement()) {
            if (name == u"tbl") {
                ++depth;
            } else if (depth != 1) {
                // The text of a nested table runs on in the outer cell, without breaks for its
                // paragraphs.
                if (depth > 1 && inCell && name == u"t")
                    cell += x.readElementText();
                continue;
            } else if (name == u"tr") {
                grid.startRow();
            } else if (name == u"tc") {
                inCell = true;
                cell.clear();
                paragraphs = 0;
                span = 1;
            } else if (name == u"gridSpan") {
                // A missing or unreadable number gives 0 and is raised to 1; the upper limit
                // bounds how many empty cells a file can ask for.
                span = std::clamp(x.attributes().value(QStringLiteral("w:val")).toInt(), 1, 1000);
            } else if (inCell && name == u"p") {
                // The break belongs between paragraphs, so the first one adds none.
                if (paragraphs++ > 0)
                    cell += kLineBreak;
            } else if (inCell && (name == u"br" || name == u"cr")) {
                cell += kLineBreak;
            } else if (inCell && name == u"tab") {
                cell += QLatin1Char('\t');
            } else if (inCell && name == u"t") {
                cell += x.readElementText();
            }
        } else if (x.isEndElement()) {
            if (name == u"tbl") {
                if (--depth == 0)
                    tables.append(grid.take(false));
            } else if (depth == 1 && name == u"tc") {
                inCell = false;
                grid.addCell(cell);
                // A span of 3 leaves two empty cells after the text, an ordinary cell none.
                grid.addCell(QString(), span - 1);
            }
        }
    }
    return tables;
}

// The tables of an OpenDocument text or the first sheet of a spreadsheet ("content.xml").
// `firstOnly`: a spreadsheet, whose first sheet is read up to its last used cell.
QList<OfficeGrid> readOpenDocument(const QByteArray& xml, bool firstOnly)
{
    QList<OfficeGrid> tables;
    QXmlStreamReader x(xml);
    int depth = 0;
    GridBuilder grid;
    QString cell;
    int paragraphs = 0;
    int openParagraphs = 0;
    bool inCell = false;
    int cellRepeat = 1;
    int rowRepeat = 1;
    // An empty cell or row of a spreadsheet is only counted at first. The count is turned into
    // real cells when content follows and is otherwise dropped, so the filler up to the sheet's
    // edge costs nothing. Three empty cells and then "x" give "", "", "", "x".
    int pendingCells = 0; // empty repeated cells, written when content follows
    int pendingRows = 0;
    bool rowHasContent = false;
    while (!x.atEnd()) {
        x.readNext();
        const QStringView name = x.name();
        const QStringView space = x.namespaceUri();
        // Tested by the end of the namespace, so the prefix used in the file does not matter.
        const bool tableElement = space.endsWith(u":table:1.0");
        if (x.isStartElement()) {
            if (tableElement && name == u"table") {
                if (++depth == 1) {
                    pendingRows = 0;
                    // Each outermost table starts from an empty builder.
                    grid = GridBuilder();
                }
            } else if (depth != 1) {
                continue;
            } else if (tableElement && name == u"table-row") {
                // A missing attribute reads as 0 and means one row.
                rowRepeat = std::max(1, x.attributes().value(QStringLiteral("table:number-rows-repeated")).toInt());
                grid.startRow();
                pendingCells = 0;
                rowHasContent = false;
            } else if (tableElement && (name == u"table-cell" || name == u"covered-table-cell")) {
                inCell = true;
                cell.clear();
                paragraphs = 0;
                cellRepeat = std::max(1, x.attributes().value(QStringLiteral("table:number-columns-repeated")).toInt());
            } else if (inCell && name == u"p") {
                if (paragraphs++ > 0)
                    cell += kLineBreak;
                // Characters count as cell text only while a paragraph is open; the blanks that
                // indent the XML between elements are left out.
                ++openParagraphs;
            } else if (inCell && name == u"line-break") {
                cell += kLineBreak;
            } else if (inCell && name == u"tab") {
                cell += QLatin1Char('\t');
            } else if (inCell && name == u"s") {
                // This element stands for a run of blanks; without a count it is one blank, which
                // the lower limit supplies.
                cell += QString(std::clamp(x.attributes().value(QStringLiteral("text:c")).toInt(), 1, 1000), QLatin1Char(' '));
            }
        } else if (x.isCharacters() && inCell && openParagraphs > 0) {
            cell += x.text();
        } else if (x.isEndElement()) {
            if (tableElement && name == u"table") {
                if (--depth == 0) {
                    tables.append(grid.take(firstOnly));
                    // Later sheets are not looked at.
                    if (firstOnly)
                        return tables;
                }
            } else if (inCell && name == u"p") {
                // The end of a paragraph is seen in nested tables too, though its start was
                // skipped there; the lower limit keeps the count from going negative.
                openParagraphs = std::max(0, openParagraphs - 1);
            } else if (depth != 1) {
                continue;
            } else if (tableElement && (name == u"table-cell" || name == u"covered-table-cell")) {
                inCell = false;
                // In a text document an empty cell is added at once, so its table keeps its shape;
                // only a spreadsheet postpones it.
                if (cell.isEmpty() && firstOnly) {
                    pendingCells += cellRepeat;
                } else {
                    grid.addCell(QString(), std::min(pendingCells, kMaxRepeat));
                    grid.addCell(cell, std::min(cellRepeat, kMaxRepeat));
                    pendingCells = 0;
                    rowHasContent = true;
                }
            } else if (tableElement && name == u"table-row") {
                OfficeGrid& rows = grid.grid();
                if (!rowHasContent && firstOnly) {
                    // Takes back the row that startRow() added at its start tag; it lives on in
                    // pendingRows only.
                    rows.removeLast();
                    pendingRows += rowRepeat;
                    continue;
                }
                // The finished row is lifted out so that the postponed empty rows can go before
                // it, then put back as often as it repeats.
                const QStringList row = rows.takeLast();
                for (int i = 0; i < std::min(pendingRows, kMaxRepeat); ++i)
                    rows.append(QStringList());
                for (int i = 0; i < std::min(rowRepeat, kMaxRepeat); ++i)
                    rows.append(row);
                pendingRows = 0;
            }
        }
    }
    return tables;
}

// "B3" as column 1, row 2; false for anything else.
bool cellReference(QStringView ref, int& column, int& row)
{
    column = 0;
    qsizetype i = 0;
    // Letters are digits of base 26 counted from 1: "AA10" gives 1 * 26 + 1 = 27, and after the
    // decrements below column 26, row 9.
    for (; i < ref.size() && ref.at(i).isLetter(); ++i)
        column = column * 26 + (ref.at(i).toUpper().unicode() - u'A' + 1);
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    --column;
    --row;
    // The limits are the size of an .xlsx sheet. They also matter for memory, since setCell()
    // fills the grid up to the place it is given.
    return ok && i > 0 && column >= 0 && row >= 0 && column < 16384 && row < 1048576;
}

QString fromSheetText(const QString& text)
{
    return linesOf(text).join(kLineBreak);
}

// The shared strings of a workbook: each string item's runs joined, phonetic hints left out.
QStringList sharedStrings(const QByteArray& xml)
{
    // Cells refer to these strings by position, so an item without text must still take its place
    // in the list.
    QStringList strings;
    QXmlStreamReader x(xml);
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"si")
                strings.append(QString());
            else if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && !phonetic && !strings.isEmpty())
                strings.last() += x.readElementText();
        } else if (x.isEndElement() && x.name() == u"rPh") {
            --phonetic;
        }
    }
    return strings;
}

// Gives "" for an unknown id; the caller then falls back to the usual place of the first sheet.
QString relationshipTarget(const QByteArray& rels, const QString& id)
{
    QXmlStreamReader x(rels);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship"
            && x.attributes().value(QStringLiteral("Id")) == id)
            return x.attributes().value(QStringLiteral("Target")).toString();
    return {};
}

QList<OfficeGrid> readSheetXml(const ZipReader& zip, QString* error)
{
    // The first sheet of the workbook, through its relationship.
    QString sheetId;
    // The id attribute is compared by its local name, so its prefix is free, and "sheetId" on the
    // same element does not match.
    QXmlStreamReader book(zip.read(QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd() && sheetId.isEmpty())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
            for (const QXmlStreamAttribute& a : book.attributes())
                if (a.name() == u"id")
                    sheetId = a.value().toString();
    QString target = relationshipTarget(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels")), sheetId);
    // A target with a leading slash counts from the package's root, others from the folder of the
    // workbook: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (target.startsWith(QLatin1Char('/')))
        target = target.mid(1);
    else if (!target.isEmpty())
        target = QStringLiteral("xl/") + target;
    bool ok = false;
    const QByteArray sheet = zip.read(target.isEmpty() ? QStringLiteral("xl/worksheets/sheet1.xml") : target, &ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("A munkafüzetben nincs munkalap.");
        return {};
    }
    // A workbook may lack this part, so its absence is not treated as an error.
    const QStringList strings = sharedStrings(zip.read(QStringLiteral("xl/sharedStrings.xml")));
    GridBuilder grid;
    QXmlStreamReader x(sheet);
    int column = -1;
    int row = -1;
    QString type;
    int nextColumn = 0;
    int currentRow = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const QStringView name = x.name();
        if (name == u"row") {
            const int r = x.attributes().value(QStringLiteral("r")).toInt();
            // The row number is optional; without it the row follows the previous one.
            currentRow = r > 0 ? r - 1 : currentRow + 1;
            nextColumn = 0;
        } else if (name == u"c") {
            if (!cellReference(x.attributes().value(QStringLiteral("r")), column, row)) {
                // A failed cellReference() has already changed both variables, so both are set
                // again. A cell without a reference takes the column after the one before it:
                // after "C1" that is column 3.
                column = nextColumn;
                row = std::max(currentRow, 0);
            }
            nextColumn = column + 1;
            type = x.attributes().value(QStringLiteral("t")).toString();
        } else if (name == u"v" && column >= 0) {
            const QString value = x.readElementText();
            // The value is an index into the shared strings; one outside the list leaves the cell
            // empty.
            if (type == QLatin1String("s")) {
                const int index = value.toInt(&ok);
                if (ok && index >= 0 && index < strings.size())
                    grid.setCell(row, column, fromSheetText(strings.at(index)));
            } else if (type == QLatin1String("b")) {
                grid.setCell(row, column, value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            } else {
                // Numbers are taken as the file stores them; no number format is applied, so a
                // date comes out as its serial number.
                grid.setCell(row, column, fromSheetText(value));
            }
        } else if (name == u"is" && column >= 0) {
            QString text;
            // Joins the text runs of an inline string and stops at its end tag, so the outer loop
            // goes on behind it.
            while (!x.atEnd() && !(x.readNext() == QXmlStreamReader::EndElement && x.name() == u"is"))
                if (x.isStartElement() && x.name() == u"t")
                    text += x.readElementText();
            grid.setCell(row, column, fromSheetText(text));
        }
    }
    // The result is a list of one grid even when the sheet is empty.
    return {grid.take(true)};
}

} // namespace

// Judged by the suffix alone, in any case of letters; the content is not opened.
Kind kindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("docx"))
        return Kind::WordXml;
    if (suffix == QLatin1String("odt"))
        return Kind::WordOpen;
    if (suffix == QLatin1String("doc") || suffix == QLatin1String("rtf"))
        return Kind::WordBinary;
    if (suffix == QLatin1String("xlsx"))
        return Kind::SheetXml;
    if (suffix == QLatin1String("ods"))
        return Kind::SheetOpen;
    if (suffix == QLatin1String("xls"))
        return Kind::SheetBinary;
    return Kind::Unknown;
}

bool writeDocx(const TableModel& grid, const QString& path, int firstColumn, int firstRow, QString* error)
{
    // At least 1, so the division below holds when no column is left. Three columns get 3000 each;
    // twenty would get 450 and are raised to 600.
    const int columns = std::max(1, grid.columns() - firstColumn);
    const int width = std::max(600, 9000 / columns); // twentieths of a point, over the page's width
    QByteArray body;
    QXmlStreamWriter x(&body);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("w:document"));
    // Must come while the root's start tag is open. The "w:" in the names is written literally, so
    // this declaration is what gives it meaning.
    x.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"), QStringLiteral("w"));
    x.writeStartElement(QStringLiteral("w:body"));
    x.writeStartElement(QStringLiteral("w:tbl"));
    x.writeStartElement(QStringLiteral("w:tblPr"));
    x.writeEmptyElement(QStringLiteral("w:tblW"));
    x.writeAttribute(QStringLiteral("w:w"), QStringLiteral("0"));
    x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("auto"));
    x.writeStartElement(QStringLiteral("w:tblBorders"));
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        x.writeEmptyElement(QString::fromLatin1(side));
        x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
        x.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
        x.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
    }
    x.writeEndElement(); // tblBorders
    x.writeEndElement(); // tblPr
    x.writeStartElement(QStringLiteral("w:tblGrid"));
    for (int c = 0; c < columns; ++c) {
        x.writeEmptyElement(QStringLiteral("w:gridCol"));
        x.writeAttribute(QStringLiteral("w:w"), QString::number(width));
    }
    x.writeEndElement();
    for (int r = firstRow; r < grid.rows(); ++r) {
        x.writeStartElement(QStringLiteral("w:tr"));
        for (int c = firstColumn; c < grid.columns(); ++c) {
            x.writeStartElement(QStringLiteral("w:tc"));
            x.writeStartElement(QStringLiteral("w:tcPr"));
            x.writeEmptyElement(QStringLiteral("w:tcW"));
            x.writeAttribute(QStringLiteral("w:w"), QString::number(width));
            x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
            x.writeEndElement();
            // Written for an empty text too, since a Word cell has to contain a paragraph.
            x.writeStartElement(QStringLiteral("w:p"));
            x.writeStartElement(QStringLiteral("w:r"));
            const QStringList lines = linesOf(grid.text(c, r));
            // All lines share one paragraph with breaks between them; readWordXml() turns each
            // break back into a line break.
            for (int i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    x.writeEmptyElement(QStringLiteral("w:br"));
                writeText(x, QStringLiteral("w:t"), lines.at(i));
            }
            x.writeEndElement(); // r
            x.writeEndElement(); // p
            x.writeEndElement(); // tc
        }
        x.writeEndElement(); // tr
    }
    x.writeEndElement();                        // tbl
    x.writeEmptyElement(QStringLiteral("w:p")); // a body ends in a paragraph
    x.writeEndDocument();
    const QString main = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    return writeArchive(
        path,
        {{QStringLiteral("[Content_Types].xml"), contentTypes({{QStringLiteral("/word/document.xml"), main}})},
         {QStringLiteral("_rels/.rels"), relationships(QStringLiteral("officeDocument"), QStringLiteral("word/document.xml"))},
         {QStringLiteral("word/document.xml"), body}},
        error);
}

bool writeXlsx(const TableModel& grid, const QString& path, int firstColumn, int firstRow, QString* error)
{
    const QString spreadsheet = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    QByteArray sheet;
    QXmlStreamWriter x(&sheet);
    startPart(x, QStringLiteral("worksheet"), spreadsheet);
    x.writeStartElement(QStringLiteral("sheetData"));
    for (int r = firstRow; r < grid.rows(); ++r) {
        x.writeStartElement(QStringLiteral("row"));
        // Numbered from 1 whatever firstRow is, so skipped rows leave no gap at the top.
        x.writeAttribute(QStringLiteral("r"), QString::number(r - firstRow + 1));
        for (int c = firstColumn; c < grid.columns(); ++c) {
            const QString text = grid.text(c, r);
            // An empty cell can be left out because the others carry their own address.
            if (text.isEmpty())
                continue;
            x.writeStartElement(QStringLiteral("c"));
            // With firstColumn 1 and firstRow 1, the cell at column 2, row 1 is written as "B1".
            x.writeAttribute(QStringLiteral("r"), columnName(c - firstColumn) + QString::number(r - firstRow + 1));
            // Inline strings spare a shared strings part. Every cell is written as text, numbers
            // included.
            x.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            x.writeStartElement(QStringLiteral("is"));
            writeText(x, QStringLiteral("t"), linesOf(text).join(QLatin1Char('\n')));
            x.writeEndElement(); // is
            x.writeEndElement(); // c
        }
        x.writeEndElement(); // row
    }
    x.writeEndDocument();

    QByteArray book;
    QXmlStreamWriter b(&book);
    startPart(b, QStringLiteral("workbook"), spreadsheet);
    // Binds the prefix "r", so the id attribute below is written as "r:id" and points to the
    // workbook's relationship.
    b.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"), QStringLiteral("r"));
    b.writeStartElement(QStringLiteral("sheets"));
    b.writeEmptyElement(QStringLiteral("sheet"));
    b.writeAttribute(QStringLiteral("name"), QStringLiteral("Munka1"));
    b.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
    b.writeAttribute(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"), QStringLiteral("id"),
                     QStringLiteral("rId1"));
    b.writeEndDocument();

    const QString prefix = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.");
    return writeArchive(
        path,
        {{QStringLiteral("[Content_Types].xml"),
          contentTypes({{QStringLiteral("/xl/workbook.xml"), prefix + QStringLiteral("sheet.main+xml")},
                        {QStringLiteral("/xl/worksheets/sheet1.xml"), prefix + QStringLiteral("worksheet+xml")}})},
         {QStringLiteral("_rels/.rels"), relationships(QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml"))},
         {QStringLiteral("xl/workbook.xml"), book},
         {QStringLiteral("xl/_rels/workbook.xml.rels"),
          relationships(QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml"))},
         {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}},
        error);
}

namespace {
// One line of a cell as OpenDocument text: runs of blanks and tabs are elements there, since a
// reader collapses the blanks of plain text.
void writeOpenDocumentLine(QXmlStreamWriter& x, const QString& line)
{
    const QString textSpace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    x.writeStartElement(textSpace, QStringLiteral("p"));
    QString run;
    for (qsizetype i = 0; i < line.size();) {
        const QChar ch = line.at(i);
        if (ch == QLatin1Char('\t')) {
            // The text gathered so far has to go out before the element, or their order would be
            // reversed.
            x.writeCharacters(std::exchange(run, {}));
            x.writeEmptyElement(textSpace, QStringLiteral("tab"));
            ++i;
            continue;
        }
        if (ch != QLatin1Char(' ')) {
            run += ch;
            ++i;
            continue;
        }
        // "a  b" becomes "a", a blank element with count 2, and "b". A blank at either end of the
        // line or after a tab becomes an element even when it is alone.
        qsizetype n = 0;
        while (i + n < line.size() && line.at(i + n) == QLatin1Char(' '))
            ++n;
        // A single blank between words stays a character.
        const bool single = n == 1 && !run.isEmpty() && i + 1 < line.size();
        i += n;
        if (single) {
            run += QLatin1Char(' ');
            continue;
        }
        x.writeCharacters(std::exchange(run, {}));
        x.writeEmptyElement(textSpace, QStringLiteral("s"));
        // Without a count the element means one blank, as readOpenDocument() takes it.
        if (n > 1)
            x.writeAttribute(textSpace, QStringLiteral("c"), QString::number(n));
    }
    x.writeCharacters(run);
    x.writeEndElement();
}
} // namespace

bool writeOds(const TableModel& grid, const QString& path, int firstColumn, int firstRow, QString* error)
{
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    const QString mimeType = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");
    QByteArray content;
    QXmlStreamWriter x(&content);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared before any element is open, the namespaces go onto the root element, and later
    // names get these prefixes.
    x.writeNamespace(office, QStringLiteral("office"));
    x.writeNamespace(table, QStringLiteral("table"));
    x.writeNamespace(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"), QStringLiteral("text"));
    x.writeStartElement(office, QStringLiteral("document-content"));
    x.writeAttribute(office, QStringLiteral("version"), QStringLiteral("1.2"));
    x.writeStartElement(office, QStringLiteral("body"));
    x.writeStartElement(office, QStringLiteral("spreadsheet"));
    x.writeStartElement(table, QStringLiteral("table"));
    x.writeAttribute(table, QStringLiteral("name"), QStringLiteral("Munka1"));
    x.writeEmptyElement(table, QStringLiteral("table-column"));
    // A repeat count must be at least 1, even when the grid has no column left.
    x.writeAttribute(table, QStringLiteral("number-columns-repeated"), QString::number(std::max(1, grid.columns() - firstColumn)));
    for (int r = firstRow; r < grid.rows(); ++r) {
        x.writeStartElement(table, QStringLiteral("table-row"));
        for (int c = firstColumn; c < grid.columns(); ++c) {
            const QString text = grid.text(c, r);
            if (text.isEmpty()) {
                // These cells carry no address, so an empty one must be written to keep those
                // after it in their column.
                x.writeEmptyElement(table, QStringLiteral("table-cell"));
                continue;
            }
            x.writeStartElement(table, QStringLiteral("table-cell"));
            x.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("string"));
            // Each line is a paragraph of its own, which readOpenDocument() joins again with line
            // breaks.
            for (const QString& line : linesOf(text))
                writeOpenDocumentLine(x, line);
            x.writeEndElement(); // table-cell
        }
        x.writeEndElement(); // table-row
    }
    x.writeEndDocument();

    QByteArray manifest;
    QXmlStreamWriter m(&manifest);
    const QString manifestSpace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    m.writeStartDocument(QStringLiteral("1.0"), true);
    m.writeNamespace(manifestSpace, QStringLiteral("manifest"));
    m.writeStartElement(manifestSpace, QStringLiteral("manifest"));
    m.writeAttribute(manifestSpace, QStringLiteral("version"), QStringLiteral("1.2"));
    // The "/" entry gives the type of the package as a whole and has to agree with its "mimetype"
    // entry.
    for (const auto& [entry, type] :
         {std::pair{QStringLiteral("/"), mimeType}, std::pair{QStringLiteral("content.xml"), QStringLiteral("text/xml")}}) {
        m.writeEmptyElement(manifestSpace, QStringLiteral("file-entry"));
        m.writeAttribute(manifestSpace, QStringLiteral("full-path"), entry);
        m.writeAttribute(manifestSpace, QStringLiteral("media-type"), type);
    }
    m.writeEndDocument();

    // The package names its kind in a first, uncompressed "mimetype" entry.
    return writeArchive(path,
                        {{QStringLiteral("mimetype"), mimeType.toLatin1(), true},
                         {QStringLiteral("content.xml"), content},
                         {QStringLiteral("META-INF/manifest.xml"), manifest}},
                        error);
}

// An empty list alone does not mean failure: a Word document without tables also gives one, and
// leaves `error` as it was.
QList<OfficeGrid> read(const QString& path, QString* error)
{
    const Kind kind = kindOf(path);
    ZipReader zip;
    if (!zip.open(path)) {
        if (error)
            *error = zip.error();
        return {};
    }
    bool ok = false;
    switch (kind) {
    case Kind::WordXml: {
        const QByteArray xml = zip.read(QStringLiteral("word/document.xml"), &ok);
        // A package lacking the expected part leaves the switch and ends in the common message
        // below.
        if (ok)
            return readWordXml(xml);
        break;
    }
    case Kind::WordOpen:
    case Kind::SheetOpen: {
        const QByteArray xml = zip.read(QStringLiteral("content.xml"), &ok);
        if (ok)
            return readOpenDocument(xml, kind == Kind::SheetOpen);
        break;
    }
    case Kind::SheetXml:
        return readSheetXml(zip, error);
    default:
        break;
    }
    if (error)
        *error = QStringLiteral("Az állomány nem Word- vagy táblázatkezelő-dokumentum.");
    return {};
}

QString libreOffice()
{
    // The first name found on the search path wins; "" means that LibreOffice is not available.
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

QString convert(const QString& path, const QString& extension, const QString& folder, QString* error)
{
    const QString program = libreOffice();
    if (program.isEmpty()) {
        if (error)
            *error = QStringLiteral("A LibreOffice nincs telepítve.");
        return {};
    }
    QProcess process;
    // A profile of its own: a running LibreOffice of the user does not take the job over.
    QTemporaryDir profile;
    // `extension` is both the target format and the suffix of the result looked for below, so it
    // must be a plain suffix such as "xlsx". The arguments go as a list, so blanks in paths need
    // no quoting.
    process.start(program,
                  {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(), QStringLiteral("--headless"),
                   QStringLiteral("--convert-to"), extension, QStringLiteral("--outdir"), folder, path});
    // Waits up to three minutes and blocks the calling thread meanwhile. A program that could not
    // be started ends up here as well.
    if (!process.waitForFinished(180000) || process.exitCode() != 0) {
        process.kill();
        if (error)
            *error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return {};
    }
    // LibreOffice names its output after the source: "a.b.doc" converted to "docx" gives
    // "a.b.docx" in the folder.
    const QString result = QDir(folder).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('.') + extension);
    // An exit code of 0 does not prove that a file was written, so the result is looked for.
    if (!QFileInfo::exists(result)) {
        if (error)
            *error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return {};
    }
    return result;
}

int columnsOf(const OfficeGrid& grid)
{
    // Rows may differ in length, trimmed sheets above all; the longest one counts, and an empty
    // grid has 0 columns. Check a row's own size before indexing it.
    int columns = 0;
    for (const QStringList& row : grid)
        columns = std::max(columns, static_cast<int>(row.size()));
    return columns;
}

} // namespace officeTables
