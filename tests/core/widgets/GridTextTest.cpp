/*
 * Checks how a table becomes text, whole or by selection, and how a row is removed. The tests
 * build small tables with grid() and change headers, widths and the delimiter setting between
 * calls, because the text follows the state of the widget at the time of the call.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>

#include "TestSupport.h"
#include "core/widgets/DockPanels.h"
#include "core/widgets/GridText.h"
#include "core/widgets/TreeRoles.h"
#include "core/widgets/TreeText.h"
#include "core/TextTables.h"

namespace {

// The column count comes from the first row, so that row must be the longest; no rows give a table
// of 0 by 0. Without a parent the caller owns the result.
QTableWidget* grid(const QList<QStringList>& rows, QWidget* parent = nullptr)
{
    auto* g = new QTableWidget(int(rows.size()), int(rows.value(0).size()), parent);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    return g;
}

} // namespace

TEST(GridText, GridToTextSkipsHiddenColumnsAndEmptyRows)
{
    FakeSettings s;
    std::unique_ptr<QTableWidget> g(grid({{"a", "secret", "b"}, {"", "x", ""}, {"", "", ""}, {"c", "", "d"}}));
    g->setHorizontalHeaderLabels({QStringLiteral("Név"), QStringLiteral("Rejtett"), QStringLiteral("Érték")});
    // A width of 0 counts as hidden. Row 1 has text only in this column, so it is dropped like the
    // blank row 2.
    g->setColumnWidth(1, 0);
    EXPECT_EQ(gridToText(g.get()), QStringLiteral("Név|Érték\r\na|b\r\nc|d\r\n"));
    g->horizontalHeader()->hide();
    s.values[Setting::ProgramTextDelimiterChar] = QStringLiteral(";,"); // only the first character counts
    g->setColumnHidden(2, true);
    g->setColumnWidth(1, 40);
    // With the second column visible again, row 1 returns as ";x". The last column is now hidden
    // by its flag, so row 3 ends after the delimiter.
    EXPECT_EQ(gridToText(g.get()), QStringLiteral("a;secret\r\n;x\r\nc;\r\n"));
}

TEST(GridText, SelectionTextAndRowDeletion)
{
    FakeSettings s;
    std::unique_ptr<QTableWidget> g(grid({{"a", "b"}, {"", "c"}, {"d", "e"}, {"f", "g"}}));
    g->setHorizontalHeaderLabels({QStringLiteral("H1"), QStringLiteral("H2")});
    // Only the second column of rows 1 and 2 is selected, yet the text takes the rows whole: d
    // comes along with e.
    g->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 1), true);
    // The delimiter goes before a cell only once the row has text.
    EXPECT_EQ(gridSelectionText(g.get()), QStringLiteral("H1|H2\r\nc\r\nd|e"));
    g->horizontalHeader()->hide();
    EXPECT_EQ(gridSelectionText(g.get()), QStringLiteral("c\r\nd|e"));

    deleteGridRow(g.get(), 1);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("d"));
    // A row number beyond the end leaves the table as it is.
    deleteGridRow(g.get(), 7);
    EXPECT_EQ(g->rowCount(), 3);
}
