// The table file: its settings line, the cells column by column, line breaks kept reversibly,
// its encodings and the counts that cannot be read.
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "html/table/TableFile.h"
#include "html/table/TableModel.h"
#include "html/table/XlsFile.h"

namespace {
const ValueQuoting quoted{true, QStringLiteral("'")};

// Drops the leading lines that start with ";", so first() is the settings line and the cells
// follow from index 1, two lines each: text, then attributes.
QStringList bodyLines(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    while (!lines.isEmpty() && lines.first().startsWith(QLatin1Char(';')))
        lines.removeFirst();
    return lines;
}
} // namespace

TEST(TableFile, ANewTwoByTwoTableWritesTheSettingsLineAndComesBackWhole)
{
    TableModel model;
    TableSettings s;
    s.border.clear();
    s.fillEmpty = s.breakLines = true;
    const QString text = tableFile::compose(model, s, quoted);
    // 17 lines starting with ";", the settings line, and two lines for each of the four cells of
    // an untouched model.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 17 + 1 + 8);
    // Empty values are written bare even with quoting on, and the two flags keep double quotes
    // although the chosen quote is the single one.
    EXPECT_EQ(bodyLines(text).first(),
              QStringLiteral("width='100%' height='100%' col='2' row='2' cellpadding='0' cellspacing='0' "
                             "Szokoz=\"1\" BR=\"1\" border= borderColor= bgcolor="));

    const TableFileContent back = tableFile::parse(tableFile::decode(tableFile::encode(text)));
    ASSERT_TRUE(back.cellsRead);
    EXPECT_EQ(back.settings.width, s.width);
    EXPECT_TRUE(back.settings.widthPercent);
    EXPECT_EQ(back.settings.border, QString());
    EXPECT_EQ(back.settings.borderColour, QString());
    EXPECT_TRUE(back.settings.fillEmpty);
    EXPECT_EQ(back.settings.align, -1);
    EXPECT_EQ(back.settings.columns, QStringLiteral("2"));
    EXPECT_EQ(back.settings.rows, QStringLiteral("2"));
}

TEST(TableFile, ThreeRowsTwoColumnsAreWrittenAndReadColumnByColumn)
{
    TableModel model;
    // The sides must differ: in a 2 by 2 table swapped counts would pass unnoticed.
    model.resize(2, 3);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r) {
            model.setText(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
            model.setAttributes(c, r, r == 1 ? QStringLiteral(" align='right'") : QString());
        }
    TableSettings s;
    s.align = 1;
    s.widthPercent = false;
    s.imageOn = true;
    s.image = QStringLiteral("kép.png");
    const QString text = tableFile::compose(model, s, quoted);
    const QStringList lines = bodyLines(text);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("width='100' ")));
    // The names stand crosswise in the file: col carries the number of rows, here 3, and row the
    // number of columns, here 2.
    EXPECT_TRUE(lines.first().contains(QStringLiteral("col='3' row='2'")));
    EXPECT_TRUE(lines.first().contains(QStringLiteral("align='center'")));
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("background='kép.png'")));
    EXPECT_EQ(lines.mid(1, 6),
              (QStringList{QStringLiteral("c0r0"), QString(), QStringLiteral("c0r1"), QStringLiteral(" align='right'"),
                           QStringLiteral("c0r2"), QString()}));

    const TableFileContent back = tableFile::parse(text);
    ASSERT_TRUE(back.cellsRead);
    EXPECT_EQ(back.rows, 3);
    EXPECT_EQ(back.columns, 2);
    EXPECT_EQ(back.cell(1, 2).text, QStringLiteral("c1r2"));
    EXPECT_EQ(back.cell(1, 1).attributes, QStringLiteral(" align='right'"));
    EXPECT_FALSE(back.settings.widthPercent);
    EXPECT_EQ(back.settings.align, 1);
    EXPECT_TRUE(back.settings.imageOn);
    EXPECT_EQ(back.settings.image, QStringLiteral("kép.png"));
}

