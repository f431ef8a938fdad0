/*
 * Runs the helper functions for grids, trees, dock panels, tabs, links and comment removal on
 * small widgets and strings built in memory, and compares the results to the character. What the
 * helpers need from the running program, such as the main window or the selected text, comes
 * through the callbacks of helperHooks(). These are shared by the whole process, and the lambdas
 * set here capture locals of a test. A test that sets one must therefore put it back to null
 * before it ends, or a later call would reach destroyed objects.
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
#include "app/helpers/GridHelpers.h"
#include "app/helpers/HelperHooks.h"
#include "app/helpers/PanelHelpers.h"
#include "editor/TextHelpers.h"
#include "app/helpers/TreeHelpers.h"
#include "app/helpers/TreeRoles.h"
#include "core/TextTables.h"

namespace {

// The first row decides the number of columns, so no row may be longer; a shorter one leaves cells
// without an item. No rows give a grid of 0 by 0. The grid owns its items, and the caller owns the
// grid when no parent is given.
QTableWidget* grid(const QList<QStringList>& rows, QWidget* parent = nullptr)
{
    auto* g = new QTableWidget(int(rows.size()), int(rows.value(0).size()), parent);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    return g;
}

// The state decides the mark in the marked text form: 0 has none, 1 gives [!] and 2 gives [X]. The
// prefix is text such as "3: " that is put in front only on request. The node belongs to the
// caller until it is appended.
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
    head->appendRow(node(QStringLiteral("title"), 2, QStringLiteral("3: ")));
    QStandardItem* body = node(QStringLiteral("body"), 2, QStringLiteral("4: "));   // has children: no mark
    body->appendRow(node(QStringLiteral("p"), 1, QStringLiteral("5: ")));
    html->appendRow(head);
    html->appendRow(body);
    // Appending the top node hands the whole branch to the model, which deletes it.
    m.appendRow(html);
}

} // namespace

TEST(GridHelpers, GridToTextSkipsHiddenColumnsAndEmptyRows)
{
    FakeSettings s;
    std::unique_ptr<QTableWidget> g(grid({{"a", "secret", "b"}, {"", "x", ""}, {"", "", ""}, {"c", "", "d"}}));
    g->setHorizontalHeaderLabels({QStringLiteral("Név"), QStringLiteral("Rejtett"), QStringLiteral("Érték")});
    // A column of zero width counts as hidden. Without it the second row has no text left, though
    // its hidden cell holds x, and is dropped like the third.
    g->setColumnWidth(1, 0);
    EXPECT_EQ(GridToText(g.get()), QStringLiteral("Név|Érték\r\na|b\r\nc|d\r\n"));
    g->horizontalHeader()->hide();
    // The setting replaces the default bar as the delimiter. With the header hidden the heading
    // line goes as well, and the row with only x now counts because its column is visible again.
    s.values[397] = QStringLiteral(";,");   // only the first character counts
    g->setColumnHidden(2, true);
    g->setColumnWidth(1, 40);
    EXPECT_EQ(GridToText(g.get()), QStringLiteral("a;secret\r\n;x\r\nc;\r\n"));
}

TEST(GridHelpers, SelectionTextAndRowDeletion)
{
    FakeSettings s;
    std::unique_ptr<QTableWidget> g(grid({{"a", "b"}, {"", "c"}, {"d", "e"}, {"f", "g"}}));
    g->setHorizontalHeaderLabels({QStringLiteral("H1"), QStringLiteral("H2")});
    // Only cells of the second column are selected, yet the text takes the whole rows, so "d"
    // comes along with "e". Unlike the text of the whole grid, it has no line break at the end.
    g->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 1), true);
    // The delimiter goes before a cell only once the row has text.
    EXPECT_EQ(GridSelectionText(g.get()), QStringLiteral("H1|H2\r\nc\r\nd|e"));
    g->horizontalHeader()->hide();
    EXPECT_EQ(GridSelectionText(g.get()), QStringLiteral("c\r\nd|e"));

    DeleteGridRow(g.get(), 1);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("d"));
    // A row number past the end must change nothing.
    DeleteGridRow(g.get(), 7);
    EXPECT_EQ(g->rowCount(), 3);
}

TEST(TreeHelpers, OverviewTextByKind)
{
    QStandardItemModel m;
    fillOverview(m);
    struct Case { const char* kind; bool prefix; const char* text; };
    // Kind 1 marks the nodes by their state, kind 2 leaves out the prefix even when it is asked
    // for, and kind 3 adds it only when asked. The indent unit is repeated once for each level.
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
    QString text = QStringLiteral("old");
    // With neither the whole tree nor a node asked for there is no result, and the old content of
    // the text must be cleared too.
    EXPECT_FALSE(OverviewNodeText(&m, QStringLiteral("1"), QStringLiteral("\t"), false, false, {}, text));
    EXPECT_TRUE(text.isEmpty());
    // The path goes from html to head to title, the first row at each level. A single node comes
    // as bare text, without indent or mark, although its state is 2.
    const QModelIndex title = m.index(0, 0, m.index(0, 0, m.index(0, 0)));
    EXPECT_TRUE(OverviewNodeText(&m, QStringLiteral("1"), QStringLiteral("\t"), false, false, title, text));
    EXPECT_EQ(text, QStringLiteral("title"));
    EXPECT_FALSE(OverviewNodeText(static_cast<QTreeView*>(nullptr), 1, 0, text));

    // On a view the indent unit comes from the language definitions.
    QTreeView view;
    view.setModel(&m);
    // The view carries its kind in a dynamic property, so this call names none.
    view.setProperty("kind", QStringLiteral("2"));
    helperHooks().langDefValue = [](const QString& section, const QString& key) {
        return section == QLatin1String("global") && key == QLatin1String("Parse_Indent") ? QStringLiteral("--") : QString();
    };
    EXPECT_TRUE(OverviewNodeText(&view, 1, 0, text));
    EXPECT_TRUE(text.startsWith(QStringLiteral("html\r\n--head\r\n----title")));
    helperHooks().langDefValue = nullptr;
}

TEST(TreeHelpers, FindInVirtualTreeIgnoresCaseAndWraps)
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
    // The first node matches too but is passed over, because the search starts after it. The hit
    // lies in a collapsed branch, so its parent has to be opened for it to be seen.
    EXPECT_EQ(tree.currentIndex().data().toString(), QStringLiteral("deep Abc"));
    EXPECT_TRUE(tree.isExpanded(m.index(1, 0)));
    EXPECT_TRUE(tree.selectionModel()->isSelected(tree.currentIndex()));
    EXPECT_TRUE(FindInVirtualTree(&tree, QStringLiteral("abc")));   // wraps to the first node
    EXPECT_EQ(tree.currentIndex().data().toString(), QStringLiteral("ABC first"));
    EXPECT_FALSE(FindInVirtualTree(&tree, QStringLiteral("zzz")));
    // Empty text never counts as found.
    EXPECT_FALSE(FindInVirtualTree(&tree, QString()));
}

TEST(PanelHelpers, FindInDockPanelWrapsOnceThenSaysSo)
{
    FakeMessages msg;
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMain"));
    // The lookup by component name goes through this hook to the main window. Names are compared
    // with their case, so the capital form below finds nothing.
    helperHooks().mainWindow = [&] { return static_cast<QWidget*>(&main); };
    auto* dock = new QDockWidget(QStringLiteral("Vágólap"), &main);
    dock->setProperty("HelpKeyword", QStringLiteral("lstclip"));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("lstclip"));
    list->addItems({QStringLiteral("Alma"), QStringLiteral("körte"), QStringLiteral("ALMÁS pite")});
    dock->setWidget(list);
    main.addDockWidget(Qt::LeftDockWidgetArea, dock);
    EXPECT_EQ(MainComponentByName(QStringLiteral("lstclip")), list);
    EXPECT_EQ(MainComponentByName(QStringLiteral("LSTCLIP")), nullptr);

    // From row 0 the search forwards passes "körte" and stops at row 2, where the capitals don't
    // matter. The last argument is the direction: 1 goes forwards, 0 backwards.
    list->setCurrentRow(0);
    FindInDockPanel(dock, QStringLiteral("alm"), 1);
    EXPECT_EQ(list->currentRow(), 2);
    // A call without a dock uses the panel remembered here.
    SetLastFindPanel(dock);
    FindInDockPanel(nullptr, QStringLiteral("alm"), 1);   // F3: the last panel, wrapped
    EXPECT_EQ(list->currentRow(), 0);
    FindInDockPanel(dock, QStringLiteral("alm"), 0);      // backwards wraps to the end
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(msg.shown.isEmpty());
    FindInDockPanel(dock, QStringLiteral("szilva"), 1);
    // The wrapped searches above stayed silent; only text found nowhere gives a message, and
    // exactly one. It names the panel by its title and quotes the text.
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown.first().text, LangMes(81) + QStringLiteral("\nVágólap > \"szilva\""));
    EXPECT_EQ(msg.shown.first().kind, QStringLiteral("info"));

    // A memo: selects the next hit after the selection.
    auto* memoDock = new QDockWidget(QStringLiteral("Jegyzet"), &main);
    auto* memo = new QPlainTextEdit(QStringLiteral("one Two three two"));
    memoDock->setWidget(memo);
    FindInDockPanel(memoDock, QStringLiteral("TWO"), 1);
    // In "one Two three two" the hits start at 4 and 14. The third search finds nothing after 14
    // and wraps back to 4.
    EXPECT_EQ(memo->textCursor().selectionStart(), 4);
    FindInDockPanel(memoDock, QStringLiteral("two"), 1);
    EXPECT_EQ(memo->textCursor().selectionStart(), 14);
    FindInDockPanel(memoDock, QStringLiteral("two"), 1);
    EXPECT_EQ(memo->textCursor().selectionStart(), 4);

    // An editor: positions past accented letters (several bytes each in the editor) stay right.
    auto* editorDock = new QDockWidget(QStringLiteral("Jegyzetek"), &main);
    auto* editor = new QsciScintilla;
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
    helperHooks().mainWindow = nullptr;
    // The remembered panel is a dock of this test's window, which is destroyed at the end, so it
    // must be forgotten here.
    SetLastFindPanel(nullptr);
}

TEST(PanelHelpers, TabByHintButtonFromActionAndUrlDetails)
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
    helperHooks().htmlTreeGoTo = [&](const QString&, qint64 pos, QTabWidget*) { goTo << pos; };
    // The result is the index of the tab that is current afterwards. The go-to hook gets the
    // position only if the tab was found and its page holds a tree, so the two calls after this
    // one add nothing to the list.
    EXPECT_EQ(SelectTabByHint(QStringLiteral("/w/b.html"), &pages, 120), 1);
    EXPECT_EQ(goTo, QList<qint64>{120});
    EXPECT_EQ(SelectTabByHint(QStringLiteral("/w/none.html"), &pages, 5), 1);   // stays; no go-to
    EXPECT_EQ(SelectTabByHint(QStringLiteral("/w/a.html"), &pages, 7), 0);      // no tree on that page
    EXPECT_EQ(goTo.size(), 1);
    helperHooks().htmlTreeGoTo = nullptr;

    QPushButton button;
    QAction action(QStringLiteral("&Mentés"));
    action.setToolTip(QStringLiteral("Mentés|A dokumentum mentése"));
    CopyActionToButton(&button, &action);
    // The caption keeps its & and the tooltip is copied whole, with both parts around the bar.
    EXPECT_EQ(button.text(), QStringLiteral("&Mentés"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Mentés|A dokumentum mentése"));

    QString caption, shown;
    helperHooks().showUrlPopup = [&](const QString& c, const QString& address, int w, int h) {
        caption = c;
        shown = address;
        EXPECT_EQ(w, 500);
        EXPECT_EQ(h, 350);
    };
    // For "selected" the address comes from this hook and not from the second argument.
    helperHooks().selectedText = [] { return QStringLiteral("http://example.org/a&b"); };
    ShowUrlDetails(QStringLiteral("selected"), QString());
    // The & is dropped only from the caption; the address that is opened keeps it.
    EXPECT_EQ(caption, QStringLiteral("URL adatai (http://example.org/ab)"));
    EXPECT_EQ(shown, QStringLiteral("http://example.org/a&b"));
    // Clearing first is what makes the next check mean something: the string stays empty only if
    // the popup isn't called.
    shown.clear();
    ShowUrlDetails(QStringLiteral("data"), QString());   // no address: nothing
    EXPECT_TRUE(shown.isEmpty());
    helperHooks().showUrlPopup = nullptr;
    helperHooks().selectedText = nullptr;
}

TEST(TextHelpers, ResolveLinkPathKeepsTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    struct Case { const char* link; const char* base; const char* anchor; const char* path; };
    // Backslashes are turned into slashes, and ".." is resolved against the base folder. The
    // anchor keeps its # and is cut from the path. An absolute link ignores the base, a link of
    // one character or one without a base comes back as it is, and a name with ? gives an empty
    // path.
    const Case cases[] = {
        {"img/a.png", "/site/pages", "", "/site/pages/img/a.png"},
        {"../css/s.css", "/site/pages", "", "/site/css/s.css"},
        {"\\img\\a.png", "/site", "", "/site/img/a.png"},
        {"sub/page.html#part", "/site", "#part", "/site/sub/page.html"},
        {"page.html#top", "/site", "#top", "/site/page.html"},
        {"/abs/x.html", "/site", "", "/abs/x.html"},
        {"a", "/site", "", "a"},
        {"x?.html", "/site", "", ""},
        {"img/a.png", "", "", "img/a.png"},
    };
    for (const Case& c : cases) {
        QString anchor, path;
        ResolveLinkPath(QString::fromUtf8(c.link), QString::fromUtf8(c.base), anchor, path);
        EXPECT_EQ(anchor, QString::fromUtf8(c.anchor)) << c.link;
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.link;
    }
    // Resolving must not move the process to another folder, since other relative paths depend on
    // it.
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(TextHelpers, RemoveCommentsByKind)
{
    struct Case { int kind; const char* text; const char* result; };
    // Kind 1 removes HTML comments, 2 those of scripts and 3 those of style sheets. A comment over
    // two lines leaves two empty lines, so the line count stays. Every line gets a CRLF, even the
    // last one, so text that ends with a line break gains an empty line.
    const Case cases[] = {
        {1, "<p>a<!-- x -->b</p>\n<!-- whole\nline -->\n<i>c</i>", "<p>ab</p>\r\n\r\n\r\n<i>c</i>\r\n"},
        {2, "var a = 1; // note\n/* block */var b;\n", "var a = 1; \r\nvar b;\r\n\r\n"},
        {3, "p { color: red; /* red */ }\nh1{}", "p { color: red;  }\r\nh1{}\r\n"},
        {1, "<p>árvíztűrő <!-- ő --> tükörfúrógép</p>", "<p>árvíztűrő  tükörfúrógép</p>\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveComments(QString::fromUtf8(c.text), c.kind), QString::fromUtf8(c.result)) << c.text;
    // Empty text stays empty and doesn't get the closing CRLF.
    EXPECT_EQ(RemoveComments(QString(), 1), QString());
}
