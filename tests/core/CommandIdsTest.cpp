// Commands are named by constants generated from the action table; an id the built table lacks
// is reported, never skipped in silence.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "ExpectedFailures.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

namespace {
struct Registry
{
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    Registry() { actions.build(&window, ActionRegistry::defaultTable()); }
};
} // namespace

TEST(CommandIds, AKnownIdConnectsItsHandler)
{
    Registry r;
    int runs = 0;
    EXPECT_TRUE(r.actions.forArea<Area::Search>().handle(cmd::mi_find, &r.window, [&runs] { ++runs; }));
    QAction* find = r.actions.actionToPlace(cmd::mi_find);
    ASSERT_TRUE(find);
    EXPECT_EQ(find->objectName(), QStringLiteral("mi_find"));
    find->trigger();
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(r.actions.menu(cmd::menu::mi_edit));
    EXPECT_EQ(r.actions.menu(cmd::menu::mi_edit)->objectName(), QStringLiteral("mi_edit"));
    ASSERT_TRUE(r.actions.toolBar(cmd::toolbar::tool_basic1));
}

TEST(CommandIds, AnUnknownIdFailsAndConnectsNothing)
{
    Registry r;
    // A constant always names a row of the shipped table; a registry built from another table
    // is where an id can go missing.
    ActionRegistry small;
    QMainWindow other;
    small.build(&other, QStringLiteral("M\tmi_file\tFájl\nA\tmi_new\tÚj\nE\n"));
    ExpectedFailures failures;
    bool ran = false;
    EXPECT_FALSE(small.forArea<Area::Search>().handle(cmd::mi_find, &other, [&ran] { ran = true; }));
    EXPECT_EQ(small.actionToPlace(cmd::mi_find), nullptr);
    EXPECT_EQ(small.menu(cmd::menu::mi_edit), nullptr);
    EXPECT_EQ(small.toolBar(cmd::toolbar::tool_basic1), nullptr);
    EXPECT_EQ(failures.conditions.size(), 4u);
    for (QAction* a : other.actions())
        a->trigger();
    EXPECT_FALSE(ran);

    // Names from data become ids through the table, and are looked up without a report: a name
    // the table lacks has no id, and an id the built table lacks no command.
    EXPECT_FALSE(commandIdNamed(u"acttxt299"));
    EXPECT_FALSE(r.actions.contains(commandIdNamed(u"acttxt299")));
    EXPECT_TRUE(r.actions.contains(commandIdNamed(u"mi_find")));
    EXPECT_FALSE(small.contains(commandIdNamed(u"mi_find")));
    EXPECT_EQ(failures.conditions.size(), 4u);
}

// Every generated name finds its own id; near misses find none.
TEST(CommandIds, EveryNameFindsItsIdAndNearMissesNone)
{
    for (const ActionId id : cmd::allActions) {
        const auto found = commandIdNamed(QString::fromLatin1(id.name));
        ASSERT_TRUE(found) << id.name;
        EXPECT_STREQ(found->name, id.name);
    }
    for (const char16_t* miss : {u"", u"mi_fin", u"mi_findx", u"MI_FIND", u"mi_find ", u"zzz", u"Action"})
        EXPECT_FALSE(commandIdNamed(miss)) << QString::fromUtf16(miss).toStdString();
}
