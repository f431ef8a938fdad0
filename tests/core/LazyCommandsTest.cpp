// A command becomes a QAction only when something must hold one; until then the registry keeps
// what code gives it (state, captions, hints, handlers, set-up steps, a listener of every
// trigger), and asking for any of it makes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "MadeCommands.h"
#include "core/commands/ActionRegistry.h"

namespace {
// M opens a menu and E closes it, A is a command in the open menu, H one in no menu. After the
// caption come shortcut, hint, flags, a column empty here, and the area. Among the flags c makes a
// command checkable, x ticks it at the start and l marks it as coming later. Tests below count on
// the order of the rows and on mi_open alone having a shortcut.
const QString kTable = QStringLiteral("M\tmi_file\tFájl\n"
                                      "A\tmi_open\tMegnyitás\tCtrl+O\t\t\t\tdocuments\n"
                                      "A\tmi_close\tBezárás\t\tZárás|A dokumentum bezárása\t\t\tdocuments\n"
                                      "M\tmi_sub\tAlmenü\n"
                                      "A\tmi_deep\tMélyen\t\t\t\t\tdocuments\n"
                                      "A\tmi_tick\tPipa\t\t\tcx\t\tdocuments\n"
                                      "E\n"
                                      "E\n"
                                      "M\tmi_other\tMás\n"
                                      "A\tmi_elsewhere\tMáshol\t\t\t\t\tdocuments\n"
                                      "E\n"
                                      "H\tmi_hidden\tRejtett\t\t\t\t\tdocuments\n"
                                      "H\tmi_later\tKésőbb\t\t\tl\t\tdocuments\n");

// The area in the type has to match the last column of the table, or the registry refuses the
// handler.
constexpr OwnedId<Area::Documents> kOpen{{"mi_open"}}, kClose{{"mi_close"}}, kDeep{{"mi_deep"}}, kTick{{"mi_tick"}}, kHidden{{"mi_hidden"}},
    kLater{{"mi_later"}};

// Gives each test a fresh window and a registry built from the table above. The order of the
// members matters: the window is declared first and so outlives the registry, and commands is
// initialised from the registry before the constructor body builds it, so it has to work with a
// table that arrives afterwards.
struct Built
{
    QMainWindow window;
    ActionRegistry registry;
    AreaCommands<Area::Documents> commands = registry.forArea<Area::Documents>();
    Built() { registry.build(&window, kTable); }
    // Null means the command has no QAction yet; asking here does not make one, unlike
    // actionToPlace().
    QAction* made(ActionId id) const { return madeCommand(registry, id); }
};
} // namespace

TEST(LazyCommands, OnlyCommandsWithAShortcutAreMadeAtStartAndTheirKeysWork)
{
    Built b;
    EXPECT_EQ(b.registry.madeActions().size(), 1);
    ASSERT_NE(b.made(kOpen), nullptr);
    EXPECT_EQ(b.made(kClose), nullptr);
    int opened = 0;
    b.commands.handle(kOpen, &b.window, [&opened] { ++opened; });
    b.window.show();
    // The key press goes to the window, so it has to be on the screen before the key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.window));
    QTest::keyClick(&b.window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1) << "the key works before any menu opens";
    EXPECT_EQ(b.registry.madeActions().size(), 1);
}

