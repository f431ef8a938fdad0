// The document overview in the main window: its panel, its commands and its tree.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "MadeCommands.h"
#include "TestSupport.h"
#include "app/Composition.h"
#include "app/EditCommandWiring.h"
#include "app/MainWindow.h"
#include "app/frame/PanelStatusBar.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangDefinitions.h"
#include "html/outline/OutlineFeature.h"
#include "html/outline/OutlineModel.h"
#include "html/outline/OutlinePage.h"
#include "html/outline/OutlinePanel.h"
#include "html/outline/OutlineTreeView.h"
#include "preview/PreviewFeature.h"
#include "TestFiles.h"

namespace {
const QString kPage = QStringLiteral("<html><body>\n<div id=\"top\"><p>para</p></div>\n"
                                     "<style>h1 { color: red }</style>\n"
                                     "<script>function add(a, b) { return a + b; }</script>\n</body></html>");

int nodeCaptioned(const OutlineTree& tree, const QString& caption)
{
    for (int i = 0; i < tree.size(); ++i)
        if (tree.node(i).caption == caption)
            return i;
    return -1;
}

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

struct OverviewWindow
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages messages; // after the window, which presents messages itself
    OutlineFeature* outline = nullptr;

    OverviewWindow()
    {
        Composition::makeWindowFeatures(w);
        outline = w.features().outline;
        w.features().langDefinitions->setText(LangDefinitions::defaultText());
        w.features().langDefinitions->setModeCaption(QStringLiteral("HTML"));
        w.show();
    }

    OutlinePage* parsedPage()
    {
        OutlinePage* page = outline->activePage();
        if (page) {
            EXPECT_TRUE(QTest::qWaitFor([page] { return !page->isParsing(); }, 10000));
        }
        return page;
    }
};
} // namespace

TEST(OutlineFeature, ThePanelShowsTheActiveDocumentsTreeAndItsNodesSelectTheirCode)
{
    OverviewWindow o;
    ASSERT_NE(o.outline, nullptr);
    QAction* show = o.w.actionRegistry().actionToPlace(cmd::mi_overview);
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(ActionRegistry::isComingLater(show));
    EXPECT_EQ(o.w.actionRegistry().actionToPlace(cmd::mi_overview4)->property("category").toString(), QStringLiteral("Áttekintő"));
    DocEditor* e = o.w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setText(kPage);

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
    QAction* select = o.w.actionRegistry().actionToPlace(cmd::mi_overview4);
    QAction* insert = o.w.actionRegistry().actionToPlace(cmd::mi_overview7);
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
    EXPECT_TRUE(e->text().startsWith(QStringLiteral("add(,)<html>")));
    EXPECT_EQ(e->selStart(), 4);

    // The tree follows the caret once asked to.
    QAction* follow = o.w.actionRegistry().actionToPlace(cmd::mi_overview2);
    if (!follow->isChecked())
        follow->trigger();
    EXPECT_EQ(o.settings.values.value(Setting::OverviewAutoJump), QStringLiteral("1"));
    o.w.actionRegistry().trigger(cmd::mioverview1);
    page = o.parsedPage();
    tree = page->tree();
    e->setSelStart(e->text().indexOf(QStringLiteral("ara")));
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
    OverviewWindow o;
    ActionRegistry& actions = o.w.actionRegistry();
    EXPECT_EQ(madeCommand(actions, cmd::mi_overview5), nullptr);
    EXPECT_EQ(o.outline->panel()->findChild<QToolBar*>(), nullptr);
    actions.setChecked(cmd::mi_overview9, true);
    actions.setChecked(cmd::mi_overview3, true);
    actions.setEnabled(cmd::mi_overview6, false);

    o.w.actionRegistry().trigger(cmd::mi_overview);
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

// With the file preview on, an activated node shows its range of the document in the preview
// (and selects nothing); while the preview shows, the node the tree moves to follows.
TEST(OutlineFeature, WithTheFilePreviewOnANodeShowsItsRangeInThePreview)
{
    OverviewWindow o;
    DocEditor* e = o.w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setText(kPage);
    o.w.actionRegistry().trigger(cmd::mi_overview);
    OutlinePage* page = o.parsedPage();
    ASSERT_NE(page, nullptr);
    const int p = nodeCaptioned(*page->tree(), QStringLiteral("p"));
    ASSERT_GE(p, 0);
    QAction* filePreview = o.w.actionRegistry().actionToPlace(cmd::mi_filepreview);
    if (!filePreview->isChecked())
        filePreview->trigger();
    PreviewFeature* preview = o.w.features().preview;
    ASSERT_NE(preview, nullptr);
    const auto copyText = [&] {
        const QStringList& files = o.w.temporaryFiles().entries();
        return files.isEmpty() ? QByteArray() : readFileBytes(files.last());
    };

    e->setSelStart(0);
    emit page->nodeActivated(p, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->rangePreviewJobs() == 0 && preview->filePreviewShown(); }, 10000));
    EXPECT_EQ(copyText(), QByteArray("<p>para</p>"));
    EXPECT_EQ(e->selLength(), 0);

    // The tree follows the caret into the function: the shown preview follows the tree.
    QAction* follow = o.w.actionRegistry().actionToPlace(cmd::mi_overview2);
    if (!follow->isChecked())
        follow->trigger();
    e->setSelStart(int(kPage.indexOf(QStringLiteral("return"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyText().contains("return a + b;") && preview->rangePreviewJobs() == 0; }, 10000));
    EXPECT_FALSE(copyText().contains("<p>"));
}

