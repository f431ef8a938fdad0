// Tables written as Word, Excel and OpenDocument files and read back from them and from OpenDocument files,
// without the office programs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "html/table/OfficeTables.h"
#include "html/table/TableModel.h"
#include "platform/ZipWriter.h"

namespace {
// A zip archive of the given entries.
QString writeArchive(const QTemporaryDir& dir, const QString& name, const QList<std::pair<QString, QByteArray>>& entries)
{
    QList<ZipWriter::Entry> files;
    for (int i = 0; i < entries.size(); ++i) {
        const QString file = dir.filePath(QStringLiteral("part%1").arg(i));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(entries.at(i).second);
        files.append({entries.at(i).first, file});
    }
    const QString path = dir.filePath(name);
    EXPECT_TRUE(ZipWriter::write(path, files));
    return path;
}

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
    const char* texts[3][3] = {{"fej", "A", "B"}, {"1", "", "alsó\r\nsor"}, {"2", "Ő & <b>x</b>", "  két  blank "}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setText(c, r, QString::fromUtf8(texts[r][c]));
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
        QString error;
        QList<OfficeGrid> tables = officeTables::read(path, &error);
        ASSERT_EQ(tables.size(), 1) << name << qPrintable(error);
        EXPECT_EQ(tables.at(0), rowsOf(grid)) << name;

        // Without the header row and column: one row and column fewer, A1 is cell (1, 1).
        ASSERT_TRUE(write(path, 1));
        tables = officeTables::read(path);
        ASSERT_EQ(tables.size(), 1);
        EXPECT_EQ(tables.at(0), rowsOf(grid, 1)) << name;
    }
    // An OpenDocument package starts with its media type, stored uncompressed, as readers
    // expect; tabs and runs of blanks come back as they were.
    QFile ods(dir.filePath(QStringLiteral("t.ods")));
    ASSERT_TRUE(ods.open(QIODevice::ReadOnly));
    const QByteArray head = ods.read(512);
    ASSERT_GT(head.size(), 30);
    const auto word16 = [&head](int at) { return int(uchar(head.at(at))) | int(uchar(head.at(at + 1))) << 8; };
    EXPECT_EQ(word16(8), 0) << "compression method: stored";
    const int nameLength = word16(26), extraLength = word16(28);
    EXPECT_EQ(head.mid(30, nameLength), QByteArray("mimetype"));
    EXPECT_EQ(head.mid(30 + nameLength + extraLength, 46), QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
    ods.close();
    grid.resize(1, 1);
    grid.setText(0, 0, QStringLiteral(" \ta  b\t "));
    ASSERT_TRUE(write(ods.fileName(), 0));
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
    const QByteArray book = "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
                            "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'><sheets>"
                            "<sheet name='Első' sheetId='7' r:id='rId3'/><sheet name='Más' sheetId='1' r:id='rId1'/></sheets></workbook>";
    const QByteArray rels = "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                            "<Relationship Id='rId1' Type='x' Target='worksheets/sheet1.xml'/>"
                            "<Relationship Id='rId3' Type='x' Target='/xl/worksheets/elso.xml'/></Relationships>";
    const QByteArray strings = "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'><si><t>szöveg</t></si>"
                               "<si><r><t>rész</t></r><r><t xml:space='preserve'> kettő\nsor</t></r><rPh><t>x</t></rPh></si></sst>";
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
    ASSERT_EQ(g.size(), 5);
    EXPECT_EQ(officeTables::columnsOf(g), 3);
    EXPECT_EQ(g.at(0), QStringList{"szöveg"});
    EXPECT_EQ(g.at(2), QStringList({"", "rész kettő\r\nsor", "2.5"}));
    EXPECT_EQ(g.at(4).value(2), "TRUE");
}

TEST(OfficeTables, OpenDocumentTablesAndSheets)
{
    QTemporaryDir dir;
    const QByteArray head = "<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
                            "xmlns:table='urn:oasis:names:tc:opendocument:xmlns:table:1.0' "
                            "xmlns:text='urn:oasis:names:tc:opendocument:xmlns:text:1.0'><office:body>";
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
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.at(0), OfficeGrid({{"", "", "", "d"}, {"", "", "", "d"}}));
}
