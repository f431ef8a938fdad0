/*
 * Checks the table of per-document properties, where a row is found by file name and a cell by
 * column number. One test saves rows to the history file, reads the raw text and loads it into a
 * second table, which shows what is dropped or replaced on the way. The others cover the packed
 * bookmark cell and the defaults, key handling and row operations in memory.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ShellTools.h"
#include "TestSupport.h"
#include "documents/model/DocProperties.h"

namespace {
// Builds a full-width row from the few cells named; the columns not listed stay empty strings.
QStringList row(std::initializer_list<std::pair<int, const char*>> cells)
{
    QStringList r(DocProperties::ColumnCount);
    for (const auto& [c, v] : cells)
        r[c] = QString::fromUtf8(v);
    return r;
}
} // namespace

TEST(DocProperties, HistoryFileRoundTrip)
{
    QTemporaryDir dir;
    DocProperties p;
    const QString marks = DocProperties::encodeBookmarks({{0, 0}, {0, 0}, {3, 7}, {0, 0}, {0, 0}, {1, 9}});
    p.setRows({
        row({{0, "/w/a.html"},
             {1, "0"},
             {2, "UTF-8"},
             {3, "4"},
             {4, "12"},
             {5, "3"},
             {6, "1"},
             {7, "LF"},
             {8, ""},
             {9, "1"},
             {10, "1"},
             {11, "2026.01.02. 03:04:05"},
             {13, "-5"},
             {14, "secret"},
             {15, "PHP"},
             {16, "1250"}}),
        row({{0, "/w/b.css"}, {6, "1"}, {8, "x"}}), row({{0, "Névtelen 1.html"}}), // column 6 empty: not stored
    });
    // Replaces the "x" given above, so the saved row carries a real bookmark cell through the
    // file.
    p.setCell(QStringLiteral("/w/b.css"), DocProperties::ColBookmarks, marks);
    const QString file = dir.filePath(QStringLiteral("Data/history.lst"));
    ASSERT_TRUE(p.save(file));

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Skips the two mark bytes and halves the rest, since fromUtf16 counts 16-bit units and not
    // bytes.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // Columns 2, 6 and 7 are left out of the line, so 17 cells become 14 fields. Columns 8 and 12
    // are empty but keep their separators, because a field is known by its place. The key in
    // column 14 is written as 1.
    EXPECT_EQ(lines[0], QStringLiteral("/w/a.html|0|4|12|3||1|1|2026.01.02. 03:04:05||-5|1|PHP|1250"));
    EXPECT_EQ(lines[0].split(QLatin1Char('|')).size(), 14);
    if (haveTool(QStringLiteral("iconv"))) {
        const QByteArray viaIconv = iconv(bytes, QStringLiteral("UTF-16"), QStringLiteral("UTF-8"));
        EXPECT_EQ(QString::fromUtf8(viaIconv), text);
    }

    DocProperties back;
    ASSERT_TRUE(back.load(file));
    const QStringList a = back.rowOf(QStringLiteral("/w/a.html"));
    // Column 6 is not in the line, yet it comes back as 1: only rows that had it set were stored.
    // Columns 2 and 7 come back empty.
    EXPECT_EQ(a[6], QStringLiteral("1"));
    EXPECT_TRUE(a[2].isEmpty());
    EXPECT_TRUE(a[7].isEmpty());
    EXPECT_EQ(a[13], QStringLiteral("-5"));
    EXPECT_EQ(a[14], QStringLiteral("1")); // the key never reaches the file
    EXPECT_EQ(back.cell(QStringLiteral("/w/b.css"), DocProperties::ColBookmarks), marks);
    EXPECT_FALSE(back.hasRow(QStringLiteral("Névtelen 1.html")));
}

TEST(DocProperties, BookmarkCell)
{
    // A list with no bookmark set packs to an empty string, not to ten blank parts.
    EXPECT_EQ(DocProperties::encodeBookmarks(QVector<QPoint>(10, QPoint(0, 0))), QString());
    QVector<QPoint> marks(10, QPoint(0, 0));
    marks[1] = QPoint(5, 12);
    const QString cell = DocProperties::encodeBookmarks(marks);
    // Each of the ten places ends in a semicolon and an unset one is a single space, so the
    // bookmark's index is its position: index 1 is the second part.
    EXPECT_EQ(cell, QStringLiteral(" ;5,12; ; ; ; ; ; ; ; ;"));
    EXPECT_EQ(DocProperties::decodeBookmarks(cell), marks);
    // Parts that are not numbers count as 0.
    EXPECT_EQ(DocProperties::decodeBookmarks(QStringLiteral("x,3;"))[0], QPoint(0, 3));
}

TEST(DocProperties, CellsAndEncodings)
{
    DocProperties p;
    // With empty texts and 0, the new row still gets an encoding, a caret column and a
    // highlighter.
    p.recordHighlighterAndEncoding(QStringLiteral("/w/x.html"), QString(), 0, QString());
    EXPECT_EQ(p.cell(QStringLiteral("/w/x.html"), DocProperties::ColEncoding), QStringLiteral("UTF-8"));
    EXPECT_EQ(p.cell(QStringLiteral("/w/x.html"), DocProperties::ColCaretX), QStringLiteral("0"));
    EXPECT_FALSE(p.cell(QStringLiteral("/w/x.html"), DocProperties::ColHighlighter).isEmpty()); // the kind number
    p.setCell(QStringLiteral("/w/x.html"), DocProperties::ColCaretY, QStringLiteral("abc"));
    // The last argument asks for a number: "abc" is not one, so the default 0 is returned. A
    // missing row gives the caller's default too.
    EXPECT_EQ(p.cell(QStringLiteral("/w/x.html"), DocProperties::ColCaretY, QStringLiteral("0"), true), QStringLiteral("0"));
    EXPECT_EQ(p.cell(QStringLiteral("/w/none"), DocProperties::ColCaretY, QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(p.encoding(QStringLiteral("/w/none")), QStringLiteral("ANSI"));

    // Names differing only in letter case are different files.
    p.recordHighlighterAndEncoding(QStringLiteral("/w/X.html"), QStringLiteral("6"), 3, QString());
    EXPECT_EQ(p.cell(QStringLiteral("/w/X.html"), DocProperties::ColEncoding), QStringLiteral("ANSI"));
    EXPECT_EQ(p.cell(QStringLiteral("/w/x.html"), DocProperties::ColEncoding), QStringLiteral("UTF-8"));

    // Leaving ANSI keeps the key of an encrypted document: it is never saved in clear silently.
    p.setCell(QStringLiteral("/w/X.html"), DocProperties::ColKey, QStringLiteral("k"));
    // False means nothing changed, as the row is already ANSI; the move to UTF-8 returns true and
    // leaves the key cell alone.
    EXPECT_FALSE(p.setEncoding(QStringLiteral("/w/X.html"), QStringLiteral("ANSI")));
    EXPECT_TRUE(p.setEncoding(QStringLiteral("/w/X.html"), QStringLiteral("UTF-8")));
    EXPECT_EQ(p.cell(QStringLiteral("/w/X.html"), DocProperties::ColKey), QStringLiteral("k"));

    p.copy(QStringLiteral("/w/x.html"), QStringLiteral("/w/copy.html"));
    EXPECT_EQ(p.cell(QStringLiteral("/w/copy.html"), DocProperties::ColEncoding), QStringLiteral("UTF-8"));
    p.clearRow(QStringLiteral("/w/copy.html"));
    EXPECT_FALSE(p.hasRow(QStringLiteral("/w/copy.html")));
    // No line end was recorded for this row, so the fallback passed in is returned.
    EXPECT_EQ(p.lineEnd(QStringLiteral("/w/x.html"), QStringLiteral("LF")), QStringLiteral("LF"));
}
