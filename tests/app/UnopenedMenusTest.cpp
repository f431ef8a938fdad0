// The window's menus get their items when they first open: until then code's entries wait among
// the table's in their place, and the commands in those menus work by their keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "MadeCommands.h"
#include "ComposedWindowTest.h"
#include "TestFiles.h"
#include "app/FeatureSet.h"
#include "app/ShortcutQueries.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/window/WindowDocuments.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/EditorContextMenu.h"
#include "editor/lang/LangActions.h"

using UnopenedMenus = FullyComposedWindowTest;

TEST_F(UnopenedMenus, LanguageMenusWaitInTheEditMenuAndTheirKeysWork)
{
    ActionRegistry& registry = w.actionRegistry();
    for (MenuId id : {cmd::menu::mi_edit, cmd::menu::mi_view, cmd::menu::mi_insert, cmd::menu::mi_operationsmenu, cmd::menu::mi_headingmenu,
                      cmd::menu::mi_huncharmenu, cmd::menu::mi_text1})
        EXPECT_TRUE(!madeMenu(w, id) || madeMenu(w, id)->actions().isEmpty()) << id.name;
    EXPECT_TRUE(w.windowDocuments().editorMenu()->actions().isEmpty());

    LangActions* lang = w.windowDocuments().langActions();
    ASSERT_NE(lang, nullptr);

    // Ctrl+Shift+A reaches the language command, the edit menu never opened.
    w.show();
    ASSERT_GE(w.openDocument(writeFileBytes(root + QStringLiteral("/a.html"), "<p>x</p>")), 0);
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    DocEditor* e = w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    QSignalSpy ran(lang->action(QStringLiteral("mi_selectactualtag")), &QAction::triggered);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ran.count(), 1);
    QMenu* edit = madeMenu(w, cmd::menu::mi_edit);
    ASSERT_NE(edit, nullptr) << "a menu bar's menu";
    EXPECT_TRUE(edit->actions().isEmpty());

    // Opened, the menu holds its entries, the language menus among them; the editor's menu makes
    // its items too.
    emit edit->aboutToShow();
    const QList<QAction*> entries = edit->actions();
    const qsizetype format = entries.indexOf(lang->formatMenu()->menuAction());
    EXPECT_GE(format, 0);
    EXPECT_GT(entries.indexOf(lang->modeMenu()->menuAction()), format);
    EXPECT_FALSE(entries.contains(madeCommand(registry, cmd::mi_parse))) << "one formatting item: the language menu's";
    EditorContextMenu* editorMenu = w.windowDocuments().editorMenu();
    emit editorMenu->aboutToShow();
    QMenu* operations = editorMenu->findChild<QMenu*>(QStringLiteral("mioperations"));
    ASSERT_NE(operations, nullptr);
    EXPECT_EQ(operations->actions().value(2), w.actionRegistry().actionToPlace(cmd::miview1))
        << "the file manager's item after the favourites";
    CommandRuns closing(w.actionRegistry(), cmd::mi_closefile);
    editorMenu->item(QStringLiteral("miclose2"))->trigger();
    EXPECT_EQ(closing.count, 1);
}

// A command becomes a QAction when something needs one: the start leaves those of unopened menus
// without a key as table rows, and one asked for later comes with what features gave it.
TEST_F(UnopenedMenus, CommandsNobodyNeedsYetAreNoQActionsAndComeWhole)
{
    ActionRegistry& registry = w.actionRegistry();
    w.shortcuts().applyStored({QStringLiteral("mi_newjs|Ctrl+Alt+J"), QStringLiteral("no_such|Ctrl+Alt+K")});
    w.shortcuts().releaseCommandKeys();
    for (ActionId id : std::initializer_list<ActionId>{cmd::mi_newsel, cmd::mi_insertguid, cmd::mi_bold, cmd::mi_text61, cmd::mi_css2,
                                                       cmd::miwebpagescale1})
        EXPECT_EQ(madeCommand(registry, id), nullptr) << id.name;
    QAction* js = madeCommand(registry, cmd::mi_newjs);
    ASSERT_NE(js, nullptr) << "a stored key makes its command";
    EXPECT_EQ(js->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+J")));
    EXPECT_TRUE(w.actions().contains(js)) << "on the window, for its key";

    // Set up by their features when made: the zoom step's group, the style command's state.
    QAction* zoom = w.actionRegistry().actionToPlace(cmd::miwebpagescale1);
    EXPECT_TRUE(zoom->isCheckable());
    EXPECT_NE(zoom->actionGroup(), nullptr);
    EXPECT_FALSE(w.actionRegistry().isEnabled(cmd::mi_css2)) << "no style row chosen";
}
