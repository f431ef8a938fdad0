// The commands' keys in the documents' editors, and the tag pair Ctrl+T stands for.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include "TestSupport.h"
#include "app/Composition.h"
#include "app/FeatureSet.h"
#include "app/MainWindow.h"
#include "editor/lang/LangDefinitions.h"
#include "app/ShortcutQueries.h"
#include "core/commands/CommandIds.h"
#include "documents/view/DocumentTabs.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/LangActions.h"

namespace {
QStringList heldByEditor(const MainWindow& w, const DocEditor* e)
{
    QStringList held;
    for (const QKeySequence& k : w.shortcuts().commandKeys())
        if (e->bindsKey(k))
            held << k.toString();
    return held;
}

// Answers the tag-pair dialog the command opens with `tag`.
void answerTagDialog(const QString& tag)
{
    QTimer::singleShot(0, [tag] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("lsttagpair"));
        ASSERT_NE(combo, nullptr);
        combo->setEditText(tag);
        dialog->accept();
    });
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

TEST(CommandKeys, TagPairGoesAroundTheSelectionOrTheCaret)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    Composition::makeFeatures(w);
    DocEditor* e = w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    QAction* pair = w.actionRegistry().actionToPlace(cmd::mi_insertcustomtag);
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->isEnabled());
    // The language commands' own twin, out of every menu, may be disabled by the window's
    // updates: the menu item still runs the command.
    for (QAction* own : w.features().langActions->actions())
        own->setEnabled(false);

    e->setText(QStringLiteral("ab"));
    e->setSelStart(1);
    answerTagDialog(QStringLiteral("div"));
    pair->trigger();
    EXPECT_EQ(e->text(), QStringLiteral("a<div></div>b"));
    EXPECT_EQ(e->selStart(), 6); // between the tags

    e->setText(QStringLiteral("one two"));
    e->setSelStart(4);
    e->setSelLength(3);
    answerTagDialog(QStringLiteral("b"));
    pair->trigger();
    EXPECT_EQ(e->text(), QStringLiteral("one <b>two</b>"));
    EXPECT_EQ(e->selText(), QStringLiteral("<b>two</b>"));
}
