// The shared context menu, the used-actions history and the editor's menu as the main window
// puts them together from every area. The copy popups and the file area's items are tested in
// their areas.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QCursor>
#include <QApplication>
#include <QShortcut>
#include <QTimer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "MadeCommands.h"
#include "ComposedWindowTest.h"
#include "PanelTestSupport.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "editor/events/LastEditJump.h"
#include "app/Composition.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "app/MainWindow.h"
#include "documents/window/WindowDocuments.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/lang/LangDefinitions.h"
#include "app/EditorEventWiring.h"
#include "app/FeatureSet.h"
#include "files/FileManagerFeature.h"
#include "app/SecondaryWindows.h"
#include "tools/output/OutputListPanel.h"
#include "app/toolbars/FrameWiring.h"
#include "editor/lang/LangActions.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/CodeTemplates.h"
#include "core/Services.h"
#include "core/ProgramFolders.h"
#include "core/settings/Settings.h"
#include "files/favourites/FavouritesPanel.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/EditorContextMenu.h"
#include "html/insertion/TemplateInsertion.h"

TEST(ContextMenuWiring, OneHistoryEntryRunsAtOnceAndTheCommandsWork)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    Composition::makeFeatures(w);
    FakeMessages messages; // after the window, which presents messages itself
    ContextMenuHost* menus = w.features().contextMenus;
    ASSERT_NE(menus, nullptr);
    for (ActionId name :
         std::initializer_list<ActionId>{cmd::mi_usedactions, cmd::mi_lastevent, cmd::mi_lstedt, cmd::mi_datetime, cmd::mi_insertguid,
                                         cmd::mi_color, cmd::mi_cdechange, cmd::mi_tidycontrol, cmd::mi_pastespecial})
        EXPECT_FALSE(ActionRegistry::isComingLater(w.actionRegistry().actionToPlace(name))) << name.name;
    EXPECT_EQ(w.actionRegistry().actionToPlace(cmd::mi_usedactions)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    EXPECT_EQ(w.actionRegistry().actionToPlace(cmd::mi_lastevent)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return));

    // An empty history says so, with its line break.
    w.actionRegistry().trigger(cmd::mi_usedactions);
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("Az előzménylista üres!\nHasználj")));

    DocEditor* e = w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    w.actionRegistry().trigger(cmd::mi_insertguid); // records itself
    ASSERT_EQ(menus->history().entries(), QStringList({"mi_insertguid"}));
    EXPECT_EQ(e->buffer().text().size(), 38);
    w.actionRegistry().trigger(cmd::mi_usedactions); // one entry: runs without a menu
    EXPECT_EQ(e->buffer().text().size(), 76);
    EXPECT_FALSE(menus->usedActionsMenu()->isVisible());
    EXPECT_EQ(menus->history().entries().size(), 1);
    // The freeze box of the edit-help page, wherever it is, keeps the list as it is.
    {
        QCheckBox freeze;
        freeze.setObjectName(QStringLiteral("chk_htmlhelp4"));
        freeze.setChecked(true);
        w.actionRegistry().trigger(cmd::mi_datetime);
        menus->menu()->hide();
        EXPECT_EQ(menus->history().entries(), QStringList({"mi_insertguid"}));
        freeze.setChecked(false);
        w.actionRegistry().trigger(cmd::mi_datetime);
        menus->menu()->hide();
        EXPECT_EQ(menus->history().entries(), QStringList({"mi_datetime", "mi_insertguid"}));
    }

    // The last edit: nothing edited says that there is nowhere to go yet.
    messages.shown.clear();
    w.editorEventWiring().lastEdit().place().column = -1;
    w.actionRegistry().trigger(cmd::mi_lstedt);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.startsWith(QStringLiteral("Még nincs hová visszaugrani")));

    // No template used yet: the template editor says how to start. (The templates' record is
    // the program's own, so an earlier test in this process may have used one.)
    nrv::codeTemplates().lastUsed = 0;
    messages.shown.clear();
    w.actionRegistry().trigger(cmd::mi_cdechange);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.contains(QStringLiteral("[SHIFT]")));

    // A missing place is said with the path on a new line.
    messages.shown.clear();
    w.features().fileManager->showPath(QStringLiteral("/nonexistent/x"), 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, QStringLiteral("A következő hely nem található:\r\n/nonexistent/x"));
}

