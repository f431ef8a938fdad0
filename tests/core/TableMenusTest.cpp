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
