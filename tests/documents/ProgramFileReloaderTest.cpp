// Program files edited as documents take effect when saved through the save command.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QTabWidget>
#include <QMainWindow>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/save/SaveActions.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/control/EditorLook.h"
#include "editor/control/TextBuffer.h"

namespace {
// The program's commands on the window, for the save command.
struct BuiltCommands : ActionRegistry
{
    explicit BuiltCommands(QMainWindow& window) { build(&window, defaultTable()); }
};

struct Window
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    QTabWidget page{&window};
    TestDialogs dialogs;
    LangDefinitions defs;
    DocumentWorkspace ws{defs, &page, nullptr, dialogs};
    BuiltCommands registry{window};
    SaveActions actions{registry, ws.tabs(), ws.dialogs()};

    // Opens the file, replaces `from` with `to` in its text and saves it with the save command.
    void editAndSave(const QString& file, const QString& from, const QString& to)
    {
        ASSERT_TRUE(ws.opener().show(file));
        DocEditor* e = ws.tabs().editor(-1);
        e->buffer().setText(e->buffer().text().replace(from, to));
        registry.trigger(cmd::mi_save);
        ASSERT_FALSE(ws.documents().active()->isModified());
    }
};

long styleAt(DocEditor* e, int position)
{
    e->look().highlightRange();
    return e->buffer().styleAt(position);
}
} // namespace

TEST(ProgramFileReloader, SavingAHighlighterDefinitionRecoloursTheDocumentsThatUseIt)
{
    Window w;
    QDir().mkpath(HighlighterStore::folder());
    const QString definition = HighlighterStore::folder() + QStringLiteral("/Words.ini");
    writeAll(definition, "[K0]\nName=W\nKeyWords=alpha beta\nforecolor=255\n");
    w.ws.highlighters().forget(QStringLiteral("Words.ini"));
    const QString page = w.folder.file(QStringLiteral("words.txt"));
    writeAll(page, "alpha beta\n");
    w.ws.history().setEntry(page, QStringLiteral("Words.ini")); // the highlighter it had last time

    ASSERT_TRUE(w.ws.opener().show(page));
    DocEditor* editor = w.ws.tabs().editor(-1);
    ASSERT_EQ(w.ws.documents().active()->highlighter(), QStringLiteral("Words.ini"));
    EXPECT_NE(styleAt(editor, 6), 0); // "beta" is a keyword

    w.editAndSave(definition, QStringLiteral("KeyWords=alpha beta"), QStringLiteral("KeyWords=alpha"));
    EXPECT_NE(styleAt(editor, 0), 0);
    EXPECT_EQ(styleAt(editor, 6), 0); // no longer one, without a restart
    w.ws.highlighters().forget(QStringLiteral("Words.ini"));
}

TEST(ProgramFileReloader, SavingTheLanguageDefinitionsReadsThemAgain)
{
    Window w;
    LangDefinitions& defs = w.defs;
    defs.loadLanguageDefinitions(0); // makes the user's copy from the built-in text
    ASSERT_TRUE(QFileInfo::exists(LangDefinitions::filePath()));
    ASSERT_TRUE(defs.languageDefinitionValue(QStringLiteral("teszt"), QStringLiteral("ProgLang")).isEmpty());

    w.editAndSave(LangDefinitions::filePath(), QStringLiteral("[global]"), QStringLiteral("[teszt]\nProgLang=Teszt\n\n[global]"));
    EXPECT_EQ(defs.languageDefinitionValue(QStringLiteral("teszt"), QStringLiteral("ProgLang")), QStringLiteral("Teszt"));
    EXPECT_TRUE(defs.languageNames().contains(QStringLiteral("teszt")));
}