TEST(OutlineFeature, AModeWithoutADefinitionAsksForAnotherAndABrokenPageWarns)
{
    OverviewWindow o;
    DocEditor* e = o.w.editorAt(-1);
    e->setText(QStringLiteral("</div><p>x</p>"));
    o.w.actionRegistry().trigger(cmd::mi_overview);
    OutlinePage* page = o.parsedPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->warningShown());
    EXPECT_EQ(page->tree()->size(), 1);

    o.w.features().langDefinitions->setModeCaption(LangDefinitions::generalModeCaption());
    o.messages.shown.clear();
    QAction* grouped = o.w.actionRegistry().actionToPlace(cmd::mi_overview9);
    const bool before = grouped->isChecked();
    grouped->trigger();
    EXPECT_EQ(grouped->isChecked(), before); // nothing else happens
    ASSERT_FALSE(o.messages.shown.isEmpty());
    EXPECT_EQ(o.messages.shown.last().text,
              QStringLiteral("A művelet nem sikerült!\n"
                             "A következő tulajdonságnak mindenféleképp érvényes értéket kell adnod:\n"
                             "Szerkesztő üzemmódja"));
    EXPECT_EQ(o.messages.shown.last().level, int(MessageLevel::Warning));
    QMenu* modes = o.w.features().langActions->modeMenu();
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([modes] { return modes->isVisible(); }));
    modes->hide();
}

TEST(OutlineFeature, EscEmptiesTheFilterBoxAndLeavesTheTreeForIt)
{
    OverviewWindow o;
    std::unique_ptr<EditCommandWiring> editing(Composition::makeEditing(o.w, nullptr, nullptr));
    o.w.editorAt(-1)->setText(kPage);
    o.w.actionRegistry().trigger(cmd::mi_overview);
    OutlinePage* page = o.parsedPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o.w));
    page->filterBox()->setText(QStringLiteral("zzz"));
    page->view()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->view()->hasFocus(); }));
    // A highlighted status line would take the first Esc for itself.
    const auto esc = [&o] {
        o.w.panelStatusBar()->highlightBox()->hide();
        o.w.actionRegistry().trigger(cmd::miglobal3);
    };
    esc();
    EXPECT_TRUE(page->filterBox()->hasFocus());
    EXPECT_EQ(page->filterBox()->text(), QStringLiteral("zzz"));
    esc();
    EXPECT_TRUE(page->filterBox()->text().isEmpty());
}

TEST(OutlineFeature, APauseAfterTypingRefreshesTheOverviewAndTheContentsAsTheirFlagsSay)
{
    OverviewWindow o;
    DocEditor* e = o.w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setText(QStringLiteral("<div>\n\nFirst</div>\n"));
    o.settings.values[Setting::ProgramAutoRefreshDelay] = QStringLiteral("5"); // 50 ms after the last change
    o.settings.values[Setting::ProgramAutoRefreshWindow] = QStringLiteral("11111");
    o.w.actionRegistry().trigger(cmd::mi_overview);
    o.w.actionRegistry().trigger(cmd::mi_content);
    auto* contents = o.w.findChild<QListWidget*>(QStringLiteral("lbcontent"));
    ASSERT_NE(contents, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([contents] { return contents->count() > 0; }, 5000));
    const int listed = contents->count();
    OutlinePage* page = o.parsedPage();
    ASSERT_NE(page, nullptr);
    ASSERT_LT(nodeCaptioned(*page->tree(), QStringLiteral("p")), 0);

    // Without the automatic refresh the views keep what they show.
    QAction* automatic = o.w.actionRegistry().actionToPlace(cmd::mi_autorefresh);
    ASSERT_NE(automatic, nullptr);
    automatic->setChecked(false);
    e->setSelStart(e->textLength());
    e->replaceSelectedText(QStringLiteral("<p>x</p>\n\nSecond\n"));
    QTest::qWait(300);
    EXPECT_LT(nodeCaptioned(*o.parsedPage()->tree(), QStringLiteral("p")), 0);
    EXPECT_EQ(contents->count(), listed);

    // With it, both follow a while after the last change.
    automatic->setChecked(true);
    e->replaceSelectedText(QStringLiteral(" "));
    EXPECT_TRUE(QTest::qWaitFor(
        [&o] {
            OutlinePage* p = o.outline->activePage();
            return p && !p->isParsing() && p->tree() && nodeCaptioned(*p->tree(), QStringLiteral("p")) >= 0;
        },
        5000));
    EXPECT_TRUE(QTest::qWaitFor([contents, listed] { return contents->count() > listed; }, 5000));

    // The contents' flag off: only the overview follows.
    o.settings.values[Setting::ProgramAutoRefreshWindow] = QStringLiteral("11011");
    const int now = contents->count();
    e->replaceSelectedText(QStringLiteral("<p>y</p>\n\nThird\n"));
    const auto paragraphs = [&o] {
        OutlinePage* p = o.outline->activePage();
        int n = 0;
        if (p && !p->isParsing() && p->tree())
            for (int i = 0; i < p->tree()->size(); ++i)
                n += p->tree()->node(i).caption == QStringLiteral("p") ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(QTest::qWaitFor([&paragraphs] { return paragraphs() == 2; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(contents->count(), now);
}