TEST(LazyCommands, LookingACommandUpMakesNothing)
{
    Built b;
    b.registry.setText(kClose, QStringLiteral("Bezárás most"));
    // Replaces the table's empty hint. The part before the bar becomes the tool tip and the part
    // after it the status tip once the QAction exists.
    b.registry.setHint(kDeep, QStringLiteral("Tipp|Állapot"));
    EXPECT_EQ(b.registry.text(kClose), QStringLiteral("Bezárás most"));
    EXPECT_EQ(b.registry.hint(kClose), QStringLiteral("Zárás|A dokumentum bezárása"));
    EXPECT_EQ(b.registry.hint(kDeep), QStringLiteral("Tipp|Állapot"));
    EXPECT_EQ(b.registry.hint(kHidden), QStringLiteral("Rejtett")) << "no hint: the caption";
    EXPECT_TRUE(b.registry.shortcut(kClose).isEmpty());
    EXPECT_TRUE(b.registry.isChecked(kTick));
    EXPECT_TRUE(b.registry.isEnabled(kDeep));
    EXPECT_FALSE(b.registry.isEnabled(kLater));
    EXPECT_TRUE(b.registry.isComingLater(kLater));
    // The path runs from the innermost menu outwards.
    EXPECT_EQ(b.registry.menuPathOf(kDeep), (QStringList{QStringLiteral("mi_sub"), QStringLiteral("mi_file")}));
    b.commands.handle(kDeep, &b.window, [] {});
    b.registry.whenMade(kDeep, &b.window, [](QAction*) {});
    // Still only mi_open: neither reading, nor setting, nor giving a handler or a step made
    // another.
    EXPECT_EQ(b.registry.madeActions().size(), 1);
    // Made, a command shows what was given to it.
    QAction* close = b.registry.actionToPlace(kClose);
    EXPECT_EQ(close->text(), QStringLiteral("Bezárás most"));
    EXPECT_EQ(close->toolTip(), QStringLiteral("Zárás"));
    EXPECT_EQ(close->statusTip(), QStringLiteral("A dokumentum bezárása"));
    QAction* deep = b.registry.actionToPlace(kDeep);
    EXPECT_EQ(deep->toolTip(), QStringLiteral("Tipp"));
    EXPECT_EQ(deep->statusTip(), QStringLiteral("Állapot"));
}

TEST(LazyCommands, HandlersAndStepsGivenBeforeRunInTheirOrderOnceMade)
{
    Built b;
    QStringList runs;
    // A context of its own, so that deleting it drops just the one handler tied to it.
    auto* early = new QObject;
    b.commands.handle(kClose, &b.window, [&runs] { runs << QStringLiteral("first"); });
    // This step is given after the first handler yet runs before it: steps run while the QAction
    // is being made, handlers only when it is then triggered.
    b.registry.whenMade(kClose, &b.window, [&runs](QAction* a) {
        a->setProperty("Tag", 7);
        runs << QStringLiteral("step");
    });
    b.commands.handle(kClose, early, [&runs] { runs << QStringLiteral("dropped"); });
    b.commands.handle(kClose, &b.window, [&runs] { runs << QStringLiteral("second"); });
    // Both kinds of handler are given for the same command: this one hears triggers and gets the
    // new tick, the next hears each change of the tick, whoever makes it.
    b.commands.handle(kTick, &b.window, [&runs](bool checked) { runs << (checked ? QStringLiteral("on") : QStringLiteral("off")); });
    b.commands.handleToggled(kTick, &b.window, [&runs](bool on) { runs << (on ? QStringLiteral("ticked") : QStringLiteral("unticked")); });
    delete early; // a handler whose context went never runs
    EXPECT_EQ(b.made(kClose), nullptr);
    // Three handlers were given, but the one whose context was deleted no longer counts; the step
    // is no handler.
    EXPECT_EQ(b.registry.handlers(kClose).registered, 2);

    b.registry.trigger(kClose); // running it makes it
    QAction* close = b.made(kClose);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->objectName(), QStringLiteral("mi_close"));
    EXPECT_EQ(close->property("Tag").toInt(), 7);
    EXPECT_EQ(runs, (QStringList{QStringLiteral("step"), QStringLiteral("first"), QStringLiteral("second")}));

    // Ticked by the table: a trigger unticks it, its tick's handler first as on a QAction; a
    // tick set by code is heard too, made or not.
    b.registry.setChecked(kTick, true);
    EXPECT_EQ(runs.size(), 3) << "no change, nothing heard";
    // Code changing the tick is no trigger, so only the handler of the tick runs and "off" is not
    // added.
    b.registry.setChecked(kTick, false);
    EXPECT_EQ(runs.last(), QStringLiteral("unticked"));
    // Ticks it again without telling anyone, so that the trigger below has a tick to take away.
    b.registry.setCheckedQuietly(kTick, true);
    EXPECT_EQ(runs.last(), QStringLiteral("unticked")) << "a quiet tick runs nothing";
    b.registry.trigger(kTick);
    EXPECT_EQ(runs.mid(runs.size() - 2), (QStringList{QStringLiteral("unticked"), QStringLiteral("off")}));

    // Once made, handlers and steps given later apply at once.
    int later = 0;
    b.commands.handle(kClose, &b.window, [&later] { ++later; });
    bool stepped = false;
    b.registry.whenMade(kClose, &b.window, [&stepped](QAction*) { stepped = true; });
    // The QAction exists already, so the step has run before whenMade() returns.
    EXPECT_TRUE(stepped);
    close->trigger();
    EXPECT_EQ(later, 1);
}

