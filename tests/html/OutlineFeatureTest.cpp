// The document overview over a window host that holds the documents: its panel, its commands
// and its tree.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "../documents/DocumentsHostTestSupport.h"
#include "MadeCommands.h"
#include "OutlineTestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/lang/LangActions.h"
#include "html/outline/OutlineFeature.h"
#include "html/outline/OutlineModel.h"
#include "editor/control/TextBuffer.h"
#include "html/outline/OutlinePage.h"
#include "html/outline/OutlinePanel.h"
#include "html/outline/OutlineTreeView.h"

namespace {
using outline_test::kPage;
using outline_test::nodeCaptioned;

// The texts of the leaves the tree shows under the filter (nodes without children of their own:
// a parent whose children are all hidden still shows, and is no leaf).
QStringList visibleLeaves(const QAbstractItemModel* model, const OutlineTree& tree, const QModelIndex& parent = QModelIndex())
{
    QStringList leaves;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        if (tree.node(child.data(OutlineModel::NodeRole).toInt()).children.isEmpty())
            leaves << child.data().toString();
        else
            leaves += visibleLeaves(model, tree, child);
    }
    return leaves;
}

struct OverviewHost
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    FakeMessages messages; // after the host: what its start said is no test's concern
    // The editing-mode menu is the one the documents' language commands offer.
    std::unique_ptr<OutlineFeature> feature = std::make_unique<OutlineFeature>(
        definitions, &host.window, host.registry, host.documents().tabs(), host.windowDocuments().langActions()->modeMenu());
    OutlineFeature* outline = feature.get();

    OverviewHost()
    {
        definitions.setText(LangDefinitions::defaultText());
        definitions.setModeCaption(QStringLiteral("HTML"));
        host.window.show();
    }

    QAction* action(ActionId name) { return host.registry.actionToPlace(name); }
    OutlinePage* parsedPage() { return outline_test::parsedPage(*outline); }
};
} // namespace

TEST(OutlineFeature, ThePanelShowsTheActiveDocumentsTreeAndItsNodesSelectTheirCode)
{
    OverviewHost o;
    ASSERT_NE(o.outline, nullptr);
    QAction* show = o.action(cmd::mi_overview);
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(ActionRegistry::isComingLater(show));
    EXPECT_EQ(o.action(cmd::mi_overview4)->property("category").toString(), QStringLiteral("Áttekintő"));
    DocEditor* e = o.host.editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->buffer().setText(kPage);

    show->trigger();
    EXPECT_TRUE(o.outline->panel()->isVisible());
    EXPECT_EQ(o.outline->panel()->objectName(), QStringLiteral("tool_overview"));
    EXPECT_EQ(o.outline->panel()->pages()->objectName(), QStringLiteral("pgoverview"));
    OutlinePage* page = o.parsedPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->view()->objectName().startsWith(QStringLiteral("tvtreeview")));
    EXPECT_TRUE(page->filterBox()->objectName().startsWith(QStringLiteral("edttreeview")));
    const OutlineTree* tree = page->tree();
    ASSERT_NE(tree, nullptr);
    const int p = nodeCaptioned(*tree, QStringLiteral("p"));
    const int add = nodeCaptioned(*tree, QStringLiteral("add(a, b)"));
    ASSERT_GE(p, 0);
    ASSERT_GE(add, 0);
    EXPECT_GE(nodeCaptioned(*tree, QStringLiteral("h1")), 0);
    EXPECT_FALSE(page->warningShown());

    // One double-click mode at a time; the select mode selects the node's code.
    QAction* select = o.action(cmd::mi_overview4);
    QAction* insert = o.action(cmd::mi_overview7);
    if (select->isChecked())
        insert->trigger();
    EXPECT_TRUE(insert->isChecked());
    EXPECT_FALSE(select->isChecked());
    select->trigger();
    EXPECT_TRUE(select->isChecked());
    EXPECT_FALSE(insert->isChecked());
    emit page->nodeActivated(p, false);
    EXPECT_EQ(e->selText(), QStringLiteral("<p>para</p>"));

    // The insert mode puts a call at the caret, the caret inside its brackets.
    insert->trigger();
    e->setSelStart(0);
    emit page->nodeActivated(add, true);
    EXPECT_TRUE(e->buffer().text().startsWith(QStringLiteral("add(,)<html>")));
    EXPECT_EQ(e->selStart(), 4);

    // The tree follows the caret once asked to.
    QAction* follow = o.action(cmd::mi_overview2);
    if (!follow->isChecked())
        follow->trigger();
    EXPECT_EQ(o.settings.values.value(Setting::OverviewAutoJump), QStringLiteral("1"));
    o.action(cmd::mioverview1)->trigger();
    page = o.parsedPage();
    tree = page->tree();
    e->setSelStart(e->buffer().text().indexOf(QStringLiteral("ara")));
    // The editor tells of the caret's move when it updates.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->view()->currentIndex().isValid(); }));
    const QModelIndex current = page->view()->currentIndex();
    EXPECT_EQ(current.data().toString(), QStringLiteral("p"));

    // The filter hides the leaves without its text; empty, it shows them all again.
    const QStringList all = visibleLeaves(page->view()->model(), *tree);
    EXPECT_EQ(all.size(), 5);
    page->filterBox()->setText(QStringLiteral("add"));
    const QStringList kept = visibleLeaves(page->view()->model(), *tree);
    // The function by its name, and the script block, whose caption shows its start.
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.last(), QStringLiteral("add(a, b)"));
    EXPECT_TRUE(kept.first().contains(QStringLiteral("function add")));
    page->filterBox()->clear();
    EXPECT_EQ(visibleLeaves(page->view()->model(), *tree), all);

    // Closing the panel by its button takes the command's tick away.
    o.outline->panel()->close();
    EXPECT_FALSE(show->isChecked());
}

