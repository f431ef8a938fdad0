// A table menu gets its entries when it first opens or is asked for; until then its commands
// work by their shortcuts. What code adds to a menu comes with its first making, after the
// table's entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "MadeCommands.h"
#include "core/commands/ActionRegistry.h"

namespace {
const QString kTable = QStringLiteral("M\tmi_file\tFájl\n"
                                      "A\tmi_open\tMegnyitás\tCtrl+O\n"
                                      "M\tmi_recent\tLegutóbbiak\n"
                                      "A\tmi_first\tElső\n"
                                      "S\n"
                                      "A\tmi_second\tMásodik\n"
                                      "E\n"
                                      "A\tmi_close\tBezárás\n"
                                      "E\n");

QStringList namesOf(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}
} // namespace

TEST(TableMenus, EntriesComeWhenTheMenuOpensBeforeThoseCodeAdded)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, kTable);
    QMenu* file = window.menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    // Not opened yet: the menu is empty, the command with a key is on the window.
    EXPECT_TRUE(file->actions().isEmpty());
    EXPECT_EQ(madeMenu(window, MenuId{"mi_recent"}), nullptr);
    EXPECT_EQ(registry.shortcut(ActionId{"mi_open"}), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_TRUE(window.actions().contains(madeCommand(registry, ActionId{"mi_open"})));

    emit file->aboutToShow();
    EXPECT_EQ(namesOf(file->actions()), (QStringList{QStringLiteral("mi_open"), QStringLiteral("mi_recent"), QStringLiteral("mi_close")}));
    QMenu* recent = madeMenu(window, MenuId{"mi_recent"});
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->actions().isEmpty()) << "a submenu fills when it opens";
    emit recent->aboutToShow();
    EXPECT_EQ(namesOf(recent->actions()), (QStringList{QStringLiteral("mi_first"), QStringLiteral("-"), QStringLiteral("mi_second")}));
    emit recent->aboutToShow(); // a second opening adds nothing
    EXPECT_EQ(recent->actions().size(), 3);
}

TEST(TableMenus, AMenuAskedForOrAWalkOfTheBarHoldsItsEntries)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, kTable);
    QMenu* recent = registry.menu(MenuId{"mi_recent"});
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(namesOf(recent->actions()), (QStringList{QStringLiteral("mi_first"), QStringLiteral("-"), QStringLiteral("mi_second")}));
    QMenu* file = window.menuBar()->actions().value(0)->menu();
    EXPECT_TRUE(file->actions().isEmpty()) << "asking for a submenu leaves its parent as it is";
    registry.fillMenus();
    EXPECT_EQ(namesOf(file->actions()), (QStringList{QStringLiteral("mi_open"), QStringLiteral("mi_recent"), QStringLiteral("mi_close")}));
    EXPECT_EQ(recent->actions().size(), 3);
}

// What code does to a menu runs once, when the menu is first made with its table entries: at
// its first opening or when something asks for it; a step given after that runs at once, and
// one whose context went runs never.
TEST(TableMenus, StepsRunOnceWhenTheMenuIsMadeAfterItsTableEntries)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, kTable);
    const MenuId fileId{"mi_file"}, recentId{"mi_recent"};
    QStringList steps;
    auto* gone = new QObject;
    // In place of a table entry, and at the end: the menu reads as if built so.
    registry.whenMade(fileId, &window, [&steps](QMenu* menu) {
        steps << QStringLiteral("file");
        QAction* open = menu->actions().value(0);
        auto* twin = new QAction(QStringLiteral("Iker"), menu);
        twin->setObjectName(QStringLiteral("twin"));
        menu->insertAction(open, twin);
        menu->removeAction(open);
        menu->addAction(QStringLiteral("Kód"))->setObjectName(QStringLiteral("made"));
    });
    registry.whenMade(fileId, gone, [&steps](QMenu*) { steps << QStringLiteral("gone"); });
    registry.whenMade(recentId, &window, [&steps](QMenu*) { steps << QStringLiteral("recent"); });
    delete gone;
    QMenu* file = window.menuBar()->actions().value(0)->menu();
    EXPECT_TRUE(file->actions().isEmpty());
    EXPECT_TRUE(steps.isEmpty()) << "a menu bar's menu is there, but not made until it opens";

    emit file->aboutToShow();
    EXPECT_EQ(steps, QStringList{QStringLiteral("file")});
    EXPECT_EQ(namesOf(file->actions()),
              (QStringList{QStringLiteral("twin"), QStringLiteral("mi_recent"), QStringLiteral("mi_close"), QStringLiteral("made")}));
    emit file->aboutToShow();
    registry.fillMenus();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("file"), QStringLiteral("recent")})) << "each step once, the submenu's with its fill";
    registry.whenMade(fileId, &window, [&steps](QMenu*) { steps << QStringLiteral("now"); });
    EXPECT_EQ(steps.last(), QStringLiteral("now"));
}

