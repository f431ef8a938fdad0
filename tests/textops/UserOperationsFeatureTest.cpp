// The recorded user operations' panel over a window host: its tool bar and commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include "../documents/DocumentsHostTestSupport.h"
#include "MadeCommands.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/windows/WindowTable.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "textops/useroperations/UserOperationsFeature.h"

namespace {
struct UserOperationsFeatureTest : DocumentsHostTest
{
    WindowTable windows{&host.window, nullptr, &host.registry};
    ContextMenuHost menus{&host.window, host.registry, host.activeDocument()};
    UserOperationsFeature feature{&host.window, host.registry, windows, host.documents().tabs(), menus.history()};
};
} // namespace

// The panel's tool bar and its commands are made when the panel first shows: then it holds its
// buttons in order, off as they were set while they were no QActions yet.
TEST_F(UserOperationsFeatureTest, ThePanelsToolBarMadeOnFirstShowHoldsItsButtonsWithTheirState)
{
    ActionRegistry& actions = host.registry;
    EXPECT_EQ(madeCommand(actions, cmd::mi_operations3), nullptr);
    EXPECT_EQ(host.window.findChild<QToolBar*>(QStringLiteral("tbOperations")), nullptr);

    host.window.show();
    actions.actionToPlace(cmd::mi_operation)->trigger();
    auto* bar = host.window.findChild<QToolBar*>(QStringLiteral("tbOperations"));
    ASSERT_NE(bar, nullptr);
    QStringList names;
    for (const QAction* a : bar->actions()) {
        names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        if (!a->isSeparator()) {
            // Nothing is chosen: all but the groups' manager are off.
            EXPECT_EQ(a->isEnabled(), a->objectName() == QLatin1String("mi_operations10")) << qPrintable(a->objectName());
            EXPECT_FALSE(a->icon().isNull()) << qPrintable(a->objectName());
            EXPECT_EQ(a->property("category").toString(), QStringLiteral("Események"));
        }
    }
    EXPECT_EQ(names,
              QStringList({"mi_operations0", "mi_operations9", "|", "mi_operations10", "|", "mi_operations6", "mi_operations1",
                           "mi_operations4", "mi_operations2", "mi_operations3"}));
}
