// The selection modes: the chosen one holds for every document editor, later ones included, and
// needs a document to be chosen.
#include <gtest/gtest.h>

#include <QMainWindow>

#include "PanelTestSupport.h"
#include "WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/commands/SelectionModes.h"
#include "editor/control/DocEditor.h"

TEST(SelectionModes, TheChosenModeHoldsForEveryEditorOnlyWithADocument)
{
    FakeSettings settings;
    QMainWindow window;
    ActionRegistry actions;
    actions.build(&window, ActionRegistry::defaultTable());
    FakeDocument active;
    SelectionModes modes(actions, active);
    DocEditor first, second;
    modes.attach(&first);
    modes.attach(&second);

    // No document in front: the choice waits.
    actions.trigger(cmd::mi_selverti);
    EXPECT_EQ(modes.mode(), SelectionMode::Normal);

    active.documents = 2;
    active.editorWidget = &first;
    actions.trigger(cmd::mi_selverti);
    EXPECT_EQ(first.selectionMode(), SelectionMode::Column);
    EXPECT_EQ(second.selectionMode(), SelectionMode::Column);
    EXPECT_TRUE(actions.isChecked(cmd::mi_selverti));
    EXPECT_FALSE(actions.isChecked(cmd::mi_selnormal));
    {
        DocEditor later;
        modes.attach(&later);
        EXPECT_EQ(later.selectionMode(), SelectionMode::Column);
    } // a closed editor is left out
    actions.trigger(cmd::mi_selhoriz);
    EXPECT_EQ(second.selectionMode(), SelectionMode::Line);
}