// The panel's tool bar and its commands are made when the panel first shows: then it holds its
// buttons in order, with the state the commands were given while they were no QActions yet.
TEST(OutlineFeature, TheToolBarMadeOnFirstShowHoldsItsButtonsWithTheirEarlierState)
{
    OverviewHost o;
    ActionRegistry& actions = o.host.registry;
    EXPECT_EQ(madeCommand(actions, cmd::mi_overview5), nullptr);
    EXPECT_EQ(o.outline->panel()->findChild<QToolBar*>(), nullptr);
    actions.setChecked(cmd::mi_overview9, true);
    actions.setChecked(cmd::mi_overview3, true);
    actions.setEnabled(cmd::mi_overview6, false);

    o.action(cmd::mi_overview)->trigger();
    auto* bar = o.outline->panel()->findChild<QToolBar*>(QStringLiteral("tbOverview"));
    ASSERT_NE(bar, nullptr);
    QStringList names;
    for (const QAction* a : bar->actions())
        names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(names, QStringList({"mioverview1", "|", "mi_overview5", "mi_overview6", "|", "mi_overview2", "mi_overview9", ""}));
    EXPECT_TRUE(madeCommand(actions, cmd::mi_overview9)->isChecked());
    EXPECT_FALSE(madeCommand(actions, cmd::mi_overview6)->isEnabled());
    EXPECT_FALSE(madeCommand(actions, cmd::mi_overview5)->icon().isNull());
    // The last button opens the options, the commands there made with the bar.
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("btnoverviewoptions"));
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->menu(), nullptr);
    QStringList options;
    for (const QAction* a : more->menu()->actions())
        options << a->objectName();
    EXPECT_EQ(options, QStringList({"mi_overview4", "mi_overview7", "mi_overview3"}));
    EXPECT_TRUE(madeCommand(actions, cmd::mi_overview3)->isChecked());
    EXPECT_EQ(madeCommand(actions, cmd::mi_overview5)->property("category").toString(), QStringLiteral("Áttekintő"));
}

TEST(OutlineFeature, AModeWithoutADefinitionAsksForAnotherAndABrokenPageWarns)
{
    OverviewHost o;
    DocEditor* e = o.host.editorAt(-1);
    e->buffer().setText(QStringLiteral("</div><p>x</p>"));
    o.action(cmd::mi_overview)->trigger();
    OutlinePage* page = o.parsedPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->warningShown());
    EXPECT_EQ(page->tree()->size(), 1);

    o.definitions.setModeCaption(LangDefinitions::generalModeCaption());
    o.messages.shown.clear();
    QAction* grouped = o.action(cmd::mi_overview9);
    const bool before = grouped->isChecked();
    grouped->trigger();
    EXPECT_EQ(grouped->isChecked(), before); // nothing else happens
    ASSERT_FALSE(o.messages.shown.isEmpty());
    EXPECT_EQ(o.messages.shown.last().text,
              QStringLiteral("A művelet nem sikerült!\n"
                             "A következő tulajdonságnak mindenféleképp érvényes értéket kell adnod:\n"
                             "Szerkesztő üzemmódja"));
    EXPECT_EQ(o.messages.shown.last().level, int(MessageLevel::Warning));
    QMenu* modes = o.host.windowDocuments().langActions()->modeMenu();
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([modes] { return modes->isVisible(); }));
    modes->hide();
}
