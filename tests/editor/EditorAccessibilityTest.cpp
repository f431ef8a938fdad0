#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "ScintillaOf.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

// Without assistive technology listening, an editor's accessible must not be QScintilla's: that
// one counts every character before the caret on each caret move and edit.
TEST(EditorAccessibility, NoTextWalkWhileNothingListens)
{
    ASSERT_FALSE(QAccessible::isActive());
    DocEditor ed;
    ed.buffer().load("abc\ndef\n");
    ed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ed));
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&sci(ed));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->role(), QAccessible::EditableText);
    EXPECT_EQ(made->textInterface(), nullptr);
}
