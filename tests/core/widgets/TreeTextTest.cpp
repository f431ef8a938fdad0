/*
 * Checks two operations on tree models: writing an overview tree as indented text, and finding the
 * next node that holds a search word. The text cases share a small hand-built model whose items
 * carry their state and prefix in data roles, so the expected strings can be read off the tree.
 * That model is asked directly with a given kind, then through a view that names its kind in a
 * property. The search case moves the view's current node, so a search starts where the one before
 * it ended.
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

// The state picks the mark that kind 1 writes before a childless node: 1 gives [!], 2 gives [X], 0
// gives none. The caller must append the item to a parent or a model, which then owns it.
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
    QStandardItem* body = node(QStringLiteral("body"), 2, QStringLiteral("4: ")); // has children: no mark
    body->appendRow(node(QStringLiteral("p"), 1, QStringLiteral("5: ")));
    html->appendRow(head);
    html->appendRow(body);
    m.appendRow(html);
}

} // namespace

TEST(TreeText, OverviewTextByKind)
{
    QStandardItemModel m;
    fillOverview(m);
    struct Case
    {
        const char* kind;
        bool prefix;
        const char* text;
    };
    const Case cases[] = {
        {"1", false, "html\r\n\thead\r\n\t\t[X] title\r\n\tbody\r\n\t\t[!] p"},
        {"2", true, "html\r\n\thead\r\n\t\ttitle\r\n\tbody\r\n\t\tp"},
        {"3", true, "1: html\r\n\t2: head\r\n\t\t3: title\r\n\t4: body\r\n\t\t5: p"},
        {"3", false, "html\r\n\thead\r\n\t\ttitle\r\n\tbody\r\n\t\tp"},
    };
    // Kind 2 is asked for prefixes and still gives none, while kind 3 writes them or not as the
    // flag says.
    for (const Case& c : cases) {
        QString text;
        EXPECT_TRUE(overviewNodeText(&m, QString::fromUtf8(c.kind), QStringLiteral("\t"), true, c.prefix, {}, text));
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.kind;
    }
    // Starts with old text to show that a failed call empties the output. It fails because the
    // whole tree is not asked for and the index given is invalid.
    QString text = QStringLiteral("old");
    EXPECT_FALSE(overviewNodeText(&m, QStringLiteral("1"), QStringLiteral("\t"), false, false, {}, text));
    EXPECT_TRUE(text.isEmpty());
    // Read from the inside out: html, its first child head, then head's first child title. Asked
    // for alone, the node comes without its [X], although its state is 2 and the kind is 1.
    const QModelIndex title = m.index(0, 0, m.index(0, 0, m.index(0, 0)));
    EXPECT_TRUE(overviewNodeText(&m, QStringLiteral("1"), QStringLiteral("\t"), false, false, title, text));
    EXPECT_EQ(text, QStringLiteral("title"));
    EXPECT_FALSE(overviewNodeText(static_cast<QTreeView*>(nullptr), QString(), 1, 0, text));

    // On a view the kind is the view's; the indent unit is given, two blanks when empty.
    QTreeView view;
    view.setModel(&m);
    view.setProperty("kind", QStringLiteral("2"));
    EXPECT_TRUE(overviewNodeText(&view, QStringLiteral("--"), 1, 0, text));
    EXPECT_TRUE(text.startsWith(QStringLiteral("html\r\n--head\r\n----title")));
    EXPECT_TRUE(overviewNodeText(&view, QString(), 1, 0, text));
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
    EXPECT_TRUE(findInTree(&tree, QStringLiteral("abc")));
    // The first node holds the word too, but it serves as the starting point, so the match is the
    // child of the second node, whose parent has to be opened to show it.
    EXPECT_EQ(tree.currentIndex().data().toString(), QStringLiteral("deep Abc"));
    EXPECT_TRUE(tree.isExpanded(m.index(1, 0)));
    EXPECT_TRUE(tree.selectionModel()->isSelected(tree.currentIndex()));
    EXPECT_TRUE(findInTree(&tree, QStringLiteral("abc"))); // wraps to the first node
    EXPECT_EQ(tree.currentIndex().data().toString(), QStringLiteral("ABC first"));
    EXPECT_FALSE(findInTree(&tree, QStringLiteral("zzz")));
    EXPECT_FALSE(findInTree(&tree, QString()));
}
