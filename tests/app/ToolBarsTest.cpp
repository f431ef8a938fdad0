/*
 * Exercises the main window's tool bar, full screen, page jump, word wrap and tool palette code
 * against real Qt widgets, with settings and messages replaced by in-memory fakes. The tool bar
 * and full screen tests build a shared sample window, put a manager over it, drive it through
 * calls or signals, and then compare widget visibility with the values written to the fake
 * settings. The last test takes the path the program takes: stored settings go in, the wiring
 * builds its parts and applies them, full screen is entered through its menu command, and closing
 * writes the visibility back.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

#include "TestSupport.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/FullScreenController.h"
#include "app/toolbars/PageJumpActions.h"
#include "app/toolbars/ToolBarManager.h"
#include "app/toolbars/ToolBarsPage.h"
#include "app/toolbars/ToolPalette.h"
#include "app/toolbars/WindowCommands.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/commands/WordWrap.h"

namespace {

// A main window with three customisable tool bars and three that are not.
struct Frame
{
    QMainWindow window;
    QToolBar* basic1;
    QToolBar* basic2;
    QToolBar* user;
    QDockWidget* dock;
    ToolPalette* palette;
    QAction* general;
    QAction* paletteItem;
    Frame()
    {
        // menuBar() creates the bar on its first call, as statusBar() does further down, so the
        // full screen test has both to hide and bring back.
        window.menuBar()->addMenu(QStringLiteral("&Fájl"));
        basic1 = add(QStringLiteral("tool_basic1"), Qt::TopToolBarArea);
        // The capitals matter: this bar is one of the three counted as customisable, so the
        // "tool_" prefix has to match in either case.
        basic2 = add(QStringLiteral("Tool_Basic2"), Qt::TopToolBarArea);
        user = add(QStringLiteral("tool_user"), Qt::LeftToolBarArea);
        // This bar and the next two each break one condition for being customisable: one cannot
        // float, one carries Tag 1, and one lacks the name prefix.
        add(QStringLiteral("tool_fixed"), Qt::TopToolBarArea)->setFloatable(false);
        add(QStringLiteral("tool_tagged"), Qt::TopToolBarArea)->setProperty("Tag", 1);
        add(QStringLiteral("menubar2"), Qt::TopToolBarArea);
        // A dock panel, not a tool bar: it stays out of the customisable list although its name
        // has the prefix, but saving the page still docks it again when it floats.
        dock = new QDockWidget(QStringLiteral("Bal"), &window);
        dock->setObjectName(QStringLiteral("tool_left"));
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        palette = new ToolPalette(&window);
        window.setCentralWidget(palette);
        general = new QAction(&window);
        general->setCheckable(true);
        general->setChecked(true);
        paletteItem = new QAction(&window);
        paletteItem->setCheckable(true);
        paletteItem->setChecked(true);
        window.statusBar()->showMessage(QStringLiteral("x"));
    }
    // The window is the bar's parent and deletes it, so the returned pointer is valid as long as
    // the Frame lives. The object name is what the bars are told apart by.
    QToolBar* add(const QString& name, Qt::ToolBarArea area)
    {
        auto* bar = new QToolBar(name, &window);
        bar->setObjectName(name);
        bar->addAction(QStringLiteral("a"));
        window.addToolBar(area, bar);
        return bar;
    }
};

} // namespace

TEST(ToolBars, CustomisableListAndLockToggle)
{
    // Declared before the window and the manager, so it is destroyed after them and still there
    // for whatever they write while going away.
    FakeSettings s;
    Frame f;
    ToolBarManager bars(&f.window);
    ASSERT_EQ(bars.customizableToolBars().size(), 3); // not: unfloatable, Tag 1, no "tool_" prefix

    // Mode 1 is a toggle, not a "lock" order: this call locks the bars and stores "1", and the
    // same call below unlocks them and stores "0".
    bars.customizeToolBars(1);
    for (QToolBar* b : bars.customizableToolBars())
        EXPECT_TRUE(ToolBarManager::isLocked(b)) << b->objectName().toStdString();
    EXPECT_EQ(s.values.value(Setting::ProgramFixToolbars), QStringLiteral("1"));

    bars.customizeToolBars(1);
    for (QToolBar* b : bars.customizableToolBars()) {
        EXPECT_TRUE(b->isFloatable());
        EXPECT_TRUE(b->isMovable());
    }
    EXPECT_EQ(s.values.value(Setting::ProgramFixToolbars), QStringLiteral("0"));

    // Starts at a value no mode here uses, so a signal that never comes cannot pass for a request.
    int pageAsked = -1;
    QObject::connect(&bars, &ToolBarManager::pageRequested, [&](int mode) { pageAsked = mode; });
    // Mode 3 changes no bar itself here; it is passed on through pageRequested with its number
    // intact.
    bars.customizeToolBars(3);
    EXPECT_EQ(pageAsked, 3);
}

TEST(ToolBars, SaveHidesUntickedAndResetBringsEverythingBack)
{
    FakeSettings s;
    Frame f;
    // isVisible() is true only when the parents are shown too, so without this the visibility
    // checks below would fail for bars that are not hidden.
    f.window.show();
    ToolBarManager bars(&f.window);
    int refills = 0;
    // Only requests for mode 2 add to the count, since the comparison gives 1 for them and 0 for
    // others.
    QObject::connect(&bars, &ToolBarManager::pageRequested, [&](int mode) { refills += mode == 2; });

    // addToolBar() on a bar the window already holds moves it instead of adding it twice. The
    // manager was built before the move, when the bar was still at the top.
    f.window.addToolBar(Qt::BottomToolBarArea, f.basic1); // the user moved it
    f.dock->setFloating(true);
    // The ticks follow the order of the customisable list: basic1 true, Tool_Basic2 false, user
    // true. The leading false means save, not reset.
    bars.saveToolBarPage(false, {true, false, true});
    EXPECT_TRUE(f.basic1->isVisible());
    EXPECT_FALSE(f.basic2->isVisible());
    EXPECT_FALSE(f.dock->isFloating()); // panels go home on save too
    EXPECT_EQ(bars.toolBarListItems().at(1), (QPair<QString, bool>(QStringLiteral("Tool_Basic2"), false)));
    EXPECT_EQ(refills, 0);

    // A reset needs no ticks, so the list is empty. It shows the hidden bar, moves basic1 from the
    // bottom back to the top, and asks once for the page to be filled again, which a plain save
    // does not do.
    bars.saveToolBarPage(true, {});
    EXPECT_TRUE(f.basic2->isVisible());
    EXPECT_EQ(f.window.toolBarArea(f.basic1), Qt::TopToolBarArea);
    EXPECT_EQ(f.window.toolBarArea(f.user), Qt::LeftToolBarArea);
    for (const auto& line : bars.toolBarListItems())
        EXPECT_TRUE(line.second);
    EXPECT_EQ(refills, 1);
}

TEST(ToolBars, DoubleClickTogglesAnEntrysTick)
{
    FakeSettings s;
    Frame f;
    ToolBarManager bars(&f.window);
    ToolBarsPage page(&bars);
    auto* list = page.findChild<QListWidget*>(QStringLiteral("lsttoolbars"));
    ASSERT_TRUE(list && list->count() > 0);
    QListWidgetItem* item = list->item(0);
    const Qt::CheckState before = item->checkState();
    // The signal is emitted by hand in place of a real double click. Two of them must cancel out,
    // so the second check compares with the state noted before the first.
    emit list->itemDoubleClicked(item);
    EXPECT_NE(item->checkState(), before);
    emit list->itemDoubleClicked(item);
    EXPECT_EQ(item->checkState(), before);
}

TEST(ToolBars, GeneralToolBarsGroupKeepsEachBarsOwnState)
{
    FakeSettings s;
    Frame f;
    f.window.show();
    ToolBarManager bars(&f.window);
    bars.setMenuActions(f.general, f.paletteItem);
    bars.setPaletteWidget(f.palette);
    // Hidden on its own before the group is switched off; this is the state that must survive the
    // group going off and on.
    f.basic2->hide();

    // Only the group's item is cleared. The palette's item is still ticked, so the two settings
    // must come out different: "0" for the bars and "1" for the palette.
    f.general->setChecked(false);
    bars.applyToolBarMenuChecks();
    EXPECT_FALSE(f.basic1->isVisible());
    EXPECT_EQ(s.values.value(Setting::CompPaletteVisibleBasic), QStringLiteral("0"));
    EXPECT_EQ(s.values.value(Setting::CompPaletteVisible), QStringLiteral("1"));

    f.general->setChecked(true);
    f.paletteItem->setChecked(false);
    bars.applyToolBarMenuChecks();
    EXPECT_TRUE(f.basic1->isVisible());
    EXPECT_FALSE(f.basic2->isVisible()); // was hidden on its own before
    EXPECT_FALSE(f.palette->isVisible());
    EXPECT_EQ(s.values.value(Setting::CompPaletteVisible), QStringLiteral("0"));
}

TEST(FullScreen, LeavingRestoresAndClosingStoresThePreviousVisibility)
{
    FakeSettings s;
    Frame f;
    f.window.show();
    ToolBarManager bars(&f.window);
    bars.setMenuActions(f.general, f.paletteItem);
    bars.setPaletteWidget(f.palette);
    f.paletteItem->setChecked(false);
    bars.applyToolBarMenuChecks(); // palette hidden by the user
    // Parented to the window, which deletes it; the controller keeps its check mark in step with
    // the full screen state.
    auto* fullAction = new QAction(&f.window);
    FullScreenController full(&f.window, &bars, f.window.menuBar(), fullAction);
    full.setStatusWidgets({f.window.statusBar()});

    full.toggleFullScreen(true); // by code: nothing outside full screen
    EXPECT_FALSE(full.isFullScreen());

    full.toggleFullScreen();
    EXPECT_TRUE(full.isFullScreen());
    EXPECT_TRUE(fullAction->isChecked());
    // Read after the hiding, yet it still holds two ones: it describes the window before full
    // screen, when the menu bar and tool bars showed and the palette was already hidden.
    EXPECT_EQ(full.rememberedVisibility(), QStringLiteral("110"));
    EXPECT_FALSE(f.window.menuBar()->isVisible());
    EXPECT_FALSE(f.basic1->isVisible());
    EXPECT_FALSE(f.window.statusBar()->isVisible());
    // Hiding the bars for full screen writes "0" to the settings as well, which is why closing in
    // this state needs the call below to put the remembered value back.
    EXPECT_EQ(s.values.value(Setting::CompPaletteVisibleBasic), QStringLiteral("0"));

    // Closing now must not store the tool bars as hidden for good.
    full.storeVisibilityBeforeFullScreen();
    EXPECT_EQ(s.values.value(Setting::CompPaletteVisibleBasic), QStringLiteral("1"));
    EXPECT_EQ(s.values.value(Setting::CompPaletteVisible), QStringLiteral("0"));

    // The same by-code call that did nothing outside full screen does leave it. The palette must
    // stay hidden, because leaving restores the remembered state rather than showing everything.
    full.toggleFullScreen(true);
    EXPECT_FALSE(full.isFullScreen());
    EXPECT_TRUE(f.window.menuBar()->isVisible());
    EXPECT_TRUE(f.basic1->isVisible());
    EXPECT_FALSE(f.palette->isVisible());
    EXPECT_TRUE(f.general->isChecked());
    EXPECT_TRUE(f.window.statusBar()->isVisible());
    EXPECT_EQ(s.values.value(Setting::CompPaletteVisibleBasic), QStringLiteral("1"));
    full.storeVisibilityBeforeFullScreen(); // outside full screen: nothing changes
    EXPECT_EQ(s.values.value(Setting::CompPaletteVisible), QStringLiteral("0"));
}

TEST(PageJump, AltDigitActivatesAnExistingTabOnly)
{
    QWidget owner;
    QTabWidget page(&owner);
    // The owner widget receives the shortcut actions, while the tab widget is the one whose
    // current page changes.
    PageJumpActions jumps(&owner, &page);
    int changes = 0;
    QObject::connect(&jumps, &PageJumpActions::jumped, [&] { ++changes; });
    jumps.setTabJumpActions(1);
    ASSERT_EQ(jumps.jumpActions().size(), 10);
    // An action's place in the list equals its digit: index 3 has Alt+3, and the ten entries cover
    // 0 to 9.
    EXPECT_EQ(jumps.jumpActions().at(3)->shortcut(), QKeySequence(QStringLiteral("Alt+3")));
    jumps.setTabJumpActions(1); // no second set
    EXPECT_EQ(owner.actions().size(), 10);

    page.addTab(new QWidget, QStringLiteral("a"));
    page.addTab(new QWidget, QStringLiteral("b"));
    // Digits count tabs from zero. With two tabs the last index is 1, so Alt+3 finds nothing: the
    // current tab stays 0 and jumped is not emitted. With four tabs, index 3 exists and the same
    // action works.
    jumps.jumpActions().at(3)->trigger();
    EXPECT_EQ(page.currentIndex(), 0);
    EXPECT_EQ(changes, 0);
    page.addTab(new QWidget, QStringLiteral("c"));
    page.addTab(new QWidget, QStringLiteral("d"));
    jumps.jumpActions().at(3)->trigger();
    EXPECT_EQ(page.currentIndex(), 3);
    EXPECT_EQ(changes, 1);

    // Zero takes the actions off the owner too, not just out of the list, so their keys stop
    // working there.
    jumps.setTabJumpActions(0);
    EXPECT_TRUE(jumps.jumpActions().isEmpty());
    EXPECT_TRUE(owner.actions().isEmpty());
}

TEST(WindowCommands, CtrlClickInTheReferenceBrowserOpensOnlyWebAndMailAddresses)
{
    struct Case
    {
        const char* url;
        bool ctrl;
        bool busy;
        // Whether the browser must drop the navigation. This is separate from whether the address
        // was handed on for opening: a file or script address is dropped and opened nowhere.
        bool cancel;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/ref.html", true, false, true, true},
        {"http://example.org/", true, false, true, true},
        {"mailto:info@example.org", true, false, true, true},
        {"file:///usr/share/applications/x.desktop", true, false, true, false},
        {"file:///tmp/run.sh", true, false, true, false},
        {"javascript:alert(1)", true, false, true, false},
        {"steam://run/1", true, false, true, false},
        {"https://example.org/", false, false, false, false}, // plain click: inside
        {"https://example.org/", true, true, false, false},   // help page showing: inside
    };
    for (const Case& c : cases) {
        // Reset for each row, so an address opened in one case cannot count for the next.
        bool opened = false;
        const bool cancel = WindowCommands::mustCancelReferenceNavigation(QUrl(QString::fromUtf8(c.url)), c.ctrl, c.busy,
                                                                          [&](const QUrl&) { opened = true; });
        EXPECT_EQ(cancel, c.cancel) << c.url;
        EXPECT_EQ(opened, c.opened) << c.url;
    }
}

TEST(WordWrap, SwitchesBothViews)
{
    DocEditor editor, diff;
    int configured = 0;
    // The result is the new wrap state, and the callback runs once for the call although two views
    // change. The later calls pass no callback, so the count stays at 1.
    EXPECT_EQ(toggleWordWrap(&editor, true, &diff, [&](DocEditor*) { ++configured; }), true);
    EXPECT_TRUE(editor.look().wordWrap());
    EXPECT_TRUE(diff.look().wordWrap());
    EXPECT_EQ(toggleWordWrap(&editor, true, &diff), false);
    EXPECT_FALSE(diff.look().wordWrap());
    EXPECT_EQ(toggleWordWrap(&editor, false, nullptr), false); // not from the action: only follows
    EXPECT_FALSE(editor.look().wordWrap());
    EXPECT_EQ(configured, 1);
    // Without an editor there is no state to report, so the result is empty rather than false.
    EXPECT_EQ(toggleWordWrap(nullptr, true, nullptr), std::nullopt);
}

TEST(ToolPalette, UserCommandIconsLoadOnFirstVisitOfTheirPage)
{
    FakeMessages m;
    QTemporaryDir dir;
    const QString icon = dir.filePath(QStringLiteral("i.png"));
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::red);
    // The first command needs an icon file that really loads, so the test stops here if the
    // picture cannot be written.
    ASSERT_TRUE(img.save(icon));
    ToolPalette palette;
    QToolBar userBar;
    userBar.setObjectName(QStringLiteral("tool_useractions"));
    QAction* first = userBar.addAction(QStringLiteral("egy"));
    first->setObjectName(QStringLiteral("toolbaritem1"));
    QAction* second = userBar.addAction(QStringLiteral("ketto"));
    second->setObjectName(QStringLiteral("toolbaritem2"));
    palette.setUserCommandsBar(&userBar);
    // Command 1 points to the saved picture and command 2 to a file that was never written, so one
    // load covers both the icon being set and the message about a failure.
    palette.setUserCommands({{1, icon, QString()}, {2, dir.filePath(QStringLiteral("none.png")), QStringLiteral("sh")}});

    // Visiting another page must not load the icons; only the sixth page, index 5, does so further
    // down.
    palette.showItemPage(palette.pageItem(2));
    EXPECT_EQ(palette.pageStack()->currentIndex(), 2);
    EXPECT_FALSE(palette.userIconsLoaded());
    EXPECT_TRUE(palette.pageItem(2)->font().underline());

    palette.showItemPage(palette.pageItem(5));
    EXPECT_EQ(palette.pageStack()->currentIndex(), 5);
    EXPECT_TRUE(palette.userIconsLoaded());
    EXPECT_FALSE(first->icon().isNull());
    // Just one page button is marked at a time: showing page 5 takes both the check and the
    // underline off button 2.
    EXPECT_FALSE(palette.pageItem(2)->isChecked());
    EXPECT_FALSE(palette.pageItem(2)->font().underline());
    ASSERT_FALSE(m.shown.isEmpty());
    EXPECT_TRUE(m.shown.first().text.contains(QStringLiteral("\"Felhasználói\""))) << m.shown.first().text.toStdString();

    // Emptied so that anything found afterwards comes from the second visit, which must not try
    // the missing icon again.
    m.shown.clear();
    palette.showItemPage(palette.pageItem(5)); // once per run
    EXPECT_TRUE(m.shown.isEmpty());
}

// The command of the first page ("Szövegkezelés") is that page's button on the page bar.
TEST(ToolPalette, FirstPageCommandShowsItsPageAndMarksItsButton)
{
    FakeMessages m;
    ToolPalette palette;
    QAction command(QStringLiteral("Szövegkezelés"));
    command.setObjectName(QStringLiteral("pnl_comp0"));
    // The command takes the place of the first button instead of being added beside it, so the bar
    // still has PageCount entries and the name occurs once.
    palette.adoptPageItem(0, &command);
    // Its owner runs it: here the test.
    QObject::connect(&command, &QAction::triggered, [&] { palette.showItemPage(&command); });
    ASSERT_EQ(palette.pageItem(0), &command);
    const QList<QAction*> bar = palette.pageBar()->actions();
    ASSERT_EQ(bar.size(), ToolPalette::PageCount);
    EXPECT_EQ(bar.first(), &command);
    EXPECT_EQ(std::count_if(bar.cbegin(), bar.cend(), [](QAction* a) { return a->objectName() == QLatin1String("pnl_comp0"); }), 1);
    // An empty page offers no button; once something is on it, its button is there.
    EXPECT_FALSE(command.isVisible());
    palette.pageAt(0)->layout()->addWidget(new QToolBar(palette.pageAt(0)));
    // The page was filled from outside the palette, so the buttons are brought up to date before
    // visibility is checked again.
    palette.updatePages();
    EXPECT_TRUE(command.isVisible());

    // Moves to another page first, so that the trigger below has a page and a mark to change.
    palette.showItemPage(palette.pageItem(3));
    command.trigger();
    EXPECT_EQ(palette.pageStack()->currentIndex(), 0);
    EXPECT_TRUE(command.isChecked());
    EXPECT_TRUE(command.font().underline());
    EXPECT_FALSE(palette.pageItem(3)->isChecked());
    EXPECT_FALSE(palette.pageItem(3)->font().underline());
    // Triggering a checkable action can flip its check mark off, so showing the current page again
    // has to leave it set.
    command.trigger(); // again: stays shown and marked
    EXPECT_TRUE(command.isChecked());
    EXPECT_EQ(palette.pageStack()->currentIndex(), 0);
    EXPECT_FALSE(palette.userIconsLoaded());
}

TEST(FrameWiring, CreationAppliesTheStoredStateAndCloseKeepsItOverFullScreen)
{
    FakeSettings s;
    TempProgramFolder folder;
    // The settings are filled before the wiring exists because it applies them at creation: bars
    // locked, bars shown, palette hidden, Alt+digit jumps on. The checks after finishCreation()
    // follow these four values.
    s.values[Setting::ProgramFixToolbars] = QStringLiteral("1");
    s.values[Setting::CompPaletteVisibleBasic] = QStringLiteral("1");
    s.values[Setting::CompPaletteVisible] = QStringLiteral("0");
    s.values[Setting::ProgramALTJump] = QStringLiteral("1");
    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    auto* page = new QTabWidget;
    page->addTab(new DocEditor, QStringLiteral("a"));
    window.setCentralWidget(page);
    auto* bar = new QToolBar(QStringLiteral("Általános"), &window);
    bar->setObjectName(QStringLiteral("tool_basic1"));
    bar->addAction(QStringLiteral("x"));
    window.addToolBar(bar);
    // Only the rows of the commands the wiring handles, from the program's table.
    const ActionId used[] = {cmd::mi_fullview, cmd::mi_toolbars1, cmd::mi_toolbars2,    cmd::mi_wordwrap, cmd::mitoolbar1,
                             cmd::mitoolbar2,  cmd::mitoolbar3,   cmd::mi_changevindow, cmd::pnl_comp0};
    QStringList rows;
    // Fields in a table row are separated by tabs and section() counts from zero, so the command's
    // name compared here is the second field.
    for (const QString& line : ActionRegistry::defaultTable().split(QLatin1Char('\n')))
        for (ActionId id : used)
            if (line.section(QLatin1Char('\t'), 1, 1) == QLatin1String(id.name))
                rows << line;
    ActionRegistry actions;
    actions.build(&window, rows.join(QLatin1Char('\n')));
    for (ActionId id : std::initializer_list<ActionId>{cmd::mi_fullview, cmd::mi_toolbars1, cmd::mi_toolbars2, cmd::mi_wordwrap})
        actions.actionToPlace(id)->setCheckable(true);
    window.show();
    // The palette and style sheet belong to the whole application and would outlast this test, so
    // both are put back at the end.
    const QPalette before = QApplication::palette();
    {
        // Lives in an inner block, so it is destroyed before the window, the actions and the tab
        // widget it was given.
        FrameWiring wiring(&window, actions, page);
        wiring.finishCreation();
        EXPECT_TRUE(ToolBarManager::isLocked(bar));
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(wiring.toolPalette()->isVisible());
        EXPECT_EQ(wiring.toolPalette()->pageItem(0), actions.actionToPlace(cmd::pnl_comp0));
        EXPECT_FALSE(ActionRegistry::isComingLater(actions.actionToPlace(cmd::pnl_comp0)));
        EXPECT_EQ(wiring.pageJumps().jumpActions().size(), 10);

        // Goes through the command, not the controller, so the connection made by the wiring is
        // tested as well.
        window.findChild<QAction*>(QStringLiteral("mi_fullview"))->trigger();
        EXPECT_TRUE(wiring.fullScreen().isFullScreen());
        EXPECT_FALSE(bar->isVisible());
        // Called while the bar is hidden by full screen. It leaves full screen, stores the bars as
        // shown and the palette as hidden, as they were before, and removes the jump actions.
        wiring.prepareClose();
        EXPECT_FALSE(wiring.fullScreen().isFullScreen());
        EXPECT_EQ(s.values.value(Setting::CompPaletteVisibleBasic), QStringLiteral("1"));
        EXPECT_EQ(s.values.value(Setting::CompPaletteVisible), QStringLiteral("0"));
        EXPECT_TRUE(wiring.pageJumps().jumpActions().isEmpty());
    }
    qApp->setStyleSheet(QString());
    QApplication::setPalette(before);
}