TEST(TableFile, LineBreaksAndLiteralMarksInACellComeBackAsTheyWere)
{
    // Every kind of line break is one line in the file; a "<br />" the cell holds is text.
    const struct
    {
        // back differs from cell where a lone \n or \r returns as \r\n. A break mark the cell
        // itself holds gains one slash on writing and loses one on reading, whatever its case: one
        // slash becomes two, two become three. So only a mark with a single slash is read as a
        // line break.
        QString cell, line, back;
    } cases[] = {
        {QStringLiteral("b\r\nc"), QStringLiteral("b<br />c"), QStringLiteral("b\r\nc")},
        {QStringLiteral("b\nc\rd"), QStringLiteral("b<br />c<br />d"), QStringLiteral("b\r\nc\r\nd")},
        {QStringLiteral("a<br />b"), QStringLiteral("a<br //>b"), QStringLiteral("a<br />b")},
        {QStringLiteral("a<BR //>\nb"), QStringLiteral("a<BR ///><br />b"), QStringLiteral("a<BR //>\r\nb")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tableFile::escapeCell(c.cell), c.line) << c.cell.toStdString();
        EXPECT_EQ(tableFile::unescapeCell(c.line), c.back) << c.cell.toStdString();
    }
    // A cell with a line break does not shift the cells after it.
    TableModel model;
    model.setText(0, 0, QStringLiteral("x\ny"));
    // Written raw, the breaks in both strings would add two lines, and each later cell would read
    // the content of the one before it. Cell (1, 1) is last in the file, so a shift shows there.
    model.setAttributes(0, 0, QStringLiteral("title='a\nb'"));
    model.setText(1, 1, QStringLiteral("last"));
    const TableFileContent back = tableFile::parse(tableFile::compose(model, {}, quoted));
    EXPECT_EQ(back.cell(0, 0).text, QStringLiteral("x\r\ny"));
    EXPECT_EQ(back.cell(0, 0).attributes, QStringLiteral("title='a\r\nb'"));
    EXPECT_EQ(back.cell(1, 1).text, QStringLiteral("last"));
}

TEST(TableFile, SettingValuesWithQuotesOrBlanksComeBackWhole)
{
    // A value holding the quote of the settings, the other quote or a blank is written in the
    // quote it does not hold, with quoting on or off.
    for (const ValueQuoting& quoting : {quoted, ValueQuoting{}}) {
        TableSettings s;
        s.imageOn = true;
        // Each value holds at most one kind of quote, so the other one is free to enclose it.
        // Padding holds neither, but unquoted its blank would end the value after the 1.
        s.image = QStringLiteral("O'Brien képe.png");
        s.border = QStringLiteral("2\"");
        s.borderColour = QStringLiteral("'red'");
        s.padding = QStringLiteral("1 2");
        const TableFileContent back = tableFile::parse(tableFile::compose(TableModel(), s, quoting));
        EXPECT_EQ(back.settings.image, s.image);
        EXPECT_EQ(back.settings.border, s.border);
        EXPECT_EQ(back.settings.borderColour, s.borderColour);
        EXPECT_EQ(back.settings.padding, s.padding);
        EXPECT_EQ(back.settings.spacing, s.spacing);
    }
    // A "%" only at the end makes a size relative; any other stays where it is.
    for (const QString& width : {QStringLiteral("80%"), QStringLiteral("80%%"), QStringLiteral("1%%2")}) {
        // The first reading sets the expectation; writing and reading it once more must change
        // neither the number nor the flag. For 80% the sign moves into widthPercent and compose()
        // adds it again.
        const TableFileContent once = tableFile::parse(QStringLiteral("width=") + width + QStringLiteral(" col=1 row=1\r\n"));
        const TableFileContent back = tableFile::parse(tableFile::compose(TableModel(), once.settings, quoted));
        EXPECT_EQ(back.settings.width, once.settings.width) << width.toStdString();
        EXPECT_EQ(back.settings.widthPercent, once.settings.widthPercent) << width.toStdString();
    }
}

TEST(TableFile, CountsThatAreNoWholeNumbersReadTheSettingsButNoCells)
{
    // The third line holds proper numbers, but 5000 times 5000 asks for 25 million cells, which
    // parse() refuses.
    for (const char* line : {"col='x' row='2' border='3'", "col='2' row='2.5' border='3'", "col='5000' row='5000' border='3'"}) {
        const TableFileContent t = tableFile::parse(QStringLiteral(";c\r\n") + QLatin1String(line) + QStringLiteral("\r\na\r\n\r\n"));
        EXPECT_FALSE(t.cellsRead) << line;
        EXPECT_EQ(t.settings.border, QStringLiteral("3")) << line;
    }
    // Missing counts are 1; missing cell lines leave cells empty.
    const TableFileContent one = tableFile::parse(QStringLiteral("width= border=1\r\nonly"));
    ASSERT_TRUE(one.cellsRead);
    EXPECT_EQ(one.columns * one.rows, 1);
    EXPECT_EQ(one.cell(0, 0).text, QStringLiteral("only"));
    EXPECT_EQ(one.settings.width, QString());
    EXPECT_EQ(one.settings.border, QStringLiteral("1"));
}

