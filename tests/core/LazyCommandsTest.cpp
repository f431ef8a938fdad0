// A command becomes a QAction only when something needs it; until then what code gives it
// (state, handlers, set-up steps, a listener of every trigger) waits and lands on the QAction.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "core/commands/ActionRegistry.h"

namespace {
const QString kTable = QStringLiteral("M\tmi_file\tFájl\n"
                                      "A\tmi_open\tMegnyitás\tCtrl+O\n"
                                      "A\tmi_close\tBezárás\n"
                                      "M\tmi_sub\tAlmenü\n"
                                      "A\tmi_deep\tMélyen\n"
                                      "A\tmi_tick\tPipa\t\t\tcx\n"
                                      "E\n"
                                      "E\n"
                                      "M\tmi_other\tMás\n"
                                      "A\tmi_elsewhere\tMáshol\n"
                                      "E\n"
                                      "H\tmi_hidden\tRejtett\n"
                                      "H\tmi_later\tKésőbb\t\t\tl\n");

struct Built
{
    QMainWindow window;
    ActionRegistry registry;
    Built() { registry.build(&window, kTable); }
    QAction* made(const char* name) const { return registry.made(ActionId{name}); }
};
} // namespace

TEST(LazyCommands, OnlyCommandsWithAShortcutAreMadeAtStartAndTheirKeysWork)
{
    Built b;
    EXPECT_EQ(b.registry.madeCount(), 1);
    ASSERT_NE(b.made("mi_open"), nullptr);
    EXPECT_EQ(b.made("mi_close"), nullptr);
    int opened = 0;
    b.registry.handle(ActionId{"mi_open"}, &b.window, [&opened] { ++opened; });
    b.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.window));
    QTest::keyClick(&b.window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1) << "the key works before any menu opens";
    EXPECT_EQ(b.registry.madeCount(), 1);
}

TEST(LazyCommands, HandlersAndStepsGivenBeforeRunInTheirOrderOnceMade)
{
    Built b;
    QStringList runs;
    QObject gone;
    auto* early = new QObject;
    b.registry.handle(ActionId{"mi_close"}, &b.window, [&runs] { runs << QStringLiteral("first"); });
    b.registry.whenMade(ActionId{"mi_close"}, &b.window, [&runs](QAction* a) {
        a->setProperty("Tag", 7);
        QObject::connect(a, &QAction::triggered, a, [&runs] { runs << QStringLiteral("step"); });
    });
    b.registry.handle(ActionId{"mi_close"}, early, [&runs] { runs << QStringLiteral("dropped"); });
    b.registry.handle(ActionId{"mi_tick"}, &b.window,
                      [&runs](bool checked) { runs << (checked ? QStringLiteral("on") : QStringLiteral("off")); });
    delete early; // a handler whose context went is never connected
    EXPECT_EQ(b.made("mi_close"), nullptr);

    QAction* close = b.registry.action(ActionId{"mi_close"});
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->objectName(), QStringLiteral("mi_close"));
    EXPECT_EQ(close->property("Tag").toInt(), 7);
    close->trigger();
    EXPECT_EQ(runs, (QStringList{QStringLiteral("first"), QStringLiteral("step")}));
    b.registry.action(ActionId{"mi_tick"})->trigger(); // ticked by the table: a trigger unticks it
    EXPECT_EQ(runs.last(), QStringLiteral("off"));

    // Once made, both go on the QAction at once.
    int later = 0;
    b.registry.handle(ActionId{"mi_close"}, &b.window, [&later] { ++later; });
    bool stepped = false;
    b.registry.whenMade(ActionId{"mi_close"}, &b.window, [&stepped](QAction*) { stepped = true; });
    EXPECT_TRUE(stepped);
    close->trigger();
    EXPECT_EQ(later, 1);
}

