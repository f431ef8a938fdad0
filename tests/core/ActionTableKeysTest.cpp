// The shortcuts of the action table as a user presses them.
#include <gtest/gtest.h>

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>

#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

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

// Two commands under one key make the key do nothing: every key of the table is one command's.
// Ctrl+L is the link dialog's, so the read-only command the file menu shows has none.
TEST(ActionTableKeys, EveryKeyIsOneCommands)
{
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    QHash<QKeySequence, QString> owners;
    for (const QAction* action : actions.actions())
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_FALSE(owners.contains(key)) << key.toString().toStdString() << ": " << owners.value(key).toStdString() << " and "
                                               << action->objectName().toStdString();
            owners.insert(key, action->objectName());
        }
    EXPECT_EQ(owners.value(QKeySequence(QStringLiteral("Ctrl+L"))), QStringLiteral("mi_link"));
    ASSERT_NE(actions.actionToPlace(cmd::mi_readonly), nullptr);
    EXPECT_TRUE(actions.actionToPlace(cmd::mi_readonly)->shortcut().isEmpty());
    EXPECT_TRUE(actions.actionToPlace(cmd::mi_readonly)->isCheckable());
}
