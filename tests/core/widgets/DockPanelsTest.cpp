/*
 * Checks the helpers behind the dock panels: searching a panel's list or memo, choosing a tab by
 * its tool tip, copying an action to a button and working out the details of a URL. The search
 * keeps its place in the widget itself, as the current row or the selection, so each call in the
 * first test starts where the one before it stopped. The panel used last is remembered outside the
 * widgets and stands in when no dock is given.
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

TEST(DockPanels, FindInDockPanelWrapsOnceThenSaysSo)
{
    FakeMessages msg;
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMain"));
    auto* dock = new QDockWidget(QStringLiteral("Vágólap"), &main);
    dock->setProperty("HelpKeyword", QStringLiteral("lstclip"));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("lstclip"));
    list->addItems({QStringLiteral("Alma"), QStringLiteral("körte"), QStringLiteral("ALMÁS pite")});
    dock->setWidget(list);
    main.addDockWidget(Qt::LeftDockWidgetArea, dock);
    EXPECT_EQ(mainComponentByName(QStringLiteral("lstclip")), list);
    // Names are matched with their case, unlike the searched text below.
    EXPECT_EQ(mainComponentByName(QStringLiteral("LSTCLIP")), nullptr);

    list->setCurrentRow(0);
    // The search starts after the current row and ignores case: from row 0 it passes körte and
    // stops at "ALMÁS pite" in row 2.
    findInDockPanel(dock, QStringLiteral("alm"), 1);
    EXPECT_EQ(list->currentRow(), 2);
    setLastFindPanel(dock);
    findInDockPanel(nullptr, QStringLiteral("alm"), 1); // F3: the last panel, wrapped
    EXPECT_EQ(list->currentRow(), 0);
    // A direction of 0 goes backwards; from row 0 there is nothing before, so it goes on from the
    // last row.
    findInDockPanel(dock, QStringLiteral("alm"), 0); // backwards wraps to the end
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(msg.shown.isEmpty());
    // No row matches even after wrapping, so the user is told once, with the dock's title and the
    // text searched for.
    findInDockPanel(dock, QStringLiteral("szilva"), 1);
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown.first().text, nrv::texts().message(81) + QStringLiteral("\nVágólap > \"szilva\""));
    EXPECT_EQ(msg.shown.first().kind, QStringLiteral("info"));

    // A memo: selects the next hit after the selection.
    auto* memoDock = new QDockWidget(QStringLiteral("Jegyzet"), &main);
    auto* memo = new QPlainTextEdit(QStringLiteral("one Two three two"));
    memoDock->setWidget(memo);
    // In "one Two three two" the hits start at 4 and 14. The first two calls reach them in turn,
    // and the third finds nothing after 14 and wraps to 4.
    findInDockPanel(memoDock, QStringLiteral("TWO"), 1);
    EXPECT_EQ(memo->textCursor().selectionStart(), 4);
    findInDockPanel(memoDock, QStringLiteral("two"), 1);
    EXPECT_EQ(memo->textCursor().selectionStart(), 14);
    findInDockPanel(memoDock, QStringLiteral("two"), 1);
    EXPECT_EQ(memo->textCursor().selectionStart(), 4);

    // The remembered panel would otherwise outlast this test, while its dock is destroyed together
    // with main.
    setLastFindPanel(nullptr);
}

TEST(DockPanels, TabByHintButtonFromActionAndUrlDetails)
{
    FakeMessages msg;
    QTabWidget pages;
    auto* p0 = new QWidget;
    auto* p1 = new QWidget;
    // Only the second page has a tree, so a go-to can be recorded for that page alone.
    auto* tree = new QTreeView(p1);
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("html")));
    tree->setModel(&model);
    pages.addTab(p0, QStringLiteral("a"));
    pages.setTabToolTip(0, QStringLiteral("/w/a.html"));
    pages.addTab(p1, QStringLiteral("b"));
    pages.setTabToolTip(1, QStringLiteral("/w/b.html"));
    QList<qint64> goTo;
    // The callback stands in for the real jump and keeps just the position, so the size of the
    // list tells how often it was called.
    const TreeGoTo record = [&](const QString&, qint64 pos, QTabWidget*) { goTo << pos; };
    // The hint is compared with the tabs' tool tips, and the result is the index of the tab that
    // is current afterwards.
    EXPECT_EQ(selectTabByHint(QStringLiteral("/w/b.html"), &pages, 120, record), 1);
    EXPECT_EQ(goTo, QList<qint64>{120});
    // An unknown hint returns the current index, 1, and not an error value, so a caller cannot
    // tell from the result that nothing matched.
    EXPECT_EQ(selectTabByHint(QStringLiteral("/w/none.html"), &pages, 5, record), 1); // stays; no go-to
    EXPECT_EQ(selectTabByHint(QStringLiteral("/w/a.html"), &pages, 7, record), 0);    // no tree on that page
    EXPECT_EQ(goTo.size(), 1);

    QPushButton button;
    QAction action(QStringLiteral("&Mentés"));
    action.setToolTip(QStringLiteral("Mentés|A dokumentum mentése"));
    // Text and tool tip are copied whole, with the & of the shortcut and both halves of the hint
    // around the "|".
    copyActionToButton(&button, &action);
    EXPECT_EQ(button.text(), QStringLiteral("&Mentés"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Mentés|A dokumentum mentése"));

    const UrlDetails selected =
        urlDetailsOf(QStringLiteral("selected"), QString(), QStringLiteral("http://example.org/a&b"), QStringLiteral("&URL adatai..."));
    // The caption loses each & and the menu text's trailing dots, but the address keeps its &,
    // since it must still lead to the same place.
    EXPECT_EQ(selected.caption, QStringLiteral("URL adatai (http://example.org/ab)"));
    EXPECT_EQ(selected.address, QStringLiteral("http://example.org/a&b"));
    EXPECT_TRUE(urlDetailsOf(QStringLiteral("data"), QString(), QStringLiteral("x"), QString()).address.isEmpty()); // no address: nothing
    // For "data" the address comes from the second argument; the call above filled only the third
    // and got nothing. An empty menu text still gives the usual caption.
    EXPECT_EQ(urlDetailsOf(QStringLiteral("data"), QStringLiteral("a.html"), QString(), QString()).caption,
              QStringLiteral("URL adatai (a.html)"));
}
