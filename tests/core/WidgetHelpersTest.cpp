/*
 * Checks the helpers that turn grids and trees into text, search trees and dock panels, pick tabs,
 * copy actions to buttons and describe addresses. Real Qt widgets are filled in memory, handed to
 * a helper, and the returned text, current item or selection is compared with exact values.
 * Settings and messages go through FakeSettings and FakeMessages objects, which a test creates
 * before the calls that depend on them. The order of calls matters within a test: each search
 * starts where the one before it stopped, and the panel remembered for a repeated search is shared
 * state that has to be cleared at the end.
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
#include <Qsci/qsciscintilla.h>

#include "TestSupport.h"
#include "core/widgets/DockPanels.h"
#include "core/widgets/GridText.h"
#include "core/widgets/TreeRoles.h"
#include "core/widgets/TreeText.h"
#include "core/TextTables.h"

namespace {

// The first row sets the column count, so no later row may be longer; an empty list gives a 0 by 0
// table because value(0) falls back to an empty list. Empty strings still get an item, so a cell
// with no text is not a null item. Without a parent the caller owns the table.
QTableWidget* grid(const QList<QStringList>& rows, QWidget* parent = nullptr)
{
    auto* g = new QTableWidget(int(rows.size()), int(rows.value(0).size()), parent);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    return g;
}

// The item belongs to nobody until it is appended to a parent or model, which then deletes it.
QStandardItem* node(const QString& text, int state = 0, const QString& prefix = QString())
{
    auto* i = new QStandardItem(text);
    i->setData(state, TreeRoles::OverviewState);
    i->setData(prefix, TreeRoles::OverviewPrefix);
    return i;
}

// <html>, <head> (<title> in error), <body> (<p> with a warning).
void fillOverview(QStandardItemModel& m)
{
    QStandardItem* html = node(QStringLiteral("html"), 0, QStringLiteral("1: "));
    QStandardItem* head = node(QStringLiteral("head"), 0, QStringLiteral("2: "));
    // State 2 comes out as "[X]" and state 1 as "[!]" in the text of kind "1".
    head->appendRow(node(QStringLiteral("title"), 2, QStringLiteral("3: ")));
    QStandardItem* body = node(QStringLiteral("body"), 2, QStringLiteral("4: "));   // has children: no mark
    body->appendRow(node(QStringLiteral("p"), 1, QStringLiteral("5: ")));
    html->appendRow(head);
    html->appendRow(body);
    // The whole branch is built first and handed over last; from here the model owns html and
    // everything below it.
    m.appendRow(html);
}

} // namespace

TEST(GridText, GridToTextSkipsHiddenColumnsAndEmptyRows)
{
    FakeSettings s;
    std::unique_ptr<QTableWidget> g(grid({{"a", "secret", "b"}, {"", "x", ""}, {"", "", ""}, {"c", "", "d"}}));
    g->setHorizontalHeaderLabels({QStringLiteral("Név"), QStringLiteral("Rejtett"), QStringLiteral("Érték")});
    // A column of width 0 is left out although it is not marked hidden. Row 1 has its only text,
    // "x", in that column, so it is dropped just like the wholly empty row 2.
    g->setColumnWidth(1, 0);
    EXPECT_EQ(GridToText(g.get()), QStringLiteral("Név|Érték\r\na|b\r\nc|d\r\n"));
    g->horizontalHeader()->hide();
    s.values[Setting::ProgramTextDelimiterChar] = QStringLiteral(";,");   // only the first character counts
    // The two columns swap roles: 2 is now hidden and 1 has a width again, so "secret" and "x"
    // appear. The last row shows that the delimiter is written before an empty cell too: "c" and
    // "" give "c;". With the header hidden there is no title line.
    g->setColumnHidden(2, true);
    g->setColumnWidth(1, 40);
    EXPECT_EQ(GridToText(g.get()), QStringLiteral("a;secret\r\n;x\r\nc;\r\n"));
}

TEST(GridText, SelectionTextAndRowDeletion)
{
    FakeSettings s;
    std::unique_ptr<QTableWidget> g(grid({{"a", "b"}, {"", "c"}, {"d", "e"}, {"f", "g"}}));
    g->setHorizontalHeaderLabels({QStringLiteral("H1"), QStringLiteral("H2")});
    // Only column 1 of rows 1 and 2 is selected, yet "d" from column 0 is in the result: the
    // selection picks rows, and their unselected cells are written as well. Unlike GridToText, no
    // line break follows the last row.
    g->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 1), true);
    // The delimiter goes before a cell only once the row has text.
    EXPECT_EQ(GridSelectionText(g.get()), QStringLiteral("H1|H2\r\nc\r\nd|e"));
    g->horizontalHeader()->hide();
    EXPECT_EQ(GridSelectionText(g.get()), QStringLiteral("c\r\nd|e"));

    DeleteGridRow(g.get(), 1);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("d"));
    // Row 7 does not exist in a table of three rows, so the call changes nothing.
    DeleteGridRow(g.get(), 7);
    EXPECT_EQ(g->rowCount(), 3);
}

TEST(TreeText, OverviewTextByKind)
{
    QStandardItemModel m;
    fillOverview(m);
    struct Case { const char* kind; bool prefix; const char* text; };
    // Kind "2" leaves the prefixes out even when they are asked for; kind "3" writes them only
    // with the flag set. Neither shows the state marks of kind "1".
    const Case cases[] = {
        {"1", false, "html\r\n\thead\r\n\t\t[X] title\r\n\tbody\r\n\t\t[!] p"},
        {"2", true, "html\r\n\thead\r\n\t\ttitle\r\n\tbody\r\n\t\tp"},
        {"3", true, "1: html\r\n\t2: head\r\n\t\t3: title\r\n\t4: body\r\n\t\t5: p"},
        {"3", false, "html\r\n\thead\r\n\t\ttitle\r\n\tbody\r\n\t\tp"},
    };
    for (const Case& c : cases) {
        QString text;
        EXPECT_TRUE(OverviewNodeText(&m, QString::fromUtf8(c.kind), QStringLiteral("\t"), true, c.prefix, {}, text));
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.kind;
    }
    // Old text in the output shows that a failed call clears it. The call fails because it asks
    // for a single node and gives an invalid index.
    QString text = QStringLiteral("old");
    EXPECT_FALSE(OverviewNodeText(&m, QStringLiteral("1"), QStringLiteral("\t"), false, false, {}, text));
    EXPECT_TRUE(text.isEmpty());
    // Read from the inside out: html, then its first child head, then head's first child title.
    const QModelIndex title = m.index(0, 0, m.index(0, 0, m.index(0, 0)));
    EXPECT_TRUE(OverviewNodeText(&m, QStringLiteral("1"), QStringLiteral("\t"), false, false, title, text));
    // A single node comes without indent and without a mark, although title has state 2 and the
    // kind is "1".
    EXPECT_EQ(text, QStringLiteral("title"));
    // The cast picks the overload for views; a bare nullptr would not say which pointer type is
    // meant.
    EXPECT_FALSE(OverviewNodeText(static_cast<QTreeView*>(nullptr), QString(), 1, 0, text));

    // On a view the kind is the view's; the indent unit is given, two blanks when empty.
    QTreeView view;
    // The view does not own the model. The model is declared first, so it is destroyed after the
    // view.
    view.setModel(&m);
    view.setProperty("kind", QStringLiteral("2"));
    EXPECT_TRUE(OverviewNodeText(&view, QStringLiteral("--"), 1, 0, text));
    // The unit is repeated once per level, so title at depth two gets "----". It has no "[X]"
    // because the view's kind is "2".
    EXPECT_TRUE(text.startsWith(QStringLiteral("html\r\n--head\r\n----title")));
    EXPECT_TRUE(OverviewNodeText(&view, QString(), 1, 0, text));
    EXPECT_TRUE(text.startsWith(QStringLiteral("html\r\n  head")));
}

TEST(TreeText, FindInVirtualTreeIgnoresCaseAndWraps)
{
    QStandardItemModel m;
    QStandardItem* top = new QStandardItem(QStringLiteral("ABC first"));
    top->appendRow(new QStandardItem(QStringLiteral("child")));
    m.appendRow(top);
    QStandardItem* second = new QStandardItem(QStringLiteral("other"));
    second->appendRow(new QStandardItem(QStringLiteral("deep Abc")));
    m.appendRow(second);
    QTreeView tree;
    tree.setModel(&m);

    // No focus: the first node is focused, the search starts after it.
    EXPECT_TRUE(FindInVirtualTree(&tree, QStringLiteral("abc")));
    // "ABC first" matches as well but is passed over as the starting point. The hit lies inside
    // the second branch, which the search opens so that the node can be seen.
    EXPECT_EQ(tree.currentIndex().data().toString(), QStringLiteral("deep Abc"));
    EXPECT_TRUE(tree.isExpanded(m.index(1, 0)));
    EXPECT_TRUE(tree.selectionModel()->isSelected(tree.currentIndex()));
    EXPECT_TRUE(FindInVirtualTree(&tree, QStringLiteral("abc")));   // wraps to the first node
    EXPECT_EQ(tree.currentIndex().data().toString(), QStringLiteral("ABC first"));
    // A text found nowhere ends the search with false even though it wraps, and an empty text
    // counts as not found.
    EXPECT_FALSE(FindInVirtualTree(&tree, QStringLiteral("zzz")));
    EXPECT_FALSE(FindInVirtualTree(&tree, QString()));
}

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
    // The lookup minds upper and lower case, unlike the searches below: the same name in capitals
    // finds nothing.
    EXPECT_EQ(MainComponentByName(QStringLiteral("lstclip")), list);
    EXPECT_EQ(MainComponentByName(QStringLiteral("LSTCLIP")), nullptr);

    // Row 0 matches "alm" itself, so landing on row 2 shows that the search starts after the
    // current row.
    list->setCurrentRow(0);
    FindInDockPanel(dock, QStringLiteral("alm"), 1);
    EXPECT_EQ(list->currentRow(), 2);
    // Has to come before the call with a null dock, which falls back to the panel remembered here.
    SetLastFindPanel(dock);
    FindInDockPanel(nullptr, QStringLiteral("alm"), 1);   // F3: the last panel, wrapped
    EXPECT_EQ(list->currentRow(), 0);
    FindInDockPanel(dock, QStringLiteral("alm"), 0);      // backwards wraps to the end
    EXPECT_EQ(list->currentRow(), 2);
    // Wrapping round in either direction is silent; a message appears only when the panel has no
    // hit at all.
    EXPECT_TRUE(msg.shown.isEmpty());
    FindInDockPanel(dock, QStringLiteral("szilva"), 1);
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown.first().text, nrv::texts().message(81) + QStringLiteral("\nVágólap > \"szilva\""));
    EXPECT_EQ(msg.shown.first().kind, QStringLiteral("info"));

    // A memo: selects the next hit after the selection.
    auto* memoDock = new QDockWidget(QStringLiteral("Jegyzet"), &main);
    auto* memo = new QPlainTextEdit(QStringLiteral("one Two three two"));
    memoDock->setWidget(memo);
    FindInDockPanel(memoDock, QStringLiteral("TWO"), 1);
    // "one Two three two" has its hits at 4 and 14. The selection left by one call is the start of
    // the next, so the three calls give 4, 14 and, after wrapping, 4 again.
    EXPECT_EQ(memo->textCursor().selectionStart(), 4);
    FindInDockPanel(memoDock, QStringLiteral("two"), 1);
    EXPECT_EQ(memo->textCursor().selectionStart(), 14);
    FindInDockPanel(memoDock, QStringLiteral("two"), 1);
    EXPECT_EQ(memo->textCursor().selectionStart(), 4);

    // An editor: positions past accented letters (several bytes each in the editor) stay right.
    auto* editorDock = new QDockWidget(QStringLiteral("Jegyzetek"), &main);
    auto* editor = new QsciScintilla;
    // In UTF-8 mode the editor counts positions in bytes. "árvíz " is 6 characters but 8 bytes, as
    // á and í take two each, so the first hit starts at byte 8 and not at 6.
    editor->setUtf8(true);
    editor->setText(QStringLiteral("árvíz Tűrő\nés még tűrő"));
    editorDock->setWidget(editor);
    FindInDockPanel(editorDock, QStringLiteral("TŰRŐ"), 1);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("Tűrő"));
    FindInDockPanel(editorDock, QStringLiteral("tűrő"), 1);
    int line = -1, index = -1;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("tűrő"));
    FindInDockPanel(editorDock, QStringLiteral("tűrő"), 0);   // backwards: the first one again
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0);
    // The remembered panel lasts beyond this test, while the dock is deleted with its main window,
    // so the pointer is cleared first.
    SetLastFindPanel(nullptr);
}

TEST(DockPanels, TabByHintButtonFromActionAndUrlDetails)
{
    FakeMessages msg;
    QTabWidget pages;
    auto* p0 = new QWidget;
    auto* p1 = new QWidget;
    auto* tree = new QTreeView(p1);
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("html")));
    tree->setModel(&model);
    pages.addTab(p0, QStringLiteral("a"));
    pages.setTabToolTip(0, QStringLiteral("/w/a.html"));
    pages.addTab(p1, QStringLiteral("b"));
    pages.setTabToolTip(1, QStringLiteral("/w/b.html"));
    QList<qint64> goTo;
    const TreeGoTo record = [&](const QString&, qint64 pos, QTabWidget*) { goTo << pos; };
    // The hint is compared with the tab's tool tip, not its label. The page found holds a tree, so
    // the callback is run with the position 120.
    EXPECT_EQ(SelectTabByHint(QStringLiteral("/w/b.html"), &pages, 120, record), 1);
    EXPECT_EQ(goTo, QList<qint64>{120});
    // With no match the result is the index of the page still in front, here 1 from the call
    // before, and not -1.
    EXPECT_EQ(SelectTabByHint(QStringLiteral("/w/none.html"), &pages, 5, record), 1);   // stays; no go-to
    EXPECT_EQ(SelectTabByHint(QStringLiteral("/w/a.html"), &pages, 7, record), 0);      // no tree on that page
    EXPECT_EQ(goTo.size(), 1);

    QPushButton button;
    QAction action(QStringLiteral("&Mentés"));
    action.setToolTip(QStringLiteral("Mentés|A dokumentum mentése"));
    CopyActionToButton(&button, &action);
    // The access key mark stays in the button's text, and the tool tip is copied with both halves
    // around the "|".
    EXPECT_EQ(button.text(), QStringLiteral("&Mentés"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Mentés|A dokumentum mentése"));

    const UrlDetails selected = UrlDetailsOf(QStringLiteral("selected"), QString(), QStringLiteral("http://example.org/a&b"),
                                             QStringLiteral("&URL adatai..."));
    // The caption loses the "&" and the dots of the menu text, and also the "&" inside the
    // address, so "a&b" reads "ab". The address field keeps it.
    EXPECT_EQ(selected.caption, QStringLiteral("URL adatai (http://example.org/ab)"));
    EXPECT_EQ(selected.address, QStringLiteral("http://example.org/a&b"));
    EXPECT_TRUE(UrlDetailsOf(QStringLiteral("data"), QString(), QStringLiteral("x"), QString()).address.isEmpty());   // no address: nothing
    // A name in the second argument goes into the brackets, and an empty menu text still gives the
    // words "URL adatai".
    EXPECT_EQ(UrlDetailsOf(QStringLiteral("data"), QStringLiteral("a.html"), QString(), QString()).caption,
              QStringLiteral("URL adatai (a.html)"));
}

