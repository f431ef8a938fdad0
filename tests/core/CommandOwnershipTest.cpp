// The registry is the authority on who handles a command: an area registers only the commands
// the table gives it, a handler connected to a command's action besides the registry is
// reported, and the registry tells how many handlers each command has. (Forms that do not
// compile are the commands.* fixtures.)
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "ExpectedFailures.h"
#include "MadeCommands.h"
#include "core/commands/ActionRegistry.h"

namespace {
const QString kTable = QStringLiteral("M\tmi_file\tFájl\n"
                                      "A\tmi_save\tMentés\t\t\t\t\tdocuments\n"
                                      "A\tmi_wrap\tSortörés\t\t\tc\t\tdocuments\n"
                                      "E\n"
                                      "H\tmi_undo\tVisszavonás\tCtrl+Z\t\t\t\teditor\n"
                                      "T\ttool_main\tEszközök\n"
                                      "B\tmi_save\n");

constexpr OwnedId<Area::Documents> kSave{{"mi_save"}}, kWrap{{"mi_wrap"}};

struct Commands
{
    QMainWindow window;
    ActionRegistry registry;
    Commands() { registry.build(&window, kTable); }
};
} // namespace

// A constant made by hand, or a table that gives the command to another area, gets past the
// compiler: the table built at run time refuses it, and nothing of it runs.
TEST(CommandOwnership, ACommandTheTableGivesAnotherAreaIsRefused)
{
    Commands c;
    int ran = 0;
    {
        ExpectedFailures failures;
        EXPECT_FALSE(c.registry.forArea<Area::App>().handle(OwnedId<Area::App>{{"mi_undo"}}, &c.window, [&ran] { ++ran; }));
        EXPECT_FALSE(
            c.registry.forArea<Area::Editor>().handleToggled(OwnedId<Area::Editor>{{"mi_wrap"}}, &c.window, [&ran](bool) { ++ran; }));
        EXPECT_EQ(failures.conditions.size(), 2u);
    }
    EXPECT_EQ(c.registry.handlers(ActionId{"mi_undo"}).registered, 0);
    EXPECT_EQ(c.registry.handlers(kWrap).registered, 0);
    c.registry.trigger(ActionId{"mi_undo"});
    c.registry.trigger(kWrap);
    EXPECT_EQ(ran, 0);
    // The owner's own goes in.
    EXPECT_TRUE(c.registry.forArea<Area::Editor>().handle(OwnedId<Area::Editor>{{"mi_undo"}}, &c.window, [&ran] { ++ran; }));
    c.registry.trigger(ActionId{"mi_undo"});
    EXPECT_EQ(ran, 1);
}

// Planted: an action looked up (here placed) and connected a few lines later, past the
// registry: the registry counts it, and reports it when the command runs.
TEST(CommandOwnership, AnActionConnectedLaterIsReported)
{
    for (const bool toTheTick : {false, true}) {
        Commands c;
        int owners = 0, late = 0;
        c.registry.forArea<Area::Documents>().handle(kWrap, &c.window, [&owners] { ++owners; });
        QAction* wrap = c.registry.actionToPlace(kWrap);
        QMenu menu;
        menu.addAction(wrap);
        if (toTheTick)
            QObject::connect(wrap, &QAction::toggled, &c.window, [&late] { ++late; });
        else
            QObject::connect(wrap, &QAction::triggered, &c.window, [&late] { ++late; });
        EXPECT_EQ(c.registry.handlers(kWrap).pastTheRegistry, 1);
        ExpectedFailures failures;
        c.registry.trigger(kWrap);
        EXPECT_EQ(failures.conditions.size(), 1u) << "connected to the " << (toTheTick ? "tick" : "trigger");
        EXPECT_EQ(owners, 1);
    }
}

// Placed in a menu, on a tool bar (also by the table), on a button and in a group, a command has
// no handler besides its own: the widgets' connections are no handlers.
TEST(CommandOwnership, PlacingACommandIsNoHandler)
{
    Commands c;
    int saves = 0, wraps = 0;
    const auto documents = c.registry.forArea<Area::Documents>();
    documents.handle(kSave, &c.window, [&saves] { ++saves; });
    documents.handleToggled(kWrap, &c.window, [&wraps](bool) { ++wraps; });
    QMenu menu;
    QToolBar bar;
    QToolButton button;
    QActionGroup group(&c.window);
    group.setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (ActionId id : std::initializer_list<ActionId>{kSave, kWrap}) {
        QAction* a = c.registry.actionToPlace(id);
        menu.addAction(a);
        bar.addAction(a);
        group.addAction(a);
    }
    button.setDefaultAction(c.registry.actionToPlace(kSave));
    c.registry.menu(MenuId{"mi_file"});
    c.registry.trigger(kSave);
    c.registry.trigger(kWrap);
    button.click();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(wraps, 1);
    for (ActionId id : std::initializer_list<ActionId>{kSave, kWrap})
        EXPECT_EQ(c.registry.handlers(id).pastTheRegistry, 0) << id.name;
}

// Planted: the owner's handler deleted. The registry knows the command has none (the action
// walk asks this of every enabled command after the start), and so it is once its context goes.
TEST(CommandOwnership, ADeletedOwnerHandlerLeavesTheCommandUnhandled)
{
    Commands c;
    EXPECT_EQ(c.registry.handlers(kSave).registered, 0);
    auto* owner = new QObject;
    c.registry.forArea<Area::Documents>().handle(kSave, owner, [] {});
    c.registry.forArea<Area::Documents>().handleAsStateRead(kWrap, &c.window);
    EXPECT_EQ(c.registry.handlers(kSave).registered, 1);
    EXPECT_EQ(c.registry.handlers(kWrap).registered, 1) << "a switch read where it matters is handled";
    delete owner;
    EXPECT_EQ(c.registry.handlers(kSave).registered, 0);
}

// The start holds every command, made or not: nothing runs until it releases them, and then each
// has the state it had or was given meanwhile.
TEST(CommandOwnership, HeldCommandsRunNothingUntilReleased)
{
    Commands c;
    int saves = 0, undos = 0;
    c.registry.forArea<Area::Documents>().handle(kSave, &c.window, [&saves] { ++saves; });
    c.registry.forArea<Area::Editor>().handle(OwnedId<Area::Editor>{{"mi_undo"}}, &c.window, [&undos] { ++undos; });
    ASSERT_NE(madeCommand(c.registry, ActionId{"mi_undo"}), nullptr) << "made for its key";
    ASSERT_NE(madeCommand(c.registry, kSave), nullptr) << "made for the tool bar";
    ASSERT_EQ(madeCommand(c.registry, kWrap), nullptr);

    c.registry.holdCommands();
    c.registry.trigger(kSave);
    c.registry.trigger(ActionId{"mi_undo"});
    c.registry.setEnabled(kWrap, false); // given while held
    EXPECT_FALSE(c.registry.isEnabled(kSave));
    QAction* wrap = c.registry.actionToPlace(kWrap); // made while held: made off
    EXPECT_FALSE(wrap->isEnabled());
    EXPECT_EQ(saves + undos, 0);

    c.registry.releaseCommands();
    c.registry.trigger(kSave);
    c.registry.trigger(ActionId{"mi_undo"});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(undos, 1);
    EXPECT_FALSE(wrap->isEnabled()) << "what was given meanwhile holds";
}
