// The copy popup of grids and lists.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>

#include "core/widgets/RowCopy.h"

TEST(RowCopy, HiddenColumnsAndLeadingEmptyCellsLeaveNoSeparators)
{
    const QList<QStringList> rows = {{"Name", "Id", "Size"}, {"", "", "x"}, {"a", "7", ""}, {"", "", ""}, {"b", "", "3"}};
    // A width of 0 marks a hidden column, here "Id".
    const QList<int> widths = {40, 0, 40};
    // With hidden columns skipped, the row a, 7, empty becomes "a|": the 7 goes, but the separator
    // before the empty last cell stays. Leading empty cells give no separator, so the second row
    // is just "x", and an all-empty row leaves an empty line.
    EXPECT_EQ(rowsText(rows, widths, true, "|"), QStringLiteral("Name|Size\nx\na|\n\nb|3"));
    EXPECT_EQ(rowsText(rows, widths, false, "|"), QStringLiteral("Name|Id|Size\nx\na|7|\n\nb||3"));
    EXPECT_TRUE(rowsText({{"", ""}}, {10, 10}, true, "|").isEmpty());
}

TEST(RowCopy, ViewsCopyAllOrTheCurrentRow)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"A", "B", "C"});
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(r).arg(c)));
    QTableView grid;
    grid.setModel(&model);
    grid.setColumnHidden(1, true);
    // Only the row of the current cell matters; its column does not limit what is copied.
    grid.setCurrentIndex(model.index(1, 2));
    EXPECT_EQ(viewRowsText(&grid, RowCopyScope::All, ";"), QStringLiteral("A;C\n00;02\n10;12"));
    EXPECT_EQ(viewRowsText(&grid, RowCopyScope::CurrentRow, ";"), QStringLiteral("10;12"));
    // The choice is kept for the one view it is set on.
    CopyPopupFilter::setSkipHiddenColumns(&grid, false);
    EXPECT_EQ(viewRowsText(&grid, RowCopyScope::CurrentRow, ";"), QStringLiteral("10;11;12"));

    QListWidget list;
    list.addItems({"one", "two"});
    EXPECT_TRUE(viewRowsText(&list, RowCopyScope::CurrentRow, "|").isEmpty()); // nothing selected
    list.setCurrentRow(1);
    EXPECT_EQ(viewRowsText(&list, RowCopyScope::CurrentRow, "|"), QStringLiteral("two"));
    EXPECT_EQ(viewRowsText(&list, RowCopyScope::All, "|"), QStringLiteral("one\ntwo"));

    // Declared before the filter, so it outlives the connection that writes to it.
    QString opened;
    CopyPopupFilter filter;
    QObject::connect(&filter, &CopyPopupFilter::copied, [&](const QString& t) { opened = t; });
    // Clearing the selection leaves row 1 current in Qt, yet nothing is copied: the selection
    // decides.
    list.clearSelection();
    filter.copy(&list, RowCopyScope::CurrentRow);
    EXPECT_TRUE(opened.isEmpty());
    filter.copy(&list, RowCopyScope::All);
    EXPECT_EQ(opened, QStringLiteral("one\ntwo"));
}
