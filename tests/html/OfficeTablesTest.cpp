// Tables written as Word, Excel and OpenDocument files and read back from them and from OpenDocument files,
// without the office programs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "html/table/OfficeTables.h"
#include "html/table/TableFile.h"
#include "html/table/TableModel.h"
#include "html/table/XlsFile.h"
#include "platform/ZipWriter.h"

namespace {
// A zip archive of the given entries.
QString writeArchive(const QTemporaryDir& dir, const QString& name, const QList<std::pair<QString, QByteArray>>& entries)
{
    // ZipWriter takes its entries from files on disk, so each body is first written to part0,
    // part1 and so on; the name inside the archive is given separately and may hold folders.
    QList<ZipWriter::Entry> files;
    for (int i = 0; i < entries.size(); ++i) {
        const QString file = dir.filePath(QStringLiteral("part%1").arg(i));
        // The file object lives for one pass of the loop, and its destructor closes and flushes
        // it. All parts are therefore complete when the archive is written after the loop.
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(entries.at(i).second);
        files.append({entries.at(i).first, file});
    }
    const QString path = dir.filePath(name);
    EXPECT_TRUE(ZipWriter::write(path, files));
    return path;
}

// Turns the column-first model into the row lists that officeTables::read() returns. "first" is
// the starting index of both rows and columns, so 1 leaves out the header row and the header
// column.
OfficeGrid rowsOf(const TableModel& grid, int first = 0)
{
    OfficeGrid rows;
    for (int r = first; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = first; c < grid.columns(); ++c)
            cells << grid.text(c, r);
        rows << cells;
    }
    return rows;
}
} // namespace