// A shortcut works for a command in a menu never opened and for one in no menu, whether the
// table gave it or it was assigned after start (the user's keys): the window holds only the
// commands that have one.
TEST(TableMenus, ShortcutsWorkOutsideOpenedMenusAlsoWhenAssignedLater)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, kTable + QStringLiteral("H\tmi_hidden\tRejtett\n"));
    QAction* open = registry.actionToPlace(ActionId{"mi_open"});
    QAction* close = registry.actionToPlace(ActionId{"mi_close"});
    QAction* hidden = registry.actionToPlace(ActionId{"mi_hidden"});
    ASSERT_TRUE(open && close && hidden);
    EXPECT_FALSE(window.actions().contains(close)) << "a command without a shortcut stays off the window";

    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    hidden->setShortcuts({QKeySequence(QStringLiteral("Ctrl+K")), QKeySequence(QStringLiteral("F9"))});
    hidden->setText(QStringLiteral("Rejtett parancs")); // a later change puts it on the window only once
    EXPECT_EQ(window.actions().count(hidden), 1);

    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct
    {
        QAction* action;
        QKeyCombination key;
    } cases[] = {
        {open, Qt::CTRL | Qt::Key_O},
        {close, Qt::CTRL | Qt::Key_W},
        {hidden, Qt::CTRL | Qt::Key_K},
        {hidden, QKeyCombination(Qt::Key_F9)},
    };
    // Heard as the registry hears a command run: a spy on the action would be a handler of it.
    QList<const QAction*> heard;
    registry.onTriggered(
        &window, [](const QAction*) { return true; }, [&heard](QAction* a) { heard << a; });
    for (const auto& c : cases) {
        heard.clear();
        QTest::keyClick(&window, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(heard, QList<const QAction*>{c.action}) << c.action->objectName().toStdString();
    }
    EXPECT_TRUE(window.menuBar()->actions().value(0)->menu()->actions().isEmpty()) << "no menu was opened";
}

namespace {
// A menu bar menu with a submenu two levels deep, a command outside the menus, and a command
// with a shortcut and one without inside the deepest submenu.
const QString kNested = QStringLiteral("M\tmi_tools\tEszközök\n"
                                       "A\tmi_run\tFuttatás\n"
                                       "M\tmi_convert\tKonvertálás\n"
                                       "M\tmi_numbers\tSzámok\n"
                                       "A\tmi_tohex\tHexára\tCtrl+Shift+H\n"
                                       "A\tmi_tick\tPipa\t\t\tc\n"
                                       "E\n"
                                       "E\n"
                                       "E\n"
                                       "H\tmi_extra\tTöbblet\n");
} // namespace