TEST(LazyCommands, StateSetBeforeIsOnTheQActionWhenMade)
{
    // Each setting is given while the command has no QAction, read back from the registry, and
    // then looked for on the QAction made from it. The two ways of asking must agree.
    Built b;
    b.registry.setEnabled(kClose, false);
    b.registry.setChecked(kTick, false);
    b.registry.setVisible(kHidden, false);
    b.registry.setEnabled(kLater, true); // comes later: stays off
    b.registry.setChecked(kDeep, true);  // not checkable: no tick, as on a QAction
    EXPECT_FALSE(b.registry.isEnabled(kClose));
    EXPECT_FALSE(b.registry.isChecked(kTick));
    EXPECT_FALSE(b.registry.isEnabled(kLater));
    EXPECT_FALSE(b.registry.isEnabled(kHidden)) << "a hidden command is not enabled, as a QAction";
    EXPECT_EQ(b.registry.text(kClose), QStringLiteral("Bezárás"));
    EXPECT_EQ(b.registry.madeActions().size(), 1) << "state and captions are read without making QActions";

    const struct
    {
        ActionId id;
        bool enabled, checkable, checked, visible;
    } cases[] = {
        {kClose, false, false, false, true}, {kTick, true, true, false, true},  {kHidden, false, false, false, false},
        {kLater, false, false, false, true}, {kDeep, true, false, false, true},
    };
    for (const auto& c : cases) {
        QAction* a = b.registry.actionToPlace(c.id);
        ASSERT_NE(a, nullptr) << c.id.name;
        EXPECT_EQ(a->isEnabled(), c.enabled) << c.id.name;
        EXPECT_EQ(a->isCheckable(), c.checkable) << c.id.name;
        EXPECT_EQ(a->isChecked(), c.checked) << c.id.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.id.name;
    }
    EXPECT_TRUE(ActionRegistry::isComingLater(b.made(kLater)));
    // Enabling the QAction directly, past the registry, does not turn on a command that comes
    // later either.
    b.made(kLater)->setEnabled(true);
    EXPECT_FALSE(b.made(kLater)->isEnabled());
    // From now on the QAction is the state.
    b.made(kClose)->setEnabled(true);
    EXPECT_TRUE(b.registry.isEnabled(kClose));
}

TEST(LazyCommands, EveryTriggerIsHeardAlsoOfCommandsMadeLaterWithTheirMenu)
{
    Built b;
    QStringList heard;
    QStringList menus;
    // The filter is asked with the QAction, so a command can be left out by its name; mi_close
    // still runs but is not heard.
    const auto wanted = [](const QAction* a) { return a->objectName() != QLatin1String("mi_close"); };
    b.registry.onTriggered(&b.window, wanted, [&](QAction* a) {
        heard << a->objectName();
        // The menu path can be asked by QAction too, from inside the listener.
        menus << b.registry.menuPathOf(a).join(QLatin1Char('<'));
    });
    b.made(kOpen)->trigger(); // made before the listener came
    QMenu* sub = b.registry.menu(MenuId{"mi_sub"});
    ASSERT_NE(sub, nullptr);
    // mi_open from the start, plus mi_deep and mi_tick from this submenu: 1 + 2 = 3. Its parent
    // menu's mi_close and the other menu's command stay unmade.
    EXPECT_EQ(b.registry.madeActions().size(), 3) << "a menu filled makes its own commands only";
    sub->actions().value(0)->trigger();
    b.registry.trigger(kClose); // not wanted
    // In no menu, so its path is empty; triggering makes it, and the listener given earlier hears
    // it.
    b.registry.trigger(kHidden);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("mi_open"), QStringLiteral("mi_deep"), QStringLiteral("mi_hidden")}));
    EXPECT_EQ(menus, (QStringList{QStringLiteral("mi_file"), QStringLiteral("mi_sub<mi_file"), QString()}));
}
