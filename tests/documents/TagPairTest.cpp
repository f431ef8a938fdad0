// The tag pair Ctrl+T stands for, over a window host that holds the documents: the menu's command
// runs the language commands' own, around the selection or at the caret.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include "DocumentsHostTestSupport.h"
#include "core/commands/CommandIds.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangActions.h"

namespace {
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

TEST(TagPair, GoesAroundTheSelectionOrTheCaret)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    DocEditor* e = host.editorAt(-1);
    ASSERT_NE(e, nullptr);
    QAction* pair = host.registry.actionToPlace(cmd::mi_insertcustomtag);
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->isEnabled());
    // The language commands' own twin, out of every menu, may be disabled by the window's
    // updates: the menu item still runs the command.
    for (QAction* own : host.windowDocuments().langActions()->actions())
        own->setEnabled(false);

    e->buffer().setText(QStringLiteral("ab"));
    e->setSelStart(1);
    answerTagDialog(QStringLiteral("div"));
    pair->trigger();
    EXPECT_EQ(e->buffer().text(), QStringLiteral("a<div></div>b"));
    EXPECT_EQ(e->selStart(), 6); // between the tags

    e->buffer().setText(QStringLiteral("one two"));
    e->setSelStart(4);
    e->setSelLength(3);
    answerTagDialog(QStringLiteral("b"));
    pair->trigger();
    EXPECT_EQ(e->buffer().text(), QStringLiteral("one <b>two</b>"));
    EXPECT_EQ(e->selText(), QStringLiteral("<b>two</b>"));
}