TEST(OfficeTables, WordAndExcelFilesGiveBackTheirCells)
{
    QTemporaryDir dir;
    TableModel grid;
    grid.resize(3, 3);
    // The cells hold what a format could easily lose: an empty cell, a line break, markup
    // characters, and leading, trailing and doubled blanks. The array is indexed by row first,
    // while setText takes the column first.
    const char* texts[3][3] = {{"fej", "A", "B"}, {"1", "", "alsó\r\nsor"}, {"2", "Ő & <b>x</b>", "  két  blank "}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setText(c, r, QString::fromUtf8(texts[r][c]));
    // Picks the writer by the file's extension, as kindOf() sees it; whatever is neither docx nor
    // ods goes to the xlsx writer. The same "first" is passed for the row and the column.
    const auto write = [&grid](const QString& path, int first) {
        switch (officeTables::kindOf(path)) {
        case officeTables::Kind::WordXml:
            return officeTables::writeDocx(grid, path, first, first);
        case officeTables::Kind::SheetOpen:
            return officeTables::writeOds(grid, path, first, first);
        default:
            return officeTables::writeXlsx(grid, path, first, first);
        }
    };
    for (const char* name : {"t.docx", "t.xlsx", "t.ods"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(write(path, 0)) << name;
        // Declared outside the assertion so that the reader's reason can be printed when the table
        // count is wrong.
        QString error;
        QList<OfficeGrid> tables = officeTables::read(path, &error);
        ASSERT_EQ(tables.size(), 1) << name << qPrintable(error);
        EXPECT_EQ(tables.at(0), rowsOf(grid)) << name;

        // Without the header row and column: one row and column fewer, A1 is cell (1, 1).
        ASSERT_TRUE(write(path, 1));
        // The same path was written a second time, so this also needs the writer to replace the
        // earlier file. For the 3 x 3 grid the result is 2 x 2 and starts with the empty cell (1,
        // 1).
        tables = officeTables::read(path);
        ASSERT_EQ(tables.size(), 1);
        EXPECT_EQ(tables.at(0), rowsOf(grid, 1)) << name;
    }
    // An OpenDocument package starts with its media type, stored uncompressed, as readers
    // expect; tabs and runs of blanks come back as they were.
    QFile ods(dir.filePath(QStringLiteral("t.ods")));
    ASSERT_TRUE(ods.open(QIODevice::ReadOnly));
    // The start of the file holds the local header of the first zip entry: 30 fixed bytes, then
    // the name, an extra field and the content.
    const QByteArray head = ods.read(512);
    ASSERT_GT(head.size(), 30);
    // Zip numbers are little-endian, low byte first. The cast to uchar keeps bytes above 127 from
    // turning negative before they are combined.
    const auto word16 = [&head](int at) { return int(uchar(head.at(at))) | int(uchar(head.at(at + 1))) << 8; };
    EXPECT_EQ(word16(8), 0) << "compression method: stored";
    // Bytes 26 and 28 of the header hold the lengths of the name and of the extra field; both are
    // needed to find where the content starts.
    const int nameLength = word16(26), extraLength = word16(28);
    EXPECT_EQ(head.mid(30, nameLength), QByteArray("mimetype"));
    // With the 8 letters of "mimetype" and no extra field the content would start at 38. The media
    // type is 46 characters long and can be compared as plain text only because it is stored.
    EXPECT_EQ(head.mid(30 + nameLength + extraLength, 46), QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
    // Closed before the same file is written again below.
    ods.close();
    grid.resize(1, 1);
    grid.setText(0, 0, QStringLiteral(" \ta  b\t "));
    ASSERT_TRUE(write(ods.fileName(), 0));
    // The braces nest as a list of tables, with one row and one cell.
    EXPECT_EQ(officeTables::read(ods.fileName()), QList<OfficeGrid>{{{QStringLiteral(" \ta  b\t ")}}});

    // Names by extension in any case; a file that is no such document says why.
    EXPECT_EQ(officeTables::kindOf(QStringLiteral("x.DOCX")), officeTables::Kind::WordXml);
    EXPECT_EQ(officeTables::kindOf(QStringLiteral("x.tbl")), officeTables::Kind::Unknown);
    QFile plain(dir.filePath(QStringLiteral("nem.xlsx")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("nem zip");
    plain.close();
    QString error;
    EXPECT_TRUE(officeTables::read(plain.fileName(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(OfficeTables, WorkbookReadsItsFirstSheetUpToTheLastUsedCell)
{
    QTemporaryDir dir;
    // The sheet listed first has the higher sheetId and points to rId3, so neither the id nor the
    // file name sheet1.xml may decide which sheet is read.
    const QByteArray book = "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
                            "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'><sheets>"
                            "<sheet name='Első' sheetId='7' r:id='rId3'/><sheet name='Más' sheetId='1' r:id='rId1'/></sheets></workbook>";
    // One target is relative to the workbook's folder, the other starts with a slash and counts
    // from the root of the package. The first sheet uses the second form.
    const QByteArray rels = "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                            "<Relationship Id='rId1' Type='x' Target='worksheets/sheet1.xml'/>"
                            "<Relationship Id='rId3' Type='x' Target='/xl/worksheets/elso.xml'/></Relationships>";
    // The second string is split into two runs that have to be joined. The text inside rPh is a
    // phonetic hint and must not show up in the cell.
    const QByteArray strings = "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><si><t>szöveg</t></si>"
                               "<si><r><t>rész</t></r><r><t xml:space='preserve'> kettő\nsor</t></r><rPh><t>x</t></rPh></si></sst>";
    // Rows 2 and 4 and several cells are left out, so positions must come from the r attributes
    // and not from counting elements. Type s is an index into the shared strings, type b a
    // boolean.
    const QByteArray sheet = "<worksheet xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><sheetData>"
                             "<row r='1'><c r='A1' t='s'><v>0</v></c></row>"
                             "<row r='3'><c r='B3' t='s'><v>1</v></c><c r='C3'><v>2.5</v></c></row>"
                             "<row r='5'><c r='C5' t='b'><v>1</v></c></row></sheetData></worksheet>";
    const QString path = writeArchive(dir, QStringLiteral("m.xlsx"),
                                      {{QStringLiteral("xl/workbook.xml"), book},
                                       {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                       {QStringLiteral("xl/sharedStrings.xml"), strings},
                                       {QStringLiteral("xl/worksheets/sheet1.xml"), QByteArray("<worksheet/>")},
                                       {QStringLiteral("xl/worksheets/elso.xml"), sheet}});
    const QList<OfficeGrid> tables = officeTables::read(path);
    ASSERT_EQ(tables.size(), 1);
    const OfficeGrid& g = tables.at(0);
    // Row 5 is the last used one, so the two missing rows are counted as well.
    ASSERT_EQ(g.size(), 5);
    // Rows keep only the cells up to their own last one: the first has one, the third has three.
    // columnsOf() gives the widest.
    EXPECT_EQ(officeTables::columnsOf(g), 3);
    EXPECT_EQ(g.at(0), QStringList{"szöveg"});
    // A3 is missing in the file and comes back as an empty cell, and the line feed inside the
    // shared string becomes CR LF.
    EXPECT_EQ(g.at(2), QStringList({"", "rész kettő\r\nsor", "2.5"}));
    EXPECT_EQ(g.at(4).value(2), "TRUE");
}

TEST(OfficeTables, OpenDocumentTablesAndSheets)
{
    QTemporaryDir dir;
    const QByteArray head = "<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
                            "xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0' "
                            "xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'><office:body>";
    // The paragraph before the tables must not end up in a cell. The first table covers counted
    // blanks, two paragraphs in one cell, a repeated cell, a line break and a spanned cell with
    // its covered neighbour.
    const QByteArray text = head
        + "<office:text><text:p>bevezető</text:p>"
          "<table:table><table:table-row><table:table-cell><text:p>a<text:s text:c='2'/>b</text:p><text:p>c</text:p></table:table-cell>"
          "<table:table-cell table:number-columns-repeated='2'><text:p>r</text:p></table:table-cell></table:table-row>"
          "<table:table-row><table:table-cell table:number-columns-spanned='2'><text:p>x<text:line-break/>y</text:p></table:table-cell>"
          "<table:covered-table-cell/><table:table-cell/></table:table-row></table:table>"
          "<table:table><table:table-row><table:table-cell><text:p>második</text:p></table:table-cell></table:table-row></table:table>"
          "</office:text></office:body></office:document-content>";
    QList<OfficeGrid> tables = officeTables::read(writeArchive(dir, QStringLiteral("d.odt"), {{QStringLiteral("content.xml"), text}}));
    ASSERT_EQ(tables.size(), 2);
    // text:c='2' gives two blanks, and both a new paragraph and a line break give CR LF. The
    // repeated cell appears twice, and the covered cell stays as an empty one, so both rows have
    // three columns.
    EXPECT_EQ(tables.at(0), OfficeGrid({{"a  b\r\nc", "r", "r"}, {"x\r\ny", "", ""}}));
    EXPECT_EQ(tables.at(1), OfficeGrid({{"második"}}));

    // A sheet filled to its last possible cell with repeated empty cells and rows.
    const QByteArray sheet = head
        + "<office:spreadsheet><table:table table:name='Munka1'>"
          "<table:table-row table:number-rows-repeated='2'><table:table-cell table:number-columns-repeated='3'/>"
          "<table:table-cell><text:p>d</text:p></table:table-cell>"
          "<table:table-cell table:number-columns-repeated='16380'/></table:table-row>"
          "<table:table-row table:number-rows-repeated='1048570'><table:table-cell table:number-columns-repeated='16384'/>"
          "</table:table-row></table:table><table:table table:name='Munka2'><table:table-row><table:table-cell>"
          "<text:p>nem</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>"
          "</office:document-content>";
    tables = officeTables::read(writeArchive(dir, QStringLiteral("s.ods"), {{QStringLiteral("content.xml"), sheet}}));
    // A spreadsheet gives its first sheet alone, so Munka2 is left out, while the text document
    // above gave both its tables.
    ASSERT_EQ(tables.size(), 1);
    // The empty cells before "d" stay because they fix its column; those after it and the empty
    // rows at the end are cut. The row repeated twice comes back as two equal rows.
    EXPECT_EQ(tables.at(0), OfficeGrid({{"", "", "", "d"}, {"", "", "", "d"}}));
}

namespace {
// A comma-separated file as LibreOffice writes it: quoted fields may hold commas, doubled
// quotes and line breaks.
OfficeGrid parseCsv(const QString& text)
{
    OfficeGrid rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Two quotes inside a quoted field stand for one, and the extra step of i skips the
            // second. So "0, ""1""" is read as 0, "1" while a single quote ends the quoted part.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            // The last field has no comma after it, so it is added here. The row is copied into
            // the list before it is cleared.
            rows << (row << field);
            row.clear();
            field.clear();
        } else if (c != QLatin1Char('\r')) {
            // Carriage returns outside quotes are dropped, so lines may end in LF or CR LF; inside
            // quotes they are kept as part of the field.
            field += c;
        }
    }
    // Adds a last line that has no line break. After a final line break both are empty and no
    // extra row appears.
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}
} // namespace

// The exchange checked against the office program itself where it is installed: a 10 x 10
// table saved as a table file, read back, written as a workbook, opens in LibreOffice with
// the same cells; the legacy spreadsheet it is given comes back through it as well.
TEST(OfficeTables, LibreOfficeReadsTheTablesWeWrite)
{
    if (officeTables::libreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    TableModel grid;
    grid.resize(10, 10);
    // Every cell differs and holds a comma, quotes, accented letters and markup characters, which
    // each format on the way has to escape. Row 3, column 7 is: 3, "7" őű & <b>.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            grid.setText(c, r, QStringLiteral("%1, \"%2\" őű & <b>").arg(r).arg(c));

    const ValueQuoting quoting{true, QStringLiteral("'")};
    // The table file goes through its bytes and back in memory, without a file on disk.
    const QByteArray tbl = tableFile::encode(tableFile::compose(grid, TableSettings{}, quoting));
    const TableFileContent back = tableFile::parse(tableFile::decode(tbl));
    ASSERT_TRUE(back.cellsRead);
    ASSERT_EQ(back.columns, 10);
    ASSERT_EQ(back.rows, 10);
    TableModel reloaded;
    reloaded.resize(back.columns, back.rows);
    for (int c = 0; c < back.columns; ++c)
        for (int r = 0; r < back.rows; ++r)
            reloaded.setText(c, r, back.cell(c, r).text);

    const QString xlsx = dir.filePath(QStringLiteral("t.xlsx"));
    ASSERT_TRUE(officeTables::writeXlsx(reloaded, xlsx));
    // A user profile of its own lets the conversion run beside a LibreOffice that is already open.
    QTemporaryDir profile;
    QProcess soffice;
    // In the filter options 44 and 34 are the character codes of the comma and the double quote,
    // the two characters parseCsv() treats as separator and quoting mark.
    soffice.start(officeTables::libreOffice(),
                  {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(), QStringLiteral("--headless"),
                   QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
                   dir.path(), xlsx});
    ASSERT_TRUE(soffice.waitForFinished(180000));
    // The converter names its output after the input file, so t.xlsx becomes t.csv in the same
    // folder.
    QFile csv(dir.filePath(QStringLiteral("t.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << soffice.readAllStandardError().toStdString();
    // The expected cells come from the first grid and not from the reloaded one, so a loss in the
    // table file shows up here as well.
    OfficeGrid expected;
    for (int r = 0; r < 10; ++r) {
        QStringList cells;
        for (int c = 0; c < 10; ++c)
            cells << grid.text(c, r);
        expected << cells;
    }
    EXPECT_EQ(parseCsv(QString::fromUtf8(csv.readAll())), expected);

    // The legacy spreadsheet we write is read back through LibreOffice's conversion.
    TableModel plain;
    plain.resize(2, 2);
    plain.setText(0, 0, QStringLiteral("a"));
    plain.setText(1, 0, QStringLiteral("b"));
    plain.setText(0, 1, QStringLiteral("árvíz"));
    plain.setText(1, 1, QStringLiteral("1"));
    QFile xls(dir.filePath(QStringLiteral("legacy.xls")));
    ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
    xls.write(xlsFile::write(plain).bytes);
    // The bytes have to be on disk before another process opens the file.
    xls.close();
    QString error;
    // The path of the converted file comes back, or an empty string with the reason in "error"
    // when the conversion fails.
    const QString converted = officeTables::convert(xls.fileName(), QStringLiteral("xlsx"), dir.filePath(QStringLiteral("out")), &error);
    ASSERT_FALSE(converted.isEmpty()) << error.toStdString();
    EXPECT_EQ(officeTables::read(converted),
              (QList<OfficeGrid>{{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("árvíz"), QStringLiteral("1")}}}));
}
