// A table menu gets its entries when it first opens or is asked for; until then its commands
// work by their shortcuts, and code that added entries to it keeps them after the table's.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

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

QMenu* submenuOf(const ActionRegistry& registry, const QMenu* menu, const QString& name)
{
    for (QAction* a : registry.entries(menu))
        if (a->menu() && a->menu()->objectName() == name)
            return a->menu();
    return nullptr;
}
} // namespace

TEST(TableMenus, EntriesComeWhenTheMenuOpensBeforeThoseCodeAdded)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, kTable);
    QMenu* file = window.menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    // Not opened yet: the menu is empty, its entries are known, every command is on the window.
    EXPECT_TRUE(file->actions().isEmpty());
    EXPECT_EQ(namesOf(registry.entries(file)),
              (QStringList{QStringLiteral("mi_open"), QStringLiteral("mi_recent"), QStringLiteral("mi_close")}));
    EXPECT_TRUE(window.actions().contains(registry.find(ActionId{"mi_open"})));
    EXPECT_EQ(registry.find(ActionId{"mi_open"})->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

    QMenu* recent = submenuOf(registry, file, QStringLiteral("mi_recent"));
    ASSERT_NE(recent, nullptr);
    recent->addAction(QStringLiteral("Kód"))->setObjectName(QStringLiteral("code_added"));
    EXPECT_EQ(namesOf(registry.entries(recent)),
              (QStringList{QStringLiteral("mi_first"), QStringLiteral("mi_second"), QStringLiteral("code_added")}));

    emit file->aboutToShow();
    EXPECT_EQ(namesOf(file->actions()), (QStringList{QStringLiteral("mi_open"), QStringLiteral("mi_recent"), QStringLiteral("mi_close")}));
    EXPECT_EQ(namesOf(recent->actions()), QStringList{QStringLiteral("code_added")}) << "a submenu fills when it opens";
    emit recent->aboutToShow();
    EXPECT_EQ(namesOf(recent->actions()),
              (QStringList{QStringLiteral("mi_first"), QStringLiteral("-"), QStringLiteral("mi_second"), QStringLiteral("code_added")}));
    emit recent->aboutToShow(); // a second opening adds nothing
    EXPECT_EQ(recent->actions().size(), 4);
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

// Code places its entries and makes its items without filling the menu: once filled, the menu
// reads as if filled first and edited after, and a walk of the entries sees them before.
TEST(TableMenus, EntriesPlacedAndItemsMadeByCodeWaitForTheFill)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, kTable);
    const MenuId fileId{"mi_file"};
    QMenu* file = registry.unfilledMenu(fileId);
    ASSERT_NE(file, nullptr);
    QAction* open = registry.find(ActionId{"mi_open"});
    QAction* close = registry.find(ActionId{"mi_close"});
    QAction twin(QStringLiteral("Iker"));
    twin.setObjectName(QStringLiteral("twin"));
    QAction last(QStringLiteral("Utolsó"));
    last.setObjectName(QStringLiteral("last"));
    registry.insertEntry(fileId, &twin, open);
    registry.removeEntry(fileId, open);
    registry.insertEntry(fileId, nullptr, close);
    registry.insertEntry(fileId, &last);
    int made = 0;
    registry.whenFilled(fileId, [&made](QMenu* menu) {
        ++made;
        menu->addAction(QStringLiteral("Kód"))->setObjectName(QStringLiteral("made"));
    });
    EXPECT_TRUE(file->actions().isEmpty());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(namesOf(registry.entries(fileId)),
              (QStringList{QStringLiteral("twin"), QStringLiteral("mi_recent"), QStringLiteral("mi_close"), QStringLiteral("last")}));

    emit file->aboutToShow();
    EXPECT_EQ(made, 1);
    const QStringList filled{QStringLiteral("twin"),     QStringLiteral("mi_recent"), QStringLiteral("-"),
                             QStringLiteral("mi_close"), QStringLiteral("last"),      QStringLiteral("made")};
    EXPECT_EQ(namesOf(file->actions()), filled);
    // Filled, an edit goes straight into the menu, and a later step runs at once.
    registry.removeEntry(fileId, &last);
    registry.whenFilled(fileId, [&made](QMenu*) { ++made; });
    registry.fillMenus();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(file->actions().size(), filled.size() - 1);

    // A menu code already added to keeps the table's entries first and code's own in their order.
    QMenu* recent = registry.unfilledMenu(MenuId{"mi_recent"});
    recent->addAction(QStringLiteral("Kód"))->setObjectName(QStringLiteral("code_added"));
    registry.insertEntry(MenuId{"mi_recent"}, &last);
    registry.menu(MenuId{"mi_recent"});
    EXPECT_EQ(namesOf(recent->actions()),
              (QStringList{QStringLiteral("mi_first"), QStringLiteral("-"), QStringLiteral("mi_second"), QStringLiteral("code_added"),
                           QStringLiteral("last")}));
}

// A shortcut works for a command in a menu never opened and for one in no menu, whether the
// table gave it or it was assigned after start (the user's keys): the window holds only the
// commands that have one.
TEST(TableMenus, ShortcutsWorkOutsideOpenedMenusAlsoWhenAssignedLater)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, kTable + QStringLiteral("H\tmi_hidden\tRejtett\n"));
    QAction* open = registry.find(ActionId{"mi_open"});
    QAction* close = registry.find(ActionId{"mi_close"});
    QAction* hidden = registry.find(ActionId{"mi_hidden"});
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
    for (const auto& c : cases) {
        QSignalSpy triggered(c.action, &QAction::triggered);
        QTest::keyClick(&window, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(triggered.count(), 1) << c.action->objectName().toStdString();
    }
    EXPECT_TRUE(window.menuBar()->actions().value(0)->menu()->actions().isEmpty()) << "no menu was opened";
}

