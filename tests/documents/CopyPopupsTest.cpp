// The copy popups of grids and lists over a window host that holds the documents: what they copy
// opens as a new document.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTableWidget>

#include "DocumentsHostTestSupport.h"
#include "core/widgets/RowCopy.h"
#include "documents/DocumentMenuItems.h"
#include "documents/DocumentsFeature.h"
#include "editor/contextmenu/ContextMenuHost.h"

TEST(CopyPopups, CopyAllLeavesOutHiddenColumnsAndLeadingSeparators)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    DocumentsFeature documents(host, host.documents()); // the documents own the copy popups
    ContextMenuHost menus(&host.window, host.registry, host.activeDocument());
    DocumentMenuItems* items = documents.contributeMenus(menus);
    FakeMessages messages; // after the host: what its start said is no test's concern
    QTableWidget grid(2, 3);
    grid.setHorizontalHeaderLabels({"Name", "Id", "Size"});
    grid.setItem(0, 0, new QTableWidgetItem(QString()));
    grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("secret")));
    grid.setItem(0, 2, new QTableWidgetItem(QStringLiteral("10")));
    grid.setItem(1, 0, new QTableWidgetItem(QStringLiteral("b")));
    grid.setItem(1, 2, new QTableWidgetItem(QStringLiteral("20")));
    grid.setColumnWidth(1, 0);
    grid.setColumnHidden(1, true);
    host.editorAt(-1)->setText(QStringLiteral("kept"));
    const int tabs = host.tabWidget()->count();
    items->copyPopups()->copy(&grid, RowCopyScope::All);
    ASSERT_EQ(host.tabWidget()->count(), tabs + 1);
    EXPECT_EQ(host.editorAt(-1)->text(), QStringLiteral("Name|Size\n10\nb|20"));
    // The current row of a list with nothing selected opens nothing.
    QListWidget list;
    list.addItems({"a", "b"});
    items->copyPopups()->copy(&list, RowCopyScope::CurrentRow);
    EXPECT_EQ(host.tabWidget()->count(), tabs + 1);
}
