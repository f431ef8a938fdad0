// The shortcuts of the action table as a user presses them.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>

#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"

// Qt names the main keyboard's Enter "Return" and the keypad's "Enter": a row written
// "Alt+Enter" answers only the keypad, so the key the menu shows seems to do nothing.
TEST(ActionTableKeys, EnterMeansTheMainKeyboardsReturn)
{
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    ASSERT_FALSE(actions.actions().isEmpty());
    for (const QAction* action : actions.actions())
        for (const QKeySequence& key : action->shortcuts())
            for (int i = 0; i < key.count(); ++i)
                EXPECT_NE(key[i].key(), Qt::Key_Enter) << action->objectName().toStdString() << " " << key.toString().toStdString();
}