TEST(LazyCommands, StateSetBeforeIsOnTheQActionWhenMade)
{
    Built b;
    const ActionId close{"mi_close"}, tick{"mi_tick"}, hidden{"mi_hidden"}, later{"mi_later"}, deep{"mi_deep"};
    b.registry.setEnabled(close, false);
    b.registry.setChecked(tick, false);
    b.registry.setVisible(hidden, false);
    b.registry.setEnabled(later, true); // comes later: stays off
    b.registry.setChecked(deep, true);  // not checkable: no tick, as on a QAction
    EXPECT_FALSE(b.registry.isEnabled(close));
    EXPECT_FALSE(b.registry.isChecked(tick));
    EXPECT_FALSE(b.registry.isEnabled(later));
    EXPECT_FALSE(b.registry.isEnabled(hidden)) << "a hidden command is not enabled, as a QAction";
    EXPECT_EQ(b.registry.text(close), QStringLiteral("Bezárás"));
    EXPECT_EQ(b.registry.madeCount(), 1) << "state and captions are read without making QActions";

    const struct
    {
        ActionId id;
        bool enabled, checkable, checked, visible;
    } cases[] = {
        {close, false, false, false, true}, {tick, true, true, false, true},  {hidden, false, false, false, false},
        {later, false, false, false, true}, {deep, true, false, false, true},
    };
    for (const auto& c : cases) {
        QAction* a = b.registry.action(c.id);
        ASSERT_NE(a, nullptr) << c.id.name;
        EXPECT_EQ(a->isEnabled(), c.enabled) << c.id.name;
        EXPECT_EQ(a->isCheckable(), c.checkable) << c.id.name;
        EXPECT_EQ(a->isChecked(), c.checked) << c.id.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.id.name;
    }
    EXPECT_TRUE(ActionRegistry::isComingLater(b.made("mi_later")));
    b.made("mi_later")->setEnabled(true);
    EXPECT_FALSE(b.made("mi_later")->isEnabled());
    // From now on the QAction is the state.
    b.made("mi_close")->setEnabled(true);
    EXPECT_TRUE(b.registry.isEnabled(close));
}

TEST(LazyCommands, EveryTriggerIsHeardAlsoOfCommandsMadeLaterWithTheirMenu)
{
    Built b;
    QStringList heard;
    QList<const QMenu*> menus;
    const auto wanted = [](const QAction* a) { return a->objectName() != QLatin1String("mi_close"); };
    b.registry.onTriggered(&b.window, wanted, [&](QAction* a) {
        heard << a->objectName();
        menus << b.registry.tableMenuOf(a);
    });
    b.made("mi_open")->trigger(); // made before the listener came
    QMenu* sub = b.registry.menu(MenuId{"mi_sub"});
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(b.registry.madeCount(), 3) << "a menu filled makes its own commands only";
    sub->actions().value(0)->trigger();
    b.registry.action(ActionId{"mi_close"})->trigger(); // not wanted
    b.registry.action(ActionId{"mi_hidden"})->trigger();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("mi_open"), QStringLiteral("mi_deep"), QStringLiteral("mi_hidden")}));
    EXPECT_EQ(menus, (QList<const QMenu*>{b.registry.unfilledMenu(MenuId{"mi_file"}), sub, nullptr}));
}

TEST(LazyCommands, EntriesPlacedByIdStayUnmadeUntilTheMenuFills)
{
    Built b;
    const MenuId other{"mi_other"};
    QMenu* menu = b.registry.unfilledMenu(other);
    b.registry.insertEntry(other, ActionId{"mi_deep"});
    b.registry.insertEntry(other, ActionId{"mi_close"}, b.made("mi_open")); // before a command not in it: after all
    EXPECT_TRUE(b.registry.holds(other, ActionId{"mi_deep"}));
    EXPECT_FALSE(b.registry.holds(other, ActionId{"mi_open"}));
    EXPECT_EQ(b.made("mi_deep"), nullptr);
    emit menu->aboutToShow();
    QStringList names;
    for (const QAction* a : menu->actions())
        names << a->objectName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("mi_elsewhere"), QStringLiteral("mi_deep"), QStringLiteral("mi_close")}));
}
