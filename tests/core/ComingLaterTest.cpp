// Commands of features not built yet stay disabled and say so.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>

#include "core/commands/ActionRegistry.h"

TEST(ComingLater, CommandStaysDisabledWhoeverEnablesItAndSaysWhy)
{
    QMainWindow window;
    ActionRegistry registry;
    registry.build(&window, QStringLiteral("M\tmi_file\tFájl\nA\tmi_later\tKésőbbi\t\tRégi tipp\nA\tmi_now\tMost\nE\n"));
    QAction* later = registry.action(QStringLiteral("mi_later"));
    QAction* now = registry.action(QStringLiteral("mi_now"));
    ASSERT_TRUE(later && now);

    registry.markComingLater(QStringLiteral("mi_later"));
    registry.markComingLater(QStringLiteral("no_such_command"));   // ignored
    later->setEnabled(true);   // as start-up does for every command

    EXPECT_FALSE(later->isEnabled());
    EXPECT_TRUE(ActionRegistry::isComingLater(later));
    EXPECT_EQ(later->statusTip(), ActionRegistry::comingLaterText());
    EXPECT_TRUE(later->toolTip().startsWith(QStringLiteral("Későbbi")));
    EXPECT_TRUE(now->isEnabled());
    EXPECT_FALSE(ActionRegistry::isComingLater(now));
}