TEST(ContextMenuWiring, MenusAndFontSizesRecallThroughTheHistory)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    Composition::makeFeatures(w); // the HTML area inserts the font sizes
    FakeMessages messages;        // after the window, which presents messages itself
    ContextMenuHost* menus = w.features().contextMenus;
    w.show();
    menus->show(5);
    QMenu* uni = menus->menu();
    EXPECT_EQ(uni->objectName(), "pUni");
    ASSERT_EQ(uni->actions().size(), 13);
    QAction* plus3 = uni->findChild<QAction*>(QStringLiteral("_mifontsizeauto9"));
    ASSERT_NE(plus3, nullptr);
    EXPECT_EQ(plus3->text(), "+3");
    DocEditor* e = w.editorAt(-1);
    e->buffer().setText(QString());
    plus3->trigger();
    const QString inserted = e->buffer().text();
    EXPECT_TRUE(inserted.startsWith(QStringLiteral("<font size=\"+3\">"))) << inserted.toStdString();
    EXPECT_EQ(e->selStart(), inserted.size() - 7);
    EXPECT_EQ(menus->history().entries().first(), "_mifontsizeauto9");
    EXPECT_EQ(nrv::codeTemplates().lastUsed, 48);
    // The history finds the font-size item again while it is the last menu built.
    EXPECT_EQ(menus->findAutoMenuItem(QStringLiteral("_mifontsizeauto9")), plus3);
    menus->show(26);
    EXPECT_EQ(uni->actions().size(), 9);
    EXPECT_EQ(menus->findAutoMenuItem(QStringLiteral("_mifontsizeauto9")), nullptr);
    uni->hide();
    // A kind without items leaves the menu empty and hidden.
    menus->show(12);
    EXPECT_TRUE(uni->actions().isEmpty());
    EXPECT_FALSE(uni->isVisible());
}

TEST(ContextMenuWiring, EditorMenuOffersWhatFitsTheText)
{
    TempProgramFolder folder;
    FakeSettings settings;
    settings.values[Setting::EditorHyperLinkBrowserPrefixes] = QStringLiteral("http:// https:// www.");
    LangDefinitions definitions;
    MainWindow w{definitions};
    FakeMessages messages; // after the window, which presents messages itself
    DocEditor* e = w.editorAt(-1);
    e->buffer().setText(QStringLiteral("<p style=\"color: #ff0000\">See https://example.org/a.zip now</p>"));
    QMenu menu;
    menu.addAction(QStringLiteral("Kivágás"));
    auto at = [&](const QString& what, int offset = 1) {
        e->setSelStart(int(e->buffer().text().indexOf(what)) + offset);
        w.features().contextMenus->prepareEditorMenu(&menu, e, {}, true);
        return actionTexts(menu.actions());
    };
    QStringList items = at(QStringLiteral("https"));
    EXPECT_EQ(items.mid(0, 6),
              QStringList({"Hivatkozás", "&1: Megnyitás", "&2: Letöltés", "&3: Futtatás", "&4: Előnézet", "&5: Részletek"}));
    EXPECT_EQ(items.last(), "Kivágás");
    items = at(QStringLiteral("#ff"));
    EXPECT_EQ(items.mid(0, 3), QStringList({"#ff0000", "Színérték...", "Színlopás"}));
    EXPECT_EQ(items.size(), 5); // the earlier section went
    items = at(QStringLiteral("<p"));
    EXPECT_EQ(items.first(), "<p>");
    EXPECT_TRUE(items.contains(QStringLiteral("Aktuális elem kijelölése")));
    items = at(QStringLiteral("now"));
    EXPECT_EQ(items.first(), "Szöveg");
    EXPECT_TRUE(items.contains(QStringLiteral("GUID azonosító")));
    EXPECT_TRUE(items.contains(QStringLiteral("SHA-256 ellenőrzőösszeg")));
}

// A right click on a misspelt word puts its suggestions first in the editor's menu, and the
// menu keeps no suggestions for a word that is right.
TEST(ContextMenuWiring, EditorMenuStartsWithTheSuggestionsForAMisspeltWord)
{
    if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
        GTEST_SKIP() << "the en_US dictionary (hunspell-en-us) is needed";
    TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Modules/Dict")));
    FakeSettings settings;
    settings.values[Setting::SpellDictonaryName] = QStringLiteral("hunspell::en_US.aff::en_US.dic");
    LangDefinitions definitions;
    MainWindow w{definitions};
    Composition::makeWindowFeatures(w); // the spelling dock answers the suggestions
    FakeMessages messages;
    w.resize(800, 600);
    w.show();
    DocEditor* e = w.editorAt(-1);
    e->buffer().setText(QStringLiteral("See the wrold now"));
    QCursor::setPos(w.mapToGlobal(QPoint(-50, -50))); // from the keyboard: the menu is for the caret's word
    QMenu* menu = w.windowDocuments().editorMenu();
    const auto openAt = [&](int index) {
        e->setSelStart(index);
        emit e->customContextMenuRequested(e->rect().center());
        QAction* spelling = menu->actions().first();
        return spelling->objectName() == QLatin1String("mi_spellget") && spelling->isVisible() ? spelling->menu() : nullptr;
    };
    QMenu* suggestions = openAt(10);
    ASSERT_NE(suggestions, nullptr);
    menu->hide();
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Szöveg")); // the text's own items come after
    QAction* world = nullptr;
    for (QAction* a : suggestions->actions())
        if (a->toolTip() == QStringLiteral("world"))
            world = a;
    ASSERT_NE(world, nullptr);
    world->trigger();
    EXPECT_EQ(e->buffer().text(), QStringLiteral("See the world now"));

    EXPECT_EQ(openAt(5), nullptr); // "the"
    menu->hide();
    EXPECT_FALSE(ActionRegistry::isComingLater(menu->findChild<QAction*>(QStringLiteral("mi_spellget"))));
}