// A submenu is a QMenu only once its parent fills or something asks for it; what was set for it
// and its commands before shows when it is made, and its parent's fill takes that same menu.
TEST(TableMenus, ASubmenuAskedForBeforeItsParentKeepsWhatWasSetForIt)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, kNested);
    const MenuId tools{"mi_tools"}, convert{"mi_convert"}, numbers{"mi_numbers"};
    ASSERT_NE(madeMenu(window, tools), nullptr) << "the menu bar's own menus are there at once";
    EXPECT_EQ(madeMenu(window, convert), nullptr);
    EXPECT_EQ(madeMenu(window, numbers), nullptr);
    EXPECT_EQ(registry.menuPathOf(ActionId{"mi_tohex"}),
              (QStringList{QStringLiteral("mi_numbers"), QStringLiteral("mi_convert"), QStringLiteral("mi_tools")}));
    EXPECT_EQ(registry.menuTitle(numbers), QStringLiteral("Számok"));

    registry.setMenuTitle(numbers, QStringLiteral("Számok (2)"));
    registry.setChecked(ActionId{"mi_tick"}, true);
    registry.setEnabled(ActionId{"mi_tick"}, false);
    int madeSteps = 0;
    registry.whenMade(numbers, &window, [&madeSteps](QMenu*) { ++madeSteps; });
    EXPECT_EQ(madeMenu(window, convert), nullptr) << "none of that makes a menu";
    EXPECT_EQ(madeSteps, 0);

    QMenu* asked = registry.menu(numbers);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(madeSteps, 1);
    EXPECT_EQ(asked->title(), QStringLiteral("Számok (2)"));
    EXPECT_EQ(namesOf(asked->actions()), (QStringList{QStringLiteral("mi_tohex"), QStringLiteral("mi_tick")}));
    QAction* tick = registry.actionToPlace(ActionId{"mi_tick"});
    EXPECT_TRUE(tick->isChecked());
    EXPECT_FALSE(tick->isEnabled());
    QMenu* convertMenu = madeMenu(window, convert);
    ASSERT_NE(convertMenu, nullptr) << "its parent is made with it, unfilled";
    EXPECT_EQ(asked->parent(), convertMenu);
    EXPECT_TRUE(convertMenu->actions().isEmpty());
    EXPECT_TRUE(madeMenu(window, tools)->actions().isEmpty());

    // The parents' fills take the menus already made, in their table places.
    emit madeMenu(window, tools)->aboutToShow();
    EXPECT_EQ(namesOf(madeMenu(window, tools)->actions()), (QStringList{QStringLiteral("mi_run"), QStringLiteral("mi_convert")}));
    EXPECT_EQ(madeMenu(window, tools)->actions().last()->menu(), convertMenu);
    emit convertMenu->aboutToShow();
    ASSERT_EQ(convertMenu->actions().size(), 1);
    EXPECT_EQ(convertMenu->actions().first()->menu(), asked);
    EXPECT_EQ(window.findChildren<QMenu*>(QStringLiteral("mi_numbers")).size(), 1);
    registry.fillMenus();
    EXPECT_EQ(madeSteps, 1);
    EXPECT_EQ(asked->actions().size(), 2);

    // Set after it is made, the title goes straight to the menu.
    registry.setMenuTitle(numbers, QStringLiteral("Számok"));
    EXPECT_EQ(asked->title(), QStringLiteral("Számok"));
}

// The commands of a submenu never opened work by their shortcut and by their id, and none of it
// makes the submenu.
TEST(TableMenus, CommandsOfASubmenuNeverMadeWorkByShortcutAndById)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, kNested);
    int hex = 0, ticks = 0;
    registry.forArea<Area::Tools>().handle(OwnedId<Area::Tools>{{"mi_tohex"}}, &window, [&hex] { ++hex; });
    registry.forArea<Area::Tools>().handle(OwnedId<Area::Tools>{{"mi_tick"}}, &window, [&ticks] { ++ticks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(hex, 1);
    registry.trigger(ActionId{"mi_tick"});
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(registry.isChecked(ActionId{"mi_tick"}));
    EXPECT_EQ(madeMenu(window, MenuId{"mi_convert"}), nullptr);
    EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("mi_numbers")), nullptr);
}
