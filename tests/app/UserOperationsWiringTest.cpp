// Recorded user operations in the main window: the editor's accent panel, run in the window's
// input dialog, is recorded, stored from the operations panel and run again on other text; the
// panel's commands are off while nothing is chosen. The panel's own tool bar is tested in the
// textops area.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "MadeCommands.h"
#include "TestSupport.h"
#include "app/Composition.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "textops/useroperations/UserOperationsFeature.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

namespace {
bool enabled(MainWindow& w, ActionId name)
{
    return w.actionRegistry().isEnabled(name);
}

// The main window with all its features.
struct FeatureWindow
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages messages; // after the window, which presents messages itself

    FeatureWindow() { Composition::makeFeatures(w); }
};
} // namespace

TEST(UserOperationsWiring, AnAccentRunIsStoredAndRunsAgainOnTheCaretLine)
{
    FeatureWindow window;
    MainWindow& w = window.w;
    DocEditor* e = w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    for (ActionId name : std::initializer_list<ActionId>{cmd::mi_operations0, cmd::mi_operations9, cmd::mi_operations1, cmd::mi_operations2,
                                                         cmd::mi_operations3, cmd::mi_operations4, cmd::mi_operations6})
        EXPECT_FALSE(enabled(w, name)) << name.name << " is on with nothing chosen";

    e->buffer().setText(QStringLiteral("árvíztűrő"));
    // The dialog runs modally: once it is up, choose "Ékezettelenítés" and run.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* run = top->isVisible() ? top->findChild<QPushButton*>(QStringLiteral("btlaunch1")) : nullptr;
            if (run && run->isVisible()) {
                poll.stop();
                top->findChild<QRadioButton*>(QStringLiteral("chkhunhtml5"))->setChecked(true);
                run->click();
                return;
            }
        }
    });
    poll.start(10);
    w.actionRegistry().trigger(cmd::mi_specchars);
    EXPECT_EQ(e->buffer().text(), QStringLiteral("arvizturo"));
    ASSERT_TRUE(enabled(w, cmd::mi_operations6)); // armed for the captured run

    w.actionRegistry().trigger(cmd::mi_operations6);
    EXPECT_FALSE(enabled(w, cmd::mi_operations6));
    EXPECT_EQ(w.features().userOperations->titles(), QStringList{QStringLiteral("Ékezettelenítés")});
    ASSERT_TRUE(enabled(w, cmd::mi_operations0)); // the stored operation is the chosen one

    e->buffer().setText(QStringLiteral("első\nőszi ünnep"));
    e->setCaretXY({1, 2});
    w.actionRegistry().trigger(cmd::mi_operations0); // no selection: the caret's line
    EXPECT_EQ(e->buffer().text(), QStringLiteral("első\noszi unnep"));

    w.actionRegistry().trigger(cmd::mi_operations3);
    EXPECT_TRUE(w.features().userOperations->titles().isEmpty());
    EXPECT_FALSE(enabled(w, cmd::mi_operations0));
}
