/*
 * Checks the two steps that turn HTML table code into a TableModel: reduce strips or renames tags,
 * then read fills the grid from the td cells it finds. Header cells reach the grid only if reduce
 * has turned them into td first. One grid serves several reads in a row, so a read must also clear
 * what the one before it left.
 */
#include <gtest/gtest.h>

#include "html/table/HtmlTableGrid.h"
#include "html/table/TableModel.h"

namespace {
// The model is addressed column first, then row, so the loop varies the first argument.
QStringList rowOf(const TableModel& grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid.columns(); ++c)
        cells << grid.text(c, row);
    return cells;
}

const QString kHeaderTable = QStringLiteral("<table><tr><th>A</th><th>B</th></tr><tr><td>1</td><td>2</td></tr></table>");
} // namespace

TEST(HtmlTableGrid, ReducesToRowAndCellTags)
{
    struct Case
    {
        const char* code;
        bool tagsOnly, headers;
        const char* reduced;
    };
    // The two flags work apart: tagsOnly drops attributes and inner tags, headers turns th into
    // td. Without tagsOnly the attributes and the upper-case TR stay as written.
    const Case cases[] = {
        {"<table class=\"x\"><tr><td><b>x</b> y</td></tr></table>", true, false, "<tr><td>x y</td></tr>"},
        {"<TR><TH scope=\"col\">A</TH></TR>", false, true, "<TR><td scope=\"col\">A</td></TR>"},
        {"<thead><tr><th>A</th></tr></thead>", true, true, "<tr><td>A</td></tr>"},
        {"<td><b>x</b></td>", false, false, "<td><b>x</b></td>"},
        {"a > b <i>c</i>", true, false, "a > b c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlTableGrid::reduce(QString::fromUtf8(c.code), c.tagsOnly, c.headers), QString::fromUtf8(c.reduced)) << c.code;
}

TEST(HtmlTableGrid, ReadsDataCellsRowByRow)
{
    TableModel grid;
    htmlTableGrid::read(grid, htmlTableGrid::reduce(kHeaderTable, true, true), false);
    ASSERT_EQ(grid.rows(), 2);
    ASSERT_EQ(grid.columns(), 2);
    EXPECT_EQ(rowOf(grid, 0), QStringList({"A", "B"}));
    EXPECT_EQ(rowOf(grid, 1), QStringList({"1", "2"}));

    // Header cells are not read: the first row stays empty.
    htmlTableGrid::read(grid, kHeaderTable, false);
    EXPECT_EQ(rowOf(grid, 0), QStringList({"", ""}));
    EXPECT_EQ(rowOf(grid, 1), QStringList({"1", "2"}));

    // With a header the cells start at row 1 and column 1; inner code stays; a selection that
    // ends in "</td>" keeps its last cell; "</table>" ends the reading.
    htmlTableGrid::read(grid, "<tr><td><b>x</b></td><td class=\"c\">y\r\nz</td></tr><tr><td>last</td></table><td>no</td>", true);
    EXPECT_EQ(grid.text(1, 1), "<b>x</b>");
    EXPECT_EQ(grid.text(2, 1), "y\r\nz");
    EXPECT_EQ(grid.text(1, 2), "last");
    EXPECT_EQ(grid.text(0, 0), "");
    // Two cells after the header column make 3 columns, two rows under the header row make 3 rows.
    EXPECT_EQ(grid.columns(), 3);
    EXPECT_EQ(grid.rows(), 3);
}