TEST(TableFile, EncodingsFollowTheByteOrderMark)
{
    // ű (U+0171) and ő (U+0151) have a high byte other than 0, so a swapped byte order or a
    // one-byte encoding would show.
    const QString text = QStringLiteral("árvíztűrő");
    EXPECT_TRUE(tableFile::encode(text).startsWith("\xFF\xFE"));
    EXPECT_EQ(tableFile::decode(tableFile::encode(text)), text);
    EXPECT_EQ(tableFile::decode(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
    QByteArray big("\xFE\xFF", 2);
    // High byte first: ű becomes 01 71, the reverse of what encode() writes.
    for (QChar c : text)
        big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    EXPECT_EQ(tableFile::decode(big), text);
    EXPECT_EQ(tableFile::decode(QByteArray("\xE1rv\xEDz")), QStringLiteral("árvíz")); // the legacy page
}

TEST(XlsFile, TheStreamHoldsOneLabelPerCellColumnByColumn)
{
    TableModel model;
    model.setText(0, 0, QStringLiteral("a"));
    model.setText(1, 0, QStringLiteral("bc"));
    model.setText(0, 1, QStringLiteral("é"));
    const XlsFile file = xlsFile::write(model);
    // Lengths are given outright because the records hold zero bytes, which would end a plain
    // literal early. The "a" and "bc" stand apart since a hex escape takes in the hex digits after
    // it: joined, \x00a would be the single byte 0A. A record's length counts 8 bytes plus the
    // text: 9 for "a", 10 for "bc", 8 for the empty cell.
    const QByteArray expected = QByteArray("\x09\x08\x08\x00\x00\x00\x10\x00\x00\x00\x00\x00", 12)
        + QByteArray("\x04\x02\x09\x00\x00\x00\x00\x00\x00\x00\x01\x00"
                     "a",
                     13)                                                         // row 0, column 0
        + QByteArray("\x04\x02\x09\x00\x01\x00\x00\x00\x00\x00\x01\x00\xE9", 13) // row 1, column 0
        + QByteArray("\x04\x02\x0A\x00\x00\x00\x01\x00\x00\x00\x02\x00"
                     "bc",
                     14)                                                     // row 0, column 1
        + QByteArray("\x04\x02\x08\x00\x01\x00\x01\x00\x00\x00\x00\x00", 12) // row 1, column 1: empty
        + QByteArray("\x0A\x00\x00\x00", 4);
    EXPECT_EQ(file.bytes.toHex(' '), expected.toHex(' '));
    EXPECT_EQ(file.cellsShortened, 0);

    // With a header row and column, cell (1, 1) is the first record.
    model.setText(1, 1, QStringLiteral("x"));
    // The numbering starts again at 0, so the skipped row and column leave no gap.
    const XlsFile inner = xlsFile::write(model, 1, 1);
    EXPECT_EQ(inner.bytes.mid(12, 13),
              QByteArray("\x04\x02\x09\x00\x00\x00\x00\x00\x00\x00\x01\x00"
                         "x",
                         13));
    EXPECT_EQ(inner.bytes.size(), 12 + 13 + 4);
}

TEST(XlsFile, CellsTheFormatCannotHoldWholeAreCountedAndCapped)
{
    TableModel model;
    model.resize(1, 2);
    // One cell is too long, the other holds characters that one byte each cannot express; both
    // count as shortened.
    model.setText(0, 0, QString(300, QLatin1Char('x')));
    model.setText(0, 1, QStringLiteral("日本"));
    const XlsFile file = xlsFile::write(model);
    EXPECT_EQ(file.cellsShortened, 2);
    // Low byte first: 263 is stored as 07 01, and 7 | 1 << 8 gives it back. Without the quint8
    // casts a byte above 127 could turn negative.
    EXPECT_EQ(quint8(file.bytes.at(12 + 2)) | quint8(file.bytes.at(12 + 3)) << 8, 255 + 8); // the record's length
    EXPECT_EQ(quint8(file.bytes.at(12 + 10)), 255);                                         // the text's length

    // One column more than the 256 an .xls sheet can hold.
    model.resize(257, 1);
    EXPECT_TRUE(xlsFile::write(model).tooLarge);
}
