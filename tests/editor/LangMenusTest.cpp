/*
 * Exercises the language menus, the choice of a language mode and the editor's context menu
 * against real language definitions. Each test builds its own FreshLangDefinitions, and where an
 * editor is needed, a FakeDocument points at a local DocEditor as the active document. The tests
 * then change the definitions, the document or the selection, and read the result back from menu
 * items, emitted signals, the clipboard or the recorded messages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

#include "LangTestSupport.h"
#include "PanelTestSupport.h"
#include "WindowHostTestSupport.h"
#include "editor/lang/EditorAdaptor.h"
#include "editor/lang/EditorContextMenu.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangModeChooser.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/commands/CommandIds.h"
#include "ScintillaOf.h"

namespace {
// Separators become "-", so one list comparison checks the order, the grouping and the captions
// together.
QStringList captions(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}
} // namespace

TEST(LangMenus, LanguageItemsFollowTheDefinitions)
{
    FreshLangDefinitions fresh;
    DocEditor editor;
    FakeDocument active;
    active.editorWidget = &editor;
    LangActions actions(fresh.defs, active);
    EXPECT_EQ(captions(actions.formatMenu()),
              (QStringList{"HTML", "XML", "PHP", "SCRIPT", "STYLE", "JSP", "-", "Programnyelvek beállításai", "Súgó"}));
    EXPECT_EQ(captions(actions.modeMenu()),
              (QStringList{LangDefinitions::generalModeCaption(), "-", "HTML", "XML", "PHP", "SCRIPT", "STYLE", "JSP", "-",
                           nrv::texts().word(28)}));

    // Reloading edited definitions rebuilds both menus.
    {
        // The inner scope closes the file, which flushes the text to disk before the definitions
        // are loaded again.
        QFile f(LangDefinitions::filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[global]\nParse_Indent=  \n\n[Mine]\nProgLang=mine\n");
    }
    fresh.defs.clearLangFileLoaded();
    fresh.defs.loadLanguageDefinitions(0);
    // The caption is in upper case although the file spells the language "Mine" and "mine".
    EXPECT_EQ(captions(actions.formatMenu()).first(), QStringLiteral("MINE"));
    // One language leaves five entries: the general mode, a separator, MINE, a separator and the
    // closing item. With the six built-in languages there were ten.
    EXPECT_EQ(captions(actions.modeMenu()).size(), 5);

    // Asked after the rebuild, so the shortcuts must still be there once the menus have been made
    // again.
    EXPECT_EQ(actions.action(QStringLiteral("mi_searchinstag"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Right));
    EXPECT_EQ(actions.action(QStringLiteral("mi_selectactualtag"))->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
}

TEST(LangMenus, FormatItemFormatsTheActiveEditor)
{
    FreshLangDefinitions fresh;
    DocEditor editor;
    // The expected text has bare \n line ends, so the editor's line end mode is fixed rather than
    // left to the platform.
    sci(editor).setEolMode(QsciScintilla::EolUnix);
    editor.buffer().setText("a{c:2;b:1}");
    FakeDocument active;
    active.editorWidget = &editor;
    LangActions actions(fresh.defs, active);
    // The item is found by its caption. If none matched, nothing would be triggered and the
    // unchanged text would fail the comparison below.
    for (QAction* a : actions.formatMenu()->actions())
        if (a->text() == "STYLE")
            a->trigger();
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("a {\n  c: 2;\n  b: 1;\n}")); // the order is the meaning
}

TEST(LangMenus, ChoosingAMode)
{
    FreshLangDefinitions fresh;
    QDir().mkpath(ProgramFolders::dataPath("Patterns"));
    // Opening the temporary for writing creates an empty php.cde, closed again when the statement
    // ends. The folder has to be made first, because QFile does not create missing folders.
    QFile(ProgramFolders::dataPath("Patterns/php.cde")).open(QIODevice::WriteOnly);

    LangModeChoice c = LangModeChooser::choose(fresh.defs, "PHP", 0, false);
    EXPECT_EQ(c.menuCaption, QStringLiteral("PHP"));
    EXPECT_EQ(c.documentMode, QStringLiteral("PHP"));
    // The choice also changes the definitions object itself, so the calls below run one after
    // another on the same state.
    EXPECT_EQ(fresh.defs.ActualProgLanguage, QStringLiteral("php"));
    EXPECT_TRUE(c.completionTrigger.isNull()); // php has no trigger character
    EXPECT_EQ(c.clipLibrary, ProgramFolders::dataPath("Patterns/php.cde"));
    EXPECT_TRUE(c.chmPath.endsWith("Modules/Docs/PHP/php_manual_en.chm")) << qPrintable(c.chmPath);
    EXPECT_EQ(c.chmCaption, QStringLiteral("php_manual_en.chm"));
    EXPECT_TRUE(c.caseSensitive);

    // A locked clip list stays; html triggers completion with "<" and ignores case.
    c = LangModeChooser::choose(fresh.defs, "HTML", 0, true);
    // The last argument is the lock: with true the result names no clip library, even though a
    // language was chosen.
    EXPECT_TRUE(c.clipLibrary.isEmpty());
    EXPECT_EQ(c.completionTrigger, QChar('<'));
    EXPECT_FALSE(c.caseSensitive);

    // The automatic mode shows the highlighter mode's caption.
    c = LangModeChooser::choose(fresh.defs, LangDefinitions::autoModeCaption(), 0, false);
    EXPECT_EQ(c.menuCaption, LangDefinitions::highlighterModeCaption());
    EXPECT_EQ(fresh.defs.modeCaption(), LangDefinitions::highlighterModeCaption());

    // The general mode empties the document's remembered mode.
    c = LangModeChooser::choose(fresh.defs, LangDefinitions::generalModeCaption(), 0, false);
    EXPECT_EQ(c.documentMode, QString());
    EXPECT_FALSE(c.caseSensitive);

    // An empty caption with index -1 selects no language; the result asks for the definitions to
    // be opened instead.
    EXPECT_TRUE(LangModeChooser::choose(fresh.defs, QString(), -1, false).openDefinitions);
}

TEST(LangMenus, ContextMenuVisibilityCopyAndBrowser)
{
    FreshLangDefinitions fresh;
    DocEditor editor;
    editor.buffer().setText("one\ntwo three");
    FakeDocument doc;
    doc.editorWidget = &editor;
    doc.file = QStringLiteral("/w/site/a.html");
    EditorContextMenu menu(doc);

    menu.refresh();
    EXPECT_FALSE(menu.item("mi_spellget")->isVisible());
    EXPECT_FALSE(menu.item("micut2")->isVisible()); // nothing selected
    EXPECT_FALSE(menu.item("micopy2")->isVisible());
    EXPECT_TRUE(menu.item("sep2")->isVisible()); // follows the enabled state
    EXPECT_TRUE(menu.item("mitofav1")->isVisible());
    // Until other captions are given, a built-in one stands before the colon, followed by the file
    // name without its folder.
    EXPECT_EQ(menu.item("mitofav1")->text(), QStringLiteral("Kedvencekhez: a.html"));
    // The favourites items carry the favourites commands' captions and ask for them.
    menu.setFavouriteCaptions(QStringLiteral("Állomány kedvencként"), QStringLiteral("Könyvtár kedvencként"));
    menu.refresh();
    EXPECT_EQ(menu.item("mitofav1")->text(), QStringLiteral("Állomány kedvencként: a.html"));
    // The folder item shows only the last part of the path: "/w/site/a.html" gives "site".
    EXPECT_EQ(menu.item("mitofav2")->text(), QStringLiteral("Könyvtár kedvencként: site"));
    // Both items share one signal; its argument is false for the file and true for the folder.
    QList<bool> favourites;
    QObject::connect(&menu, &EditorContextMenu::favouriteRequested, [&](bool folder) { favourites << folder; });
    menu.item("mitofav1")->trigger();
    menu.item("mitofav2")->trigger();
    EXPECT_EQ(favourites, (QList<bool>{false, true}));
    // Offset 4 is just after "one\n", so three characters select "two". Visibility changes only
    // after the refresh that follows.
    EditorAdaptor(&editor).setSelection(4, 3);
    menu.refresh();
    EXPECT_TRUE(menu.item("micopy2")->isVisible());

    EditorAdaptor(&editor).setSelection(6, 0); // line 2, column 3
    menu.copyFilePath(5);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/w/site/a.html#2;3"));
    menu.copyFilePath(6);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/w/site/a.html#two three"));

    int browser = 0, save = 0;
    QObject::connect(&menu, &EditorContextMenu::browserRequested, [&] { ++browser; });
    QObject::connect(&menu, &EditorContextMenu::saveRequested, [&] { ++save; });
    menu.openInBrowser();
    EXPECT_EQ(browser, 1);
    // A document never saved: asked to save first, and no browser opens.
    doc.file.clear();
    // The answer is set beforehand because the question is asked inside openInBrowser. Yes leads
    // to a save request, and the browser count stays at 1.
    fresh.messages.answer = Answer::Yes;
    menu.openInBrowser();
    EXPECT_EQ(browser, 1);
    EXPECT_EQ(save, 1);
    EXPECT_EQ(fresh.messages.shown.last().text, nrv::texts().message(157));

    // With no active editor, refresh must cope with a null pointer: the favourites item goes,
    // while the close item stays.
    doc.editorWidget = nullptr;
    menu.refresh();
    EXPECT_FALSE(menu.item("mitofav1")->isVisible());
    EXPECT_TRUE(menu.item("miclose2")->isVisible());
}
