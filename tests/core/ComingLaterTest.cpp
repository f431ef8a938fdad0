// Commands of features not built yet stay disabled and say so.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolTip>

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

// Marks one of two commands and then enables it, so the mark has to win over a later setEnabled.
// The unmarked mi_now is the control: it must stay enabled.
TEST(ComingLater, CommandStaysDisabledWhoeverEnablesItAndSaysWhy)
{
    QMainWindow window;
    ActionRegistry registry;
    // The row of mi_later brings a tip text of its own, so the check of the status tip below also
    // shows that the mark's text prevails over it.
    registry.build(&window, QStringLiteral("M\tmi_file\tFájl\nA\tmi_later\tKésőbbi\t\tRégi tipp\nA\tmi_now\tMost\nE\n"));
    QAction* later = registry.actionToPlace(ActionId{"mi_later"});
    QAction* now = registry.actionToPlace(ActionId{"mi_now"});
    ASSERT_TRUE(later && now);

    registry.markComingLater(ActionId{"mi_later"});
    ActionRegistry::markComingLater(static_cast<QAction*>(nullptr)); // ignored
    later->setEnabled(true);                                         // as start-up does for every command

    EXPECT_FALSE(later->isEnabled());
    EXPECT_TRUE(ActionRegistry::isComingLater(later));
    EXPECT_EQ(later->statusTip(), ActionRegistry::comingLaterText());
    EXPECT_TRUE(later->toolTip().startsWith(QStringLiteral("Későbbi")));
    EXPECT_TRUE(now->isEnabled());
    EXPECT_FALSE(ActionRegistry::isComingLater(now));
}

namespace {
// Records the status tips that reach a window.
struct StatusTips : QObject
{
    QStringList tips;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::StatusTip)
            tips << static_cast<QStatusTipEvent*>(e)->tip();
        // False lets the event go on to the window; the filter only listens.
        return false;
    }
};
} // namespace

TEST(ComingLater, MenusShowTheTipOverTheDisabledItem)
{
    QMainWindow window;
    ActionRegistry registry;
    // Here the mark comes from the sixth field of the row, with no call of markComingLater.
    registry.build(&window, QStringLiteral("M\tmi_file\tFájl\nA\tmi_later\tKésőbbi\t\t\tl\nA\tmi_now\tMost\nE\n"));
    QAction* later = registry.actionToPlace(ActionId{"mi_later"});
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->isEnabled()); // the table's "l" flag
    QMenu* menu = registry.menu(cmd::menu::mi_file);
    ASSERT_TRUE(menu);
    StatusTips statusTips;
    window.installEventFilter(&statusTips);
    // popup shows the menu and returns at once, where exec would block the test. The menu has to
    // be laid out before actionGeometry is asked for the item's place.
    menu->popup(QPoint(0, 0));
    const QPoint over = menu->actionGeometry(later).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(menu->mapToGlobal(over)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the recorded tips can be compared right away; the
    // list must hold exactly one.
    QCoreApplication::sendEvent(menu, &move);
    EXPECT_EQ(statusTips.tips, QStringList{ActionRegistry::comingLaterText()});
    // Stands in for the pointer resting over the item, which would otherwise need a wait for the
    // tooltip delay.
    QHelpEvent help(QEvent::ToolTip, over, menu->mapToGlobal(over));
    QCoreApplication::sendEvent(menu, &help);
    EXPECT_EQ(QToolTip::text(), later->toolTip());
    menu->hide();
}
