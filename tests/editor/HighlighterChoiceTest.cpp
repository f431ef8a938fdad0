/*
 * Checks how a document gets its highlighter: from its stored entry, the history of other
 * documents, its extension or kind, or a choice in the popup. An entry is either a one-digit code
 * of a built-in highlighter or the name of a definition file ending in .ini. Small helper objects
 * register themselves with HighlighterChoice while they live, so a test creates them before the
 * first decision and they are withdrawn at its end. Later steps of a test often build on the
 * editor state and entries left by earlier ones, so their order matters. The last test covers how
 * settings reach the editor.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "SourcePaths.h"
#include "HighlighterTestSupport.h"
#include "PanelTestSupport.h"
#include "WindowHostTestSupport.h"
#include "TestSupport.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/HighlighterChoice.h"
#include "utils/TextPlaces.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/highlight/IniHighlighter.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"

namespace {

// Keeps the entries in memory and registers itself for as long as it lives, so two of these must
// not overlap: the first one destroyed would unregister the other. An unknown file name gives an
// empty entry.
class Entries : public IHighlighterEntries
{
public:
    Entries() { HighlighterChoice::setEntries(this); }
    ~Entries() override { HighlighterChoice::setEntries(nullptr); }
    QString entry(const QString& f) const override { return map.value(f); }
    void setEntry(const QString& f, const QString& e) override
    {
        // A name keeps the place of its first entry; setting it again changes the value but not
        // the order. Tests that need another "last" document have to move the name themselves.
        if (!map.contains(f))
            order << f;
        map[f] = e;
    }
    QStringList fileNames() const override { return order; }
    QMap<QString, QString> map;
    QStringList order;
};

// Replaces the keyboard state while it lives; put it in a block of its own to limit how long the
// key counts as held.
struct ShiftKey : HighlighterChoice::ModifierKeys
{
    explicit ShiftKey(bool down) : down(down) { HighlighterChoice::setModifierKeys(this); }
    ~ShiftKey() override { HighlighterChoice::setModifierKeys(nullptr); }
    bool shiftHeld() const override { return down; }
    bool down;
};

// The folder is a member, so it exists before the constructor body installs the shipped files.
struct Shipped
{
    TempProgramFolder folder;
    Shipped() { ProgramFolders::installShippedFiles(); }
};

} // namespace

// Each row checks the mapping from file name to definition and, apart from ocaml, that the
// definition is really installed. A name without an extension, such as README, falls to the text
// definition, and .htaccess is matched as a whole name.
TEST(HighlighterChoice, ExtensionsGiveShippedDefinitionFiles)
{
    Shipped shipped;
    const struct
    {
        const char* file;
        const char* language;
    } cases[] = {
        {"index.html", "HTML(JScript+VBScript+ASP)"},
        {"a.HTM", "HTML(JScript+VBScript+ASP)"},
        {"site.css", "Cascading Style Sheets"},
        {"app.js", "Java script"},
        {"index.php", "PHP"},
        {"feed.xml", "XML"},
        {"q.sql", "SQL (Oracle)"},
        {"run.sh", "Bourne & Korn Shell"},
        {"x.ini", "Ini"},
        {"a.bat", "MSDOS Batch"},
        {"a.pas", "Delphi"},
        {"a.inc", "Pascal (Turbo)"},
        {"a.c", "C++ (Turbo)"},
        {"a.java", "Java"},
        {"a.cs", "C#"},
        {".htaccess", "Apache Web Server"},
        {"a.py", "Python"},
        {"a.pl", "Perl"},
        {"a.vbs", "VBScript"},
        {"a.jsp", "JSP"},
        {"a.tex", "Latex"},
        {"notes.txt", "Text files"},
        {"README", "Text files"},
        {"a.ml", "ocaml"}, // whole extensions: "ml" is not found inside "html"
    };
    for (const auto& c : cases) {
        const QString file = HighlighterChoice::languageFileFor(QString::fromUtf8(c.file));
        EXPECT_EQ(file, QString::fromUtf8(c.language) + QStringLiteral(".ini")) << c.file;
        // For this row just the name counts; the file itself is not looked for.
        if (QString::fromUtf8(c.language) != QLatin1String("ocaml")) {
            EXPECT_TRUE(QFileInfo::exists(HighlighterStore::folder() + QLatin1Char('/') + file)) << c.file;
        }
    }
}

// Reads the definitions straight from the source tree, so no program folder is needed.
TEST(HighlighterChoice, EveryShippedFileLoadsWithColours)
{
    const QDir dir(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Modules/Highlighters"));
    const QStringList files = dir.entryList({QStringLiteral("*.ini")}, QDir::Files);
    // Guards the loop below: with a wrong path the list would be empty and the test would pass
    // without checking a file.
    ASSERT_GE(files.size(), 25);
    for (const QString& f : files) {
        IniHighlighter h;
        h.loadFromIniFile(dir.filePath(f));
        // This one is loaded like the others, but its content is not checked.
        if (f == QLatin1String("basic_nrvhighlighter.ini"))
            continue;
        // Groups, line ranges and multi-line ranges are counted together, since a language may
        // lack one kind. A definition that yields nothing, or a single item, fails.
        EXPECT_GT(h.groups().size() + h.rangeLines().size() + h.multiRanges().size(), 1) << f.toStdString();
        for (const RangeMulti& m : h.multiRanges())
            EXPECT_TRUE(m.valid()) << f.toStdString() << " " << m.name.toStdString();
        EXPECT_FALSE(h.fileTypes().isEmpty()) << f.toStdString();
    }
}

// The result is the built-in code, or -1 when no code applies; a chosen definition file is then
// named in entry. The editor may be null, in which case the decision is made without being
// applied.
TEST(HighlighterChoice, DecideHighlighterGoesByEntryHistoryAndKind)
{
    HighlighterStore store;
    Shipped shipped;
    Entries entries;
    FakeSettings settings;
    FakeMessages messages;
    QString entry;
    // A new document of kind "p" counts as ".php".
    EXPECT_EQ(HighlighterChoice::decideHighlighter(store, entry, false, false, false, nullptr, QStringLiteral("x"), QStringLiteral("p")),
              -1);
    EXPECT_EQ(entry, QStringLiteral("PHP.ini"));
    // The last other document with the same extension lends its entry.
    entries.setEntry(QStringLiteral("/a/one.css"), QStringLiteral("4"));
    // Both .css documents could lend their entry; this one was added later, so its Java.ini is
    // taken for three.css.
    entries.setEntry(QStringLiteral("/a/two.css"), QStringLiteral("Java.ini"));
    EXPECT_EQ(HighlighterChoice::decideHighlighter(store, entry, false, true, false, nullptr, QStringLiteral("/b/three.css")), -1);
    EXPECT_EQ(entry, QStringLiteral("Java.ini"));
    // Setting the entry again doesn't move it, so one.css is taken out of the order and appended.
    // Now it is the last .css document, and its code 4 is the result.
    entries.setEntry(QStringLiteral("/a/one.css"), QStringLiteral("4"));
    entries.order.removeAll(QStringLiteral("/a/one.css"));
    entries.order << QStringLiteral("/a/one.css");
    EXPECT_EQ(HighlighterChoice::decideHighlighter(store, entry, false, true, false, nullptr, QStringLiteral("/b/three.css")), 4);
    // One character that is no digit decides nothing.
    entries.setEntry(QStringLiteral("/b/odd.txt"), QStringLiteral("x"));
    EXPECT_EQ(HighlighterChoice::decideHighlighter(store, entry, true, false, true, nullptr, QStringLiteral("/b/odd.txt")), -1);
    // Shift while opening gives plain text and stores it.
    {
        // Lives in this block alone, so Shift is up again for the checks that follow.
        ShiftKey shift(true);
        EXPECT_EQ(HighlighterChoice::decideHighlighter(store, entry, false, false, false, nullptr, QStringLiteral("/b/big.html"), QString(),
                                                       true),
                  7);
    }
    // Without Shift the extension would have led to a definition file; the stored 7 makes the
    // choice last beyond this call.
    EXPECT_EQ(entries.entry(QStringLiteral("/b/big.html")), QStringLiteral("7"));
    // The "applying the highlighter" line stayed in the status bar after the work was done.
    ASSERT_FALSE(messages.shown.isEmpty());
    // The last message has no text, which empties the line again.
    EXPECT_TRUE(messages.shown.last().text.isEmpty());
}

// The steps build on each other: both editors first get the style sheet definition, and b keeps it
// until the last call takes it off.
TEST(HighlighterChoice, FilesAreSharedFallBackAndFollowSetting17)
{
    HighlighterStore store;
    Shipped shipped;
    Entries entries;
    FakeSettings settings;
    FakeMessages messages;
    DocEditor a, b;
    QString entry;
    HighlighterChoice::decideHighlighter(store, entry, true, false, true, &a, QStringLiteral("/p/a.css"));
    HighlighterChoice::decideHighlighter(store, entry, true, false, true, &b, QStringLiteral("/p/b.css"));
    // The cast gives null for any other kind of lexer, so the assertion must come before the two
    // are used.
    auto* la = qobject_cast<ScannerLexer*>(a.look().lexer());
    auto* lb = qobject_cast<ScannerLexer*>(b.look().lexer());
    ASSERT_TRUE(la && lb);
    EXPECT_NE(la, lb);                       // one adaptor per editor
    EXPECT_EQ(la->scanner(), lb->scanner()); // over one definition

    // A missing file falls back to "Text files.ini"; with that gone too, m[170].
    entries.setEntry(QStringLiteral("/p/c.xyz"), QStringLiteral("Gone.ini"));
    HighlighterChoice::decideHighlighter(store, entry, true, false, true, &a, QStringLiteral("/p/c.xyz"));
    EXPECT_EQ(HighlighterStore::editorEntry(&a), QStringLiteral("Text files.ini"));
    // Deleting the file is not enough: the step above loaded this definition, and the store shares
    // what it has loaded. It has to be forgotten too before the fallback can fail.
    QFile::remove(HighlighterStore::folder() + QStringLiteral("/Text files.ini"));
    store.forget(QStringLiteral("Text files.ini"));
    // Emptied so that the search below can't find a message from an earlier step.
    messages.shown.clear();
    HighlighterChoice::decideHighlighter(store, entry, true, false, true, &b, QStringLiteral("/p/c.xyz"));
    EXPECT_TRUE(entry.isEmpty());
    ASSERT_FALSE(messages.shown.isEmpty());
    // The whole list is searched, because the error need not be the last message.
    bool found = false;
    for (const auto& m : messages.shown)
        found = found || m.text == fillPlaces(nrv::texts().message(170), QStringLiteral("\nGone.ini"));
    EXPECT_TRUE(found);
    EXPECT_EQ(HighlighterStore::editorEntry(&b), QStringLiteral("Cascading Style Sheets.ini")); // kept

    // Setting 17 off: a file entry takes the highlighter off, a code leaves it alone.
    settings.setInteger(Setting::EditorHighLight, 0);
    // The code is tried first, while b still has a highlighter that could be lost. b.css has no
    // stored entry and gets a definition file by its extension, which is the case that removes it.
    entries.setEntry(QStringLiteral("/p/d.js"), QStringLiteral("2"));
    HighlighterChoice::decideHighlighter(store, entry, true, false, true, &b, QStringLiteral("/p/d.js"));
    EXPECT_NE(b.look().lexer(), nullptr);
    HighlighterChoice::decideHighlighter(store, entry, true, false, true, &b, QStringLiteral("/p/b.css"));
    EXPECT_EQ(b.look().lexer(), nullptr);
}

// The caption has a fixed width: shorter names are padded with blanks and longer ones cut.
TEST(HighlighterChoice, CaptionIsThirteenCharactersAndHintNamesTheEntry)
{
    HighlighterStore store;
    Shipped shipped;
    Entries entries;
    FakeSettings settings;
    FakeMessages messages;
    DocEditor ed;
    entries.setEntry(QStringLiteral("/p/x.sql"), QStringLiteral("SQL (Oracle).ini")); // 16 characters
    const auto long_ = HighlighterChoice::applyHighlighter(store, false, &ed, QStringLiteral("/p/x.sql"));
    // Without .ini the name has 12 characters, so one blank is added to reach 13.
    EXPECT_EQ(long_.caption, QStringLiteral("SQL (Oracle)").leftJustified(13));
    // The hint has two parts divided by a bar. A definition file puts its name before the bar; a
    // built-in highlighter leaves that part empty, as checked below.
    EXPECT_TRUE(long_.hint.startsWith(QStringLiteral("SQL (Oracle)|")));
    EXPECT_TRUE(long_.hint.contains(fillPlaces(nrv::texts().general(216), QStringLiteral("SQL (Oracle).ini"))));
    entries.setEntry(QStringLiteral("/p/y.html"), QStringLiteral("0"));
    const auto builtin = HighlighterChoice::applyHighlighter(store, false, &ed, QStringLiteral("/p/y.html"));
    // Exactly 13 characters, with the rest of the name cut off.
    EXPECT_EQ(builtin.caption, QStringLiteral("HTML+JS+PHP+S"));
    EXPECT_EQ(builtin.tag, 0);
    EXPECT_TRUE(builtin.hint.startsWith(QLatin1Char('|')));
}

#include <QMenu>
#include "editor/highlight/HighlighterMenu.h"

// The tests reach the popup's items by position: 0, 1 and 4 are the built-in highlighters with
// those codes, 9 opens the list of definition files, and 10 is the first file item added by a
// choice.
TEST(HighlighterChoice, PopupChoosesAndChecksTheHighlighter)
{
    Shipped shipped;
    Entries entries;
    FakeSettings settings;
    FakeMessages messages;
    QMenu menu;
    DocEditor ed;
    FakeDocument active;
    active.editorWidget = &ed;
    HighlighterStore store;
    HighlighterMenu pHigh(&menu, store, active);
    // The popup learns the document's file name from this property and stores the entry under it.
    ed.setProperty("nrvFileName", QStringLiteral("/p/page.html"));
    // Starts at a value that is no code, so the 4 checked below must have come through the signal.
    int tag = -1;
    QObject::connect(&pHigh, &HighlighterMenu::applied, [&tag](const QString&, const QString&, int t) { tag = t; });

    menu.actions().at(4)->trigger(); // "Style Sheet"
    EXPECT_EQ(entries.entry(QStringLiteral("/p/page.html")), QStringLiteral("4"));
    EXPECT_EQ(HighlighterStore::editorEntry(&ed), QStringLiteral("4"));
    EXPECT_EQ(tag, 4);
    pHigh.checkActiveHighlighter(&ed, tag);
    EXPECT_TRUE(menu.actions().at(4)->isChecked());

    pHigh.choose(QStringLiteral("PHP.ini"));
    EXPECT_EQ(HighlighterStore::editorEntry(&ed), QStringLiteral("PHP.ini"));
    // The tag 0 is also the code of the first item. That item must still stay unticked, because
    // the editor's own entry names a file.
    pHigh.checkActiveHighlighter(&ed, 0);
    EXPECT_FALSE(menu.actions().at(0)->isChecked());
    EXPECT_EQ(menu.actions().at(10)->text(), QStringLiteral("PHP.ini"));
    EXPECT_TRUE(menu.actions().at(10)->isChecked());

    // With no active editor there is nothing to apply the choice to, and the user gets a message
    // instead.
    active.editorWidget = nullptr;
    pHigh.choose(QStringLiteral("1"));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().text, nrv::texts().message(161));
}

// In a Qt menu text a single ampersand marks the shortcut letter, so the caption doubles it. The
// stored entry must keep the real file name with one, or the file would not be found.
TEST(HighlighterChoice, PopupShowsTheAmpersandOfAFileName)
{
    Shipped shipped;
    Entries entries;
    FakeSettings settings;
    QMenu menu;
    DocEditor ed;
    HighlighterStore store;
    FakeDocument active;
    active.editorWidget = &ed;
    HighlighterMenu pHigh(&menu, store, active);
    ed.setProperty("nrvFileName", QStringLiteral("/p/run.sh"));
    const QString file = QStringLiteral("Bourne & Korn Shell.ini");
    const QString caption = QStringLiteral("Bourne && Korn Shell.ini"); // shown as "Bourne & Korn Shell.ini"

    QMenu* files = menu.actions().at(9)->menu();
    ASSERT_TRUE(files);
    // The menu is never opened here, so the signal is sent by hand to have the list of files
    // brought up to date before it is searched.
    emit files->aboutToShow();
    QAction* listed = nullptr;
    for (QAction* a : files->actions())
        if (a->text() == caption)
            listed = a;
    ASSERT_TRUE(listed);
    listed->trigger();
    listed->trigger(); // a second choice adds no second item
    EXPECT_EQ(HighlighterStore::editorEntry(&ed), file);
    // Ten fixed items and the one added for the file; a duplicate would make it twelve.
    ASSERT_EQ(menu.actions().size(), 11);
    EXPECT_EQ(menu.actions().at(10)->text(), caption);
    pHigh.checkActiveHighlighter(&ed, 0);
    EXPECT_TRUE(menu.actions().at(10)->isChecked());
}

#include <QMainWindow>
#include <Qsci/qscilexer.h>
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"

// The settings menu's two HTML commands are the popup's first items: each puts its highlighter
// on the active document, and both menus tick the one in force.
TEST(HighlighterChoice, HtmlCommandsChooseAndTickTheirHighlighter)
{
    Shipped shipped;
    Entries entries;
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    // The commands must be built before the popup, which is given them and uses the same actions
    // as its own items.
    actions.build(&window, ActionRegistry::defaultTable());
    QMenu popup;
    DocEditor ed;
    ed.setProperty("nrvFileName", QStringLiteral("/p/page.html"));
    HighlighterStore store;
    FakeDocument active;
    active.editorWidget = &ed;
    HighlighterMenu pHigh(&popup, store, active, &actions);
    QMenu* settingsMenu = actions.menu(cmd::menu::mi_highs);
    ASSERT_TRUE(settingsMenu);

    // The first command comes back in the third row, so the change is tested in both directions.
    const struct
    {
        ActionId command;
        const char* entry;
        bool multiLanguage; // HTML with script, PHP and style inside
    } cases[] = {{cmd::mihtmlsimple, "1", false}, {cmd::mihtml, "0", true}, {cmd::mihtmlsimple, "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.name);
        QAction* command = actions.actionToPlace(c.command);
        ASSERT_TRUE(command);
        EXPECT_TRUE(command->isEnabled());
        EXPECT_FALSE(ActionRegistry::isComingLater(command));
        // The same action object, not a copy, sits in the popup, and its code is also its position
        // there.
        EXPECT_EQ(popup.actions().at(QString::fromLatin1(c.entry).toInt()), command);
        command->trigger();
        EXPECT_EQ(entries.entry(QStringLiteral("/p/page.html")), QString::fromLatin1(c.entry));
        EXPECT_EQ(HighlighterStore::editorEntry(&ed), QString::fromLatin1(c.entry));
        ASSERT_TRUE(ed.look().lexer());
        // A page with several languages needs the program's own scanner lexer; the plain HTML
        // highlighter is another lexer class, so the cast gives null.
        EXPECT_EQ(qobject_cast<ScannerLexer*>(ed.look().lexer()) != nullptr, c.multiLanguage);
        if (!c.multiLanguage) {
            EXPECT_STREQ(ed.look().lexer()->language(), "HTML");
        }
        // The ticks are brought up to date when the menu is about to open; the signal takes the
        // place of opening it.
        emit settingsMenu->aboutToShow();
        EXPECT_TRUE(command->isChecked());
        EXPECT_EQ(actions.isChecked(cmd::mihtml), c.multiLanguage);
        EXPECT_EQ(actions.isChecked(cmd::mihtmlsimple), !c.multiLanguage);
    }

    // The documents' records name built-in codes too: they add no item of a file.
    const auto items = popup.actions().size();
    pHigh.addDefinitionItem(QStringLiteral("1"));
    pHigh.addDefinitionItem(QString());
    EXPECT_EQ(popup.actions().size(), items);

    // Another built-in highlighter chosen in the popup: neither HTML command is ticked.
    popup.actions().at(4)->trigger();
    emit settingsMenu->aboutToShow();
    EXPECT_FALSE(actions.isChecked(cmd::mihtml));
    EXPECT_FALSE(actions.isChecked(cmd::mihtmlsimple));
    EXPECT_TRUE(popup.actions().at(4)->isChecked());
}

#include "editor/highlight/HtmlEditorConfig.h"
#include "ScintillaOf.h"

// Configures one editor twice, first with the defaults and then with changed settings, so the
// second call also has to replace what the first one set.
TEST(HtmlEditorConfig, SettingsReachTheEditor)
{
    FakeSettings settings;
    DocEditor ed;
    HtmlEditorConfig::configureForHtml(&ed, false); // defaults
    EXPECT_EQ(sci(ed).tabWidth(), 7);
    EXPECT_TRUE(sci(ed).indentationsUseTabs());
    EXPECT_TRUE(sci(ed).autoIndent());
    EXPECT_EQ(sci(ed).SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE), 0);
    // A click past a line's end puts the caret at the end: typing there adds no blanks.
    EXPECT_EQ(sci(ed).SendScintilla(QsciScintillaBase::SCI_GETVIRTUALSPACEOPTIONS), long(QsciScintillaBase::SCVS_NONE));

    settings.setInteger(Setting::EditorTabSize, 3);
    settings.setInteger(Setting::EditorTabsToSpaces, 1);
    settings.setInteger(Setting::EditorAutoIndent, 0);
    settings.setInteger(Setting::EditorScrollPastEol, 0);
    settings.setInteger(Setting::EditorSpecialChars, 1);
    settings.setInteger(Setting::EditorActiveLineColorEnable, 1);
    settings.setText(Setting::EditorActiveLineColor, QStringLiteral("#FF8000"));
    settings.setInteger(Setting::EditorFontSize, 15);
    settings.setInteger(Setting::EditorFontStyle, 1);
    settings.setInteger(Setting::EditorExtraLineSize, 4);
    HtmlEditorConfig::configureForHtml(&ed, false);
    EXPECT_EQ(sci(ed).tabWidth(), 3);
    EXPECT_FALSE(sci(ed).indentationsUseTabs());
    EXPECT_FALSE(sci(ed).autoIndent());
    // With the setting at 0 the caret may be placed in the empty space past a line's end; by
    // default, as checked above, it may not.
    EXPECT_EQ(sci(ed).SendScintilla(QsciScintillaBase::SCI_GETVIRTUALSPACEOPTIONS), long(QsciScintillaBase::SCVS_USERACCESSIBLE));
    EXPECT_EQ(sci(ed).whitespaceVisibility(), QsciScintilla::WsVisible);
    EXPECT_EQ(sci(ed).SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE), 1);
    // Scintilla keeps colours as blue, green, red, so #FF8000 is read back as 0x0080FF.
    EXPECT_EQ(sci(ed).SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK), long(0x0080FF));
    EXPECT_EQ(ed.look().font().pointSize(), 15);
    EXPECT_TRUE(ed.look().font().bold());
    // The extra height may be split between the space above and below the line, so the sum is
    // checked and not the parts.
    EXPECT_EQ(sci(ed).extraAscent() + sci(ed).extraDescent(), 4);

    // Taking the highlighter off keeps the selection.
    ed.look().setLexer(HighlighterStore::builtinLexer(4, &ed));
    ed.buffer().setText(QStringLiteral("a { color: red }\nb {}\n"));
    sci(ed).setSelection(0, 4, 1, 1);
    // The true asks for the highlighter to be taken off.
    HtmlEditorConfig::configureForHtml(&ed, true);
    EXPECT_EQ(ed.look().lexer(), nullptr);
    int lf, if_, lt, it;
    sci(ed).getSelection(&lf, &if_, &lt, &it);
    EXPECT_EQ(QList<int>({lf, if_, lt, it}), QList<int>({0, 4, 1, 1}));
}
