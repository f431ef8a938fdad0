// The commands' keys in the documents' editors: the window's commands hold them, no editor does.
#include <gtest/gtest.h>

#include <QAction>

#include "TestSupport.h"
#include "app/Composition.h"
#include "app/FeatureSet.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"
#include "app/ShortcutQueries.h"
#include "core/commands/CommandIds.h"
#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"

namespace {
QStringList heldByEditor(const MainWindow& w, const DocEditor* e)
{
    QStringList held;
    for (const QKeySequence& k : w.shortcuts().commandKeys())
        if (e->bindsKey(k))
            held << k.toString();
    return held;
}
} // namespace

// A key the menu shows for a command runs that command: the editor component's own binding of
// the same key (Ctrl+T swapped lines, Ctrl+L cut one, Ctrl+D doubled the selection) is gone,
// in the first editor, in later ones and after a key is given to a command.
TEST(CommandKeys, NoEditorHoldsACommandsKey)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    Composition::makeFeatures(w);
    ASSERT_NE(w.editorAt(-1), nullptr);
    const QList<QKeySequence> keys = w.shortcuts().commandKeys();
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_T)));
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_D)));
    EXPECT_EQ(heldByEditor(w, w.editorAt(-1)), QStringList());

    w.newDocumentTab();
    EXPECT_EQ(heldByEditor(w, w.editorAt(-1)), QStringList());
    // Keys no command holds stay the editor's.
    EXPECT_TRUE(w.editorAt(-1)->bindsKey(QKeySequence(Qt::CTRL | Qt::Key_Left)));
    EXPECT_TRUE(w.editorAt(-1)->bindsKey(QKeySequence(Qt::CTRL | Qt::Key_U)));

    w.actionRegistry().actionToPlace(cmd::mi_insertcustomtag)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    w.shortcuts().releaseCommandKeys();
    for (int i = 0; i < w.documents()->tabs().count(); ++i)
        EXPECT_FALSE(w.editorAt(i)->bindsKey(QKeySequence(Qt::CTRL | Qt::Key_U))) << i;
}