// The editor menu's favourites items carry the favourites commands' captions and add the
// document, then its folder.
TEST_F(ComposedWindowTest, EditorMenuAddsTheDocumentAndItsFolderToTheFavourites)
{
    const QString page = root + QStringLiteral("/a.html");
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>x</p>");
    f.close();
    w.show();
    ASSERT_GE(w.openDocument(page), 0);
    EditorContextMenu* menu = w.windowDocuments().editorMenu();
    menu->refresh();
    QAction* file = menu->item(QStringLiteral("mitofav1"));
    QAction* dir = menu->item(QStringLiteral("mitofav2"));
    EXPECT_FALSE(ActionRegistry::isComingLater(file));
    EXPECT_EQ(file->text(), w.actionRegistry().text(cmd::mi_favfile) + QStringLiteral(": a.html"));
    EXPECT_EQ(dir->text(), w.actionRegistry().text(cmd::mi_favdir) + QStringLiteral(": ") + QDir(root).dirName());
    const auto said = [&](const QString& text) {
        return std::any_of(messages.shown.begin(), messages.shown.end(), [&](const FakeMessages::Entry& m) { return m.text == text; });
    };
    file->trigger();
    EXPECT_TRUE(said(QStringLiteral("Felvéve a kedvencek közé: ") + page));
    dir->trigger();
    EXPECT_TRUE(said(QStringLiteral("Felvéve a kedvencek közé: ") + root + QLatin1Char('/')));
}

TEST(ContextMenuWiring, TabsToolBarsSelectionsAndSaveRaiseTheirKinds)
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    MainWindow w{definitions};
    Composition::makeFeatures(w); // the documents' tab menu and save folders
    FakeMessages messages;        // after the window, which presents messages itself
    ContextMenuHost* menus = w.features().contextMenus;
    ASSERT_NE(menus, nullptr);
    w.show();
    QMenu* uni = menus->menu();

    // The selections' and the jumps' commands list their items in the shared menu.
    w.features().langActions->action(QStringLiteral("mi_select"))->trigger();
    EXPECT_EQ(uni->actions().size(), 5);
    uni->hide();
    w.features().langActions->action(QStringLiteral("mi_gotos"))->trigger();
    EXPECT_EQ(actionTexts(uni->actions()).count(QStringLiteral("-")), 3);
    uni->hide();

    // A right click on a document tab: its close item, which closes that tab.
    const int second = w.newDocumentTab();
    const int before = w.tabWidget()->count();
    QTabBar* bar = w.tabWidget()->tabBar();
    emit bar->customContextMenuRequested(bar->tabRect(second).center());
    ASSERT_TRUE(uni->isVisible());
    EXPECT_TRUE(uni->actions().first()->text().endsWith(QStringLiteral(" bezárása"))) << uni->actions().first()->text().toStdString();
    uni->actions().first()->trigger();
    EXPECT_EQ(w.tabWidget()->count(), before - 1);
    uni->hide();

    // The tool bars' menu runs the tool-bar commands; its last item asks for the key page.
    QSignalSpy keys(w.frameWiring(), &FrameWiring::shortcutPageRequested);
    messages.shown.clear();
    menus->show(16);
    ASSERT_EQ(uni->actions().size(), 3);
    uni->actions().last()->trigger();
    EXPECT_EQ(keys.count(), 1);
    EXPECT_TRUE(messages.shown.isEmpty()) << (messages.shown.isEmpty() ? std::string() : messages.shown.last().text.toStdString());
    uni->hide();

    // The save button's drop-down offers folders to save in.
    auto* folders = w.findChild<QMenu*>(QStringLiteral("misave1"));
    ASSERT_NE(folders, nullptr);
    emit folders->aboutToShow();
    EXPECT_TRUE(actionTexts(folders->actions()).contains(QDir::toNativeSeparators(QDir::homePath())));
}