// Code may put an entry before or in place of a table entry whether the menu is filled yet or
// not: the menu ends up the same either way.
TEST(TableMenus, InsertingAndReplacingEntriesGiveOneOrderFilledOrNot)
{
    for (const bool filledFirst : {false, true}) {
        QMainWindow window;
        ActionRegistry registry;
        registry.build(&window, kTable);
        const MenuId fileId{"mi_file"};
        QMenu* file = registry.unfilledMenu(fileId);
        ASSERT_NE(file, nullptr);
        if (filledFirst)
            registry.fillMenus();
        EXPECT_EQ(file->actions().isEmpty(), !filledFirst);
        QAction* open = registry.find(ActionId{"mi_open"});
        QAction* close = registry.find(ActionId{"mi_close"});
        auto* before = new QAction(QStringLiteral("Elé"), &window);
        before->setObjectName(QStringLiteral("before_close"));
        auto* atEnd = new QAction(QStringLiteral("Végére"), &window);
        atEnd->setObjectName(QStringLiteral("at_end"));
        auto* instead = new QAction(QStringLiteral("Helyette"), &window);
        instead->setObjectName(QStringLiteral("instead_of_open"));
        auto* stranger = new QAction(QStringLiteral("Idegen"), &window);

        registry.insertEntry(fileId, before, close);
        registry.insertEntry(fileId, atEnd, stranger); // not in the menu: goes last
        registry.insertEntry(fileId, instead, open);   // in place of it
        registry.removeEntry(fileId, open);
        registry.removeEntry(fileId, stranger); // nothing to remove

        const QStringList expected{QStringLiteral("instead_of_open"), QStringLiteral("mi_recent"), QStringLiteral("before_close"),
                                   QStringLiteral("mi_close"), QStringLiteral("at_end")};
        EXPECT_EQ(namesOf(registry.entries(file)), expected) << "filled first: " << filledFirst;
        emit file->aboutToShow();
        EXPECT_EQ(namesOf(file->actions()), expected) << "filled first: " << filledFirst;
    }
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
    ASSERT_NE(registry.madeMenu(tools), nullptr) << "the menu bar's own menus are made at once";
    EXPECT_EQ(registry.madeMenu(convert), nullptr);
    EXPECT_EQ(registry.madeMenu(numbers), nullptr);
    EXPECT_EQ(registry.menuPathOf(registry.find(ActionId{"mi_tohex"})),
              (QStringList{QStringLiteral("mi_numbers"), QStringLiteral("mi_convert"), QStringLiteral("mi_tools")}));
    EXPECT_EQ(registry.menuTitle(numbers), QStringLiteral("Számok"));

    registry.setMenuTitle(numbers, QStringLiteral("Számok (2)"));
    registry.setChecked(ActionId{"mi_tick"}, true);
    registry.setEnabled(ActionId{"mi_tick"}, false);
    int madeSteps = 0;
    registry.whenMenuMade(numbers, &window, [&madeSteps](QMenu*) { ++madeSteps; });
    registry.insertEntry(tools, ActionId{"mi_extra"}, convert); // before a submenu not made yet
    EXPECT_EQ(registry.madeMenu(convert), nullptr) << "none of that makes a menu";
    EXPECT_EQ(madeSteps, 0);

    QMenu* asked = registry.menu(numbers);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(madeSteps, 1);
    EXPECT_EQ(asked->title(), QStringLiteral("Számok (2)"));
    EXPECT_EQ(namesOf(asked->actions()), (QStringList{QStringLiteral("mi_tohex"), QStringLiteral("mi_tick")}));
    QAction* tick = registry.find(ActionId{"mi_tick"});
    EXPECT_TRUE(tick->isChecked());
    EXPECT_FALSE(tick->isEnabled());
    QMenu* convertMenu = registry.madeMenu(convert);
    ASSERT_NE(convertMenu, nullptr) << "its parent is made with it, unfilled";
    EXPECT_EQ(asked->parent(), convertMenu);
    EXPECT_TRUE(convertMenu->actions().isEmpty());
    EXPECT_TRUE(registry.madeMenu(tools)->actions().isEmpty());

    // The parents' fills take the menus already made, in their table places.
    emit registry.madeMenu(tools)->aboutToShow();
    EXPECT_EQ(namesOf(registry.madeMenu(tools)->actions()),
              (QStringList{QStringLiteral("mi_run"), QStringLiteral("mi_extra"), QStringLiteral("mi_convert")}));
    EXPECT_EQ(registry.madeMenu(tools)->actions().last()->menu(), convertMenu);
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
    registry.handle(ActionId{"mi_tohex"}, &window, [&hex] { ++hex; });
    registry.handle(ActionId{"mi_tick"}, &window, [&ticks] { ++ticks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(hex, 1);
    registry.action(ActionId{"mi_tick"})->trigger();
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(registry.isChecked(ActionId{"mi_tick"}));
    EXPECT_EQ(registry.madeMenu(MenuId{"mi_convert"}), nullptr);
    EXPECT_EQ(registry.madeMenu(MenuId{"mi_numbers"}), nullptr);
    EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("mi_numbers")), nullptr);
}
