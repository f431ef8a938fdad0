// The clipboard history panel: its list follows the history, its commands work on the entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>

#include "MadeCommands.h"
#include "TestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/commands/ClipboardHistory.h"
#include "tools/clipboard/ClipboardPanel.h"

namespace {
// The panel's commands come from the main window's action table.
struct Commands
{
    QMainWindow window;
    ActionRegistry actions;
    Commands() { actions.build(&window, ActionRegistry::defaultTable()); }
};
} // namespace

TEST(ClipboardPanel, ListFollowsTheHistoryAndCommandsUseTheSelectedEntry)
{
    FakeMessages messages;
    Commands commands;
    ClipboardHistory history;
    ClipboardPanel panel(history, commands.actions, nullptr);
    for (const char* t : {"one", "two", "three"})
        history.recordProgramCopy(QString::fromLatin1(t));
    ASSERT_EQ(panel.list()->count(), 3);
    EXPECT_EQ(panel.list()->item(0)->text(), QStringLiteral("three"));

    QStringList inserted;
    QObject::connect(&panel, &ClipboardPanel::insertRequested, [&](const QString& t) { inserted << t; });
    panel.list()->setCurrentRow(1);
    panel.insertEntry(-1, false);
    EXPECT_EQ(inserted, QStringList{QStringLiteral("two")});
    panel.insertEntry(2, true); // with Ctrl: onto the clipboard instead
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one"));
    EXPECT_EQ(inserted.size(), 1);

    // Cut moves the selected entry to the clipboard and out of the list.
    panel.list()->setCurrentRow(0);
    EXPECT_TRUE(panel.cutEntry());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("three"));
    EXPECT_EQ(history.items(), (QStringList{QStringLiteral("two"), QStringLiteral("one")}));

    panel.setLimit(1);
    EXPECT_EQ(history.items(), QStringList{QStringLiteral("two")});
    EXPECT_EQ(commands.actions.text(cmd::mi_clipbrd3), QStringLiteral("Utolsó 1 db előzmény tárolása"));
    EXPECT_EQ(commands.actions.actionToPlace(cmd::mi_clipbrd3)->property("Tag").toInt(), 1);

    QStringList saved;
    QObject::connect(&panel, &ClipboardPanel::newDocumentRequested, [&](const QString&, const QString& t) { saved << t; });
    history.setLimit(0);
    history.recordProgramCopy(QStringLiteral("x"));
    panel.saveAll();
    EXPECT_EQ(saved, QStringList{QStringLiteral("x\n===============\ntwo")});

    // Empty: the first press empties the list, the second hides the panel.
    panel.show();
    panel.clearOrHide();
    EXPECT_TRUE(history.items().isEmpty());
    EXPECT_TRUE(panel.isVisible());
    panel.clearOrHide();
    EXPECT_FALSE(panel.isVisible());
    panel.saveEntry(); // nothing to save
    EXPECT_EQ(saved.size(), 1);
}

TEST(ClipboardPanel, SourceChoiceIsExclusive)
{
    FakeMessages messages;
    Commands commands;
    ClipboardHistory history;
    ClipboardPanel panel(history, commands.actions, nullptr);
    QAction* system = commands.actions.actionToPlace(cmd::mi_clipbrd0);
    QAction* own = commands.actions.actionToPlace(cmd::mi_clipbrd7);
    ASSERT_TRUE(system && own);
    EXPECT_TRUE(own->isChecked());
    system->trigger();
    EXPECT_EQ(history.source(), ClipboardHistory::Source::SystemCopies);
    EXPECT_FALSE(own->isChecked());
    history.setSource(ClipboardHistory::Source::ProgramCopies);
    EXPECT_TRUE(own->isChecked());
    EXPECT_FALSE(system->isChecked());
}

// The switch that makes a double-clicked word take the clipboard's text is on the panel's menu,
// and the user can turn it on.
TEST(ClipboardPanel, MenuHoldsTheTableCommandsWithTheReplaceSwitch)
{
    FakeMessages messages;
    Commands commands;
    ClipboardHistory history;
    ClipboardPanel panel(history, commands.actions, nullptr);
    // The commands are made with the menu, showing what was set before.
    EXPECT_EQ(madeCommand(commands.actions, cmd::mi_clipbrd3), nullptr);
    EXPECT_EQ(madeCommand(commands.actions, cmd::mi_clipbrd0), nullptr);
    history.setSource(ClipboardHistory::Source::SystemCopies);
    panel.setLimit(7);
    QStringList names;
    for (QAction* a : panel.menu()->actions())
        if (!a->isSeparator())
            names << a->objectName();
    EXPECT_EQ(names,
              QStringList({"mi_clipbrd1", "mi_clipbrd2", "mi_clipbrd3", "mi_clipbrd4", "mi_clipbrd5", "mi_clipbrd6", "mi_clipbrd0",
                           "mi_clipbrd7", "mi_clipbrd8", "mi_clipbrd9"}));
    EXPECT_TRUE(commands.actions.isChecked(cmd::mi_clipbrd0));
    EXPECT_FALSE(commands.actions.isChecked(cmd::mi_clipbrd7));
    EXPECT_EQ(commands.actions.actionToPlace(cmd::mi_clipbrd3)->property("Tag").toInt(), 7);
    EXPECT_TRUE(commands.actions.text(cmd::mi_clipbrd3).contains(QLatin1Char('7')));
    QAction* replace = commands.actions.actionToPlace(cmd::mi_clipbrd9);
    ASSERT_TRUE(replace);
    EXPECT_TRUE(replace->isCheckable());
    EXPECT_FALSE(replace->isChecked());
    replace->trigger();
    EXPECT_TRUE(replace->isChecked());
}

// The list is made when the panel first shows; the copies recorded before are in it, and what
// waited for the list (the edit commands' target) gets it then.
TEST(ClipboardPanel, ListIsMadeWhenFirstShownWithTheCopiesRecordedBefore)
{
    FakeMessages messages;
    Commands commands;
    ClipboardHistory history;
    ClipboardPanel panel(history, commands.actions, &commands.window);
    QListWidget* handed = nullptr;
    panel.whenContentsMade([&] { handed = panel.list(); });
    for (const char* t : {"one", "two"})
        history.recordProgramCopy(QString::fromLatin1(t));
    EXPECT_FALSE(panel.contentsMade());
    EXPECT_EQ(panel.widget(), nullptr);
    EXPECT_EQ(handed, nullptr);

    commands.window.show();
    panel.show();
    ASSERT_TRUE(panel.contentsMade());
    EXPECT_EQ(handed, panel.list());
    EXPECT_EQ(panel.widget(), panel.list());
    ASSERT_EQ(panel.list()->count(), 2);
    EXPECT_EQ(panel.list()->item(0)->text(), QStringLiteral("two"));
    EXPECT_EQ(panel.currentEntry(), QStringLiteral("two"));
    history.recordProgramCopy(QStringLiteral("three"));
    EXPECT_EQ(panel.list()->count(), 3);
}