// The favourites button drops down the favourite files and folders (not the reopen list, the
// programs or the links), and the Tidy button the configurations with the chosen one ticked.
TEST(ContextMenuWiring, FavouritesAndTidyButtonsDropDownTheirLists)
{
    TempProgramFolder folder;
    FakeSettings settings;
    QDir().mkpath(ProgramFolders::dataPath(QStringLiteral("Modules/Tidy")));
    for (const char* name : {"html5", "strict"}) {
        QFile cfg(ProgramFolders::dataPath(QStringLiteral("Modules/Tidy/%1.cfg").arg(QLatin1String(name))));
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    }
    settings.setText(Setting::TidyActual, QStringLiteral("strict"));
    LangDefinitions definitions;
    MainWindow w{definitions};
    Composition::makeFeatures(w);
    FakeMessages messages;

    auto* favourites = w.findChild<FavouritesPanel*>();
    ASSERT_NE(favourites, nullptr);
    const QString dir = QDir::tempPath() + QLatin1Char('/');
    ASSERT_TRUE(favourites->addFavourite(dir));
    ASSERT_TRUE(favourites->addLink(QStringLiteral("https://example.org/")));
    auto* recent = w.findChild<QMenu*>(QStringLiteral("subrecenttool"));
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    EXPECT_EQ(actionTexts(recent->actions()), QStringList{dir});
    // The button shows its drop-down part only while the reopen list has entries.
    auto* button = qobject_cast<QToolButton*>(recent->parent());
    ASSERT_NE(button, nullptr);
    ReopenMenus& reopen = w.documents()->reopen();
    for (const QString& entry : reopen.list().entries())
        reopen.forget(entry);
    EXPECT_EQ(button->menu(), nullptr);
    reopen.add(dir + QStringLiteral("page.html"));
    EXPECT_EQ(button->menu(), recent);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    reopen.forget(dir + QStringLiteral("page.html"));
    EXPECT_EQ(button->menu(), nullptr);

    // The Tidy button of the output page drops down once the page's bar is made.
    auto* output = w.findChild<OutputListPanel*>();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("mitidycfg")), nullptr);
    output->toolBar();
    auto* tidy = w.findChild<QMenu*>(QStringLiteral("mitidycfg"));
    ASSERT_NE(tidy, nullptr);
    emit tidy->aboutToShow();
    const QList<QAction*> items = tidy->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1: html5"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&2: strict"));
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
}

// Ctrl+Enter is one command, the one its menu item shows. Recalling an insertion with Ctrl still
// held from the key repeats the insertion: the held key does not open the template files, and an
// empty history says so for the last-event key too.
using UsedActionsKeys = FullyComposedWindowTest;
TEST_F(UsedActionsKeys, RecallKeyRunsTheRecalledInsertionOnly)
{
    const QKeySequence recall(Qt::CTRL | Qt::Key_Return);
    QStringList holders;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->shortcuts().contains(recall))
            holders << a->objectName();
    for (QShortcut* s : w.findChildren<QShortcut*>())
        if (auto* owner = qobject_cast<QWidget*>(s->parent()); owner && s->keys().contains(recall) && owner->window() == &w)
            holders << QStringLiteral("shortcut");
    EXPECT_EQ(holders, QStringList{QStringLiteral("mi_usedactions")});

    // Nothing to recall is said by both keys, also while the user commands fill their item.
    QAction* user = w.features().contextMenus->usedActionsMenu()->findChild<QAction*>(QStringLiteral("miuser"));
    ASSERT_NE(user, nullptr);
    if (!user->menu())
        user->setMenu(new QMenu(&w));
    user->menu()->addAction(QStringLiteral("Saját parancs"));
    for (ActionId key : std::initializer_list<ActionId>{cmd::mi_usedactions, cmd::mi_lastevent}) {
        messages.shown.clear();
        w.actionRegistry().trigger(key);
        ASSERT_EQ(messages.shown.size(), 1) << key.name;
        EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("Az előzménylista üres!")));
    }

    DocEditor* e = w.editorAt(-1);
    ASSERT_NE(e, nullptr);
    nrv::codeTemplates().templates = CodeTemplates::builtinTemplates();
    TemplateInsertion* templates = w.features().templates;
    templates->setModifierSource([] { return Qt::KeyboardModifiers(); });
    w.actionRegistry().trigger(cmd::mi_bold);
    ASSERT_EQ(w.features().contextMenus->history().entries(), QStringList{QStringLiteral("mi_bold")});
    const QString once = e->buffer().text();
    ASSERT_FALSE(once.isEmpty());
    CommandRuns files(w.actionRegistry(), cmd::mi_cdechange2);
    CommandRuns editor(w.actionRegistry(), cmd::mi_cdechange);
    templates->setModifierSource([] { return Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier); });
    QTimer closer; // a template window opened by mistake must not hold the test
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(50);
    w.actionRegistry().trigger(cmd::mi_usedactions);
    EXPECT_EQ(files.count, 0);
    EXPECT_EQ(editor.count, 0);
    EXPECT_EQ(e->buffer().text().size(), 2 * once.size());
}
