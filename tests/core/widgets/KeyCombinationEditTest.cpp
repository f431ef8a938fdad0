// The shortcut field: one key combination, never a chord of several.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "core/widgets/KeyCombinationEdit.h"

TEST(KeyCombinationEdit, KeepsOneCombination)
{
    KeyCombinationEdit edit;
    QSignalSpy finished(&edit, &QKeySequenceEdit::editingFinished);
    // A modifier alone records nothing; the combination ends the recording at once.
    QTest::keyPress(&edit, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(edit.keySequence().isEmpty());
    QTest::keyPress(&edit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(edit.keySequence(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(finished.size(), 1);
    QTest::keyRelease(&edit, Qt::Key_K, Qt::ControlModifier);
    QTest::keyRelease(&edit, Qt::Key_Control, Qt::NoModifier);
    // The next combination replaces it instead of making "Ctrl+K, Ctrl+X".
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.keySequence(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(finished.size(), 2);
    // A chord set from code keeps its first combination.
    edit.setKeySequence(QKeySequence(QStringLiteral("Ctrl+K, Ctrl+X")));
    EXPECT_EQ(edit.keySequence(), QKeySequence(QStringLiteral("Ctrl+K")));
    // Waiting for a second key that never comes changes nothing.
    QTest::qWait(1200);
    EXPECT_EQ(edit.keySequence(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(finished.size(), 2);
}
