// The formatting and insert commands: the templates they fill around a selection, the heading,
// the entities, the comment toggle, the date stamp and the character table's references.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/operations/UserOperationRun.h"
#include "core/settings/CodeTemplates.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "html/formatting/CharacterPanel.h"
#include "html/formatting/CharacterTable.h"
#include "html/formatting/FormattingCode.h"
#include "html/formatting/FormattingCommands.h"
#include "html/insertion/MarkupInserter.h"
#include "html/insertion/TemplateInsertion.h"

using namespace formatting;

// Plain text goes in as UTF-8 and comes out with each special character replaced on its own, so a
// word keeps its ordinary letters: "tűz" turns into "t&#369;z", and an empty string stays empty.
TEST(FormattingCode, EntitiesAreTheLettersThemselves)
{
    // Both forms of entity are covered. Accented letters such as "ö" and the angle brackets get a
    // named entity, while the letters with a double acute get the decimal code point: "ő" is
    // U+0151, which is 337, so "&#337;".
    const std::pair<const char*, const char*> cases[] = {
        {"Á", "&Aacute;"},
        {"<", "&lt;"},
        {">", "&gt;"},
        {"ő", "&#337;"},
        {"ű", "&#369;"},
        {"Ő", "&#336;"},
        {"Ű", "&#368;"},
        {"ö", "&ouml;"},
        {"é", "&eacute;"},
        {"x", "x"},
        {"", ""},
        {"tűz", "t&#369;z"},
        {"<Ölés>", "&lt;&Ouml;l&eacute;s&gt;"},
    };
    // The literals hold UTF-8 bytes, so both sides go through fromUtf8; fromLatin1 would split "ő"
    // into two characters. The streamed text names the pair that failed.
    for (const auto& [text, entity] : cases)
        EXPECT_EQ(htmlEntities(QString::fromUtf8(text)), QString::fromUtf8(entity)) << text;
    // Every character of the menu has its entity, none is left as it is.
    for (const QChar c : entityMenuCharacters())
        EXPECT_TRUE(htmlEntities(QString(c)).startsWith(QLatin1Char('&'))) << QString(c).toStdString();
}

// The last argument of commentMarkers tells a line (false) from a selection (true). The language,
// the line marker and the two block markers are passed in, so the choice is tested without an
// editor or language definitions.
TEST(FormattingCode, HeadingsDatesAndCommentMarkers)
{
    EXPECT_EQ(headingCode(QStringLiteral("H3")), QStringLiteral("<h3></h3>"));
    // Month and day are padded to two digits and a dot closes each part, the last one included: 7
    // March gives "03.07.", not "3.7.".
    EXPECT_EQ(dateStamp(QDate(2024, 3, 7)), QStringLiteral("2024.03.07."));
    EXPECT_EQ(dateStamp(QDate(1999, 12, 31)), QStringLiteral("1999.12.31."));
    // The single-line marker serves a line outside HTML and XML; a selection takes the block.
    const CommentMarkers line =
        commentMarkers(QStringLiteral("php"), QStringLiteral("//"), QStringLiteral("/*"), QStringLiteral("*/"), false);
    EXPECT_EQ(line.begin, QStringLiteral("//"));
    // An empty end marker is how a single-line comment is told from a block; the toggle then has
    // nothing to put at the line's end.
    EXPECT_TRUE(line.end.isEmpty());
    EXPECT_EQ(commentMarkers(QStringLiteral("php"), QStringLiteral("//"), QStringLiteral("/*"), QStringLiteral("*/"), true).begin,
              QStringLiteral("/*"));
    // The line marker "//" is offered here as well and must be passed over: HTML takes its block
    // markers even for a single line. The name is in capitals, so the comparison may not depend on
    // lower case.
    EXPECT_EQ(commentMarkers(QStringLiteral("HTML"), QStringLiteral("//"), QStringLiteral("<!--"), QStringLiteral("-->"), false).begin,
              QStringLiteral("<!--"));
    // With no line marker to use, a single line falls back to the block pair, so its end marker
    // must be filled in too.
    EXPECT_EQ(commentMarkers(QStringLiteral("style"), QString(), QStringLiteral("/*"), QStringLiteral("*/"), false).end,
              QStringLiteral("*/"));
}

// Toggling has to be its own inverse. Each line is toggled twice, and the second result must equal
// the input with its leading and trailing blanks, since a lost blank would change the user's text.
TEST(FormattingCode, ALineCommentedTwiceIsTheLineItWas)
{
    const CommentMarkers slashes{QStringLiteral("//"), QString()};
    const CommentMarkers html{QStringLiteral("<!--"), QStringLiteral("-->")};
    struct Case
    {
        QString line;
        CommentMarkers markers;
        QString commented;
    };
    // The marker goes to the very start of the line, before the indentation, and the end marker
    // after the trailing blanks. That is what lets the second toggle cut off exactly what was
    // added. An empty line is commented too and becomes the bare marker.
    const Case cases[] = {
        {QStringLiteral("    x = 1;  "), slashes, QStringLiteral("//    x = 1;  ")},
        {QStringLiteral("\tif (a) {"), slashes, QStringLiteral("//\tif (a) {")},
        {QString(), slashes, QStringLiteral("//")},
        {QStringLiteral("  <p>szó</p> "), html, QStringLiteral("<!--  <p>szó</p> -->")},
    };
    for (const Case& c : cases) {
        const LineToggle once = toggledLine(c.line, c.markers);
        EXPECT_EQ(once.line, c.commented);
        // The shift is the length of the begin marker alone: 2 for "//", 4 for "<!--". The end
        // marker is added behind the text, so it moves no character the caret could stand on. The
        // second toggle gives the same number negated.
        EXPECT_EQ(once.caretShift, int(c.markers.begin.size()));
        const LineToggle twice = toggledLine(once.line, c.markers);
        EXPECT_EQ(twice.line, c.line) << c.line.toStdString();
        EXPECT_EQ(twice.caretShift, -int(c.markers.begin.size()));
    }
    // A marker after the indentation goes where it stands; the indentation stays.
    EXPECT_EQ(toggledLine(QStringLiteral("    //x();"), slashes).line, QStringLiteral("    x();"));
    // A begin marker without its end: only the begin goes.
    EXPECT_EQ(toggledLine(QStringLiteral("<!--<p>"), html).line, QStringLiteral("<p>"));
    // The end marker inside the begin marker is no end.
    EXPECT_EQ(toggledLine(QStringLiteral("<p>--></p>"), html).line, QStringLiteral("<!--<p>--></p>-->"));
}

TEST(FormattingCode, ASelectionIsWrappedOrUnwrapped)
{
    const CommentMarkers html{QStringLiteral("<!--"), QStringLiteral("-->")};
    const CommentMarkers block{QStringLiteral("/*"), QStringLiteral("*/")};
    EXPECT_EQ(toggledSelection(QStringLiteral("<b>x</b>"), html), QStringLiteral("<!--<b>x</b>-->"));
    EXPECT_EQ(toggledSelection(QStringLiteral("<!--<b>x</b>-->"), html), QStringLiteral("<b>x</b>"));
    // Starting with the begin marker and ending with the end marker is not enough to be unwrapped.
    // The first "-->" already closes the comment after " a ", so the selection is not one single
    // comment and gets a new pair around it.
    EXPECT_EQ(toggledSelection(QStringLiteral("<!-- a --> b -->"), html), QStringLiteral("<!--<!-- a --> b -->-->"));
    EXPECT_EQ(toggledSelection(QStringLiteral("/*/"), block), QStringLiteral("/*/*/*/")); // "*/" of "/*/" lies in the begin
    // The shortest real block comment: the two markers touch but do not overlap, so both are taken
    // off and nothing remains. Compare the three characters of the case above, where they share
    // the asterisk.
    EXPECT_EQ(toggledSelection(QStringLiteral("/**/"), block), QString());
}

TEST(CharacterTable, CodesOfTheCodePageAreWrittenByTheirCodePoints)
{
    const QStringList chars = characterTable::codePageCharacters(QStringLiteral("windows-1250"));
    // The list runs from 0x21 ("!") to 0xFF, and 255 - 33 + 1 = 223. The check is an assertion
    // because the lookups below index the list by code and would run past the end of a shorter
    // one.
    ASSERT_EQ(chars.size(), 223);
    EXPECT_EQ(chars.first(), QStringLiteral("!")); // the grid's top left cell
    // Turns a code of the page into its place in the list: 0x80 is 128, less 33 gives index 95.
    auto at = [&chars](int code) { return chars.at(code - characterTable::kFirstCode); };
    const std::pair<int, const char*> cases[] = {
        {0x80, "&#8364;"}, // "€"; its code in the page, 128, would be a control character
        {0x8A, "&#352;"},  // "Š"
        {0x96, "&#8211;"}, // "–"
        {0xF5, "&#337;"},  // "ő"
        {0xFB, "&#369;"},  // "ű"
        {0xE1, "&#225;"},  // "á"
        {0xA9, "&#169;"},  // "©"
    };
    for (const auto& [code, reference] : cases)
        EXPECT_EQ(characterTable::characterReference(at(code)), QString::fromLatin1(reference)) << code;
    // The undefined code keeps its place as an empty string. Were it left out, each later
    // character would move down by one and no longer match its code.
    EXPECT_TRUE(at(0x81).isEmpty()); // undefined in the page: no cell
    // An empty cell yields no reference at all, rather than one to code point 0.
    EXPECT_TRUE(characterTable::characterReference(QString()).isEmpty());
}

namespace {
// A real editor and inserter behind a fake document, with the commands triggered through the
// action registry. The order of the members matters: the inserter and the templates are built from
// members declared above them, and the commands come last, so they are destroyed before the
// objects they were given.
struct CommandsFixture
{
    FakeSettings settings;
    FakeMessages messages;
    FakeDocument document;
    DocEditor editor;
    QMainWindow window;
    ActionRegistry actions;
    LangDefinitions defs;
    MarkupInserter inserter{document};
    TemplateInsertion templates{inserter, document, defs, actions};
    QList<int> menus;  // the shared menu's kinds asked for
    FakeOpener opener; // shows folders in the file pane
    // The objects sent with commandRecorded, in order; the tests use them to see which menu entry
    // was reported.
    QList<QObject*> recorded;
    PanelTestHost host;
    std::unique_ptr<FormattingCommands> commands;

    CommandsFixture()
    {
        // The templates are shared by the whole process, so they are set to the built-in ones
        // here; the expected markup below depends on them.
        nrv::codeTemplates().templates = CodeTemplates::builtinTemplates();
        settings.values[Setting::EditorBorderChars] = QStringLiteral("1");
        settings.values[Setting::EditorBorderChar] = QStringLiteral("'");
        settings.values[Setting::ReferencesSelectAfterInsert] = QStringLiteral("0");
        actions.build(&window, ActionRegistry::defaultTable());
        // Stands in for the keyboard, so that a modifier key held down while the tests run cannot
        // alter an insertion.
        templates.setModifierSource([] { return Qt::NoModifier; });
        // The fake document hands out this editor. Setting the pointer to null later is how a test
        // plays the state with no document open.
        document.editorWidget = &editor;
        PanelRegistry registry;
        registerCharacterPanel(registry, inserter, templates);
        host.createFrom(registry);
        // Created after the actions are built and the panel is registered, as it is given both.
        // The date comes from a function, so the test can fix the day and compare the stamp
        // exactly.
        commands = std::make_unique<FormattingCommands>(
            &window, actions, document,
            FormattingCommands::Services{
                .markup = inserter, .templates = templates, .definitions = defs, .opener = opener, .panels = host, .today = [] {
                    return QDate(2024, 3, 7);
                }});
        QObject::connect(commands.get(), &FormattingCommands::sharedMenuWanted, &window, [this](int kind, bool) { menus << kind; });
        QObject::connect(commands.get(), &FormattingCommands::commandRecorded, &window, [this](QObject* s) { recorded << s; });
    }
    void run(ActionId id) { actions.trigger(id); }
    void selectAll()
    {
        editor.setSelStart(0);
        editor.setSelLength(editor.buffer().textLength());
    }
};
} // namespace

// One fixture serves all the cases, each run twice: around a selected word, then in an empty
// document, where the caret must land at the place for the text.
TEST(FormattingCommands, TemplateCommandsWrapTheSelectionOrLeaveTheCaretInside)
{
    struct Case
    {
        ActionId action;
        const char* wrapped; // around the selection "szó"
        const char* empty;   // without a selection
        int caret;           // after inserting without a selection
    };
    // The last two rows are not pairs. The line break goes before the selection and the hard blank
    // after it, and without a selection the caret ends behind the inserted code. For the pairs it
    // stands after the opening tag: "<p align='left'>" has 16 characters, so the caret is at 16.
    const Case cases[] = {
        {cmd::mi_bold, "<b>szó</b>", "<b></b>", 3},
        {cmd::mi_italic, "<i>szó</i>", "<i></i>", 3},
        {cmd::mi_underline, "<u>szó</u>", "<u></u>", 3},
        {cmd::mi_strike, "<s>szó</s>", "<s></s>", 3},
        {cmd::mi_sub, "<sub>szó</sub>", "<sub></sub>", 5},
        {cmd::mi_sup, "<sup>szó</sup>", "<sup></sup>", 5},
        {cmd::mi_big, "<big>szó</big>", "<big></big>", 5},
        {cmd::mi_small, "<small>szó</small>", "<small></small>", 7},
        {cmd::mi_alignleft, "<p align='left'>szó</p>", "<p align='left'></p>", 16},
        {cmd::mi_aligncenter, "<div align=\"center\">szó</div>", "<div align=\"center\"></div>", 20},
        {cmd::mi_aligncenterbr, "<p align='center'>szó</p>", "<p align='center'></p>", 18},
        {cmd::mi_alignright, "<p align='right'>szó</p>", "<p align='right'></p>", 17},
        {cmd::mi_br, "<br>szó", "<br>", 4},
        {cmd::mi_nbsp, "szó&nbsp;", "&nbsp;", 6},
    };
    CommandsFixture f;
    for (const Case& c : cases) {
        f.editor.buffer().setText(QStringLiteral("szó"));
        f.selectAll();
        f.run(c.action);
        EXPECT_EQ(f.editor.buffer().text(), QString::fromUtf8(c.wrapped)) << c.action.name;
        // An empty text can hold no selection, so this alone switches the command to its second
        // form.
        f.editor.buffer().setText(QString());
        f.run(c.action);
        EXPECT_EQ(f.editor.buffer().text(), QString::fromUtf8(c.empty)) << c.action.name;
        EXPECT_EQ(f.editor.caretIndex(), c.caret) << c.action.name;
    }
}

// Two different refusals, each with its own message: 82 for a read-only document, 161 when there
// is no document at all.
TEST(FormattingCommands, NothingGoesIntoAReadOnlyDocumentOrWithoutOne)
{
    CommandsFixture f;
    f.editor.buffer().setText(QStringLiteral("szó"));
    f.editor.setReadOnly(true);
    for (ActionId id : std::initializer_list<ActionId>{cmd::mi_bold, cmd::mi_heading, cmd::mi_hunchar, cmd::mi_comment, cmd::mi_character})
        f.run(id);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("szó"));
    // The character command is among those run, and it must stop before its dialog opens, not
    // merely refuse the insertion afterwards.
    EXPECT_FALSE(f.host.isVisible());
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().text, nrv::texts().message(82));
    f.document.editorWidget = nullptr;
    f.run(cmd::mi_bold);
    EXPECT_EQ(f.messages.shown.last().text, nrv::texts().message(161));
}

TEST(FormattingCommands, TheHeadingMenuSetsTheLevelTheCommandInserts)
{
    CommandsFixture f;
    QMenu* menu = f.actions.menu(cmd::menu::mi_headingmenu);
    ASSERT_NE(menu, nullptr);
    // The entries are found by object name, which ends in the heading level.
    auto* third = menu->findChild<QAction*>(QStringLiteral("_miheadingauto3"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), nrv::texts().word(102) + QStringLiteral(" <H3>"));
    f.editor.buffer().setText(QString());
    third->trigger();
    // The entry above the levels says it repeats the last one, not a bare "H3".
    EXPECT_EQ(f.actions.text(cmd::mi_heading), QStringLiteral("Ismét: H3"));
    // What is reported for recording is the menu entry itself, so the level chosen is known from
    // it.
    EXPECT_EQ(f.recorded, QList<QObject*>{third});
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<h3></h3>"));
    EXPECT_EQ(f.editor.caretIndex(), 4);
    // The command itself inserts the level chosen last, around a selection.
    f.editor.buffer().setText(QStringLiteral("cím"));
    f.selectAll();
    f.run(cmd::mi_heading);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<h3>cím</h3>"));
}

TEST(FormattingCommands, TheEntityMenuInsertsAndRemembersItsCharacter)
{
    CommandsFixture f;
    QMenu* menu = f.actions.menu(cmd::menu::mi_huncharmenu);
    ASSERT_NE(menu, nullptr);
    f.editor.buffer().setText(QString());
    f.run(cmd::mi_hunchar); // "á" at first
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("&aacute;"));
    const QString characters = entityMenuCharacters();
    // The names count from 1 while indexOf counts from 0, hence the added 1.
    auto* o = menu->findChild<QAction*>(QStringLiteral("_mihuncharauto%1").arg(characters.indexOf(QStringLiteral("ő")) + 1));
    ASSERT_NE(o, nullptr);
    o->trigger();
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("&aacute;&#337;"));
    EXPECT_EQ(f.actions.text(cmd::mi_hunchar), QStringLiteral("Ismét: ő"));
    f.run(cmd::mi_hunchar);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("&aacute;&#337;&#337;"));
    // The command ran twice by itself in this test, yet only the pick from the menu was reported.
    EXPECT_EQ(f.recorded, QList<QObject*>{o});
}

TEST(FormattingCommands, TheCommentCommandTogglesTheCaretLineOrTheSelection)
{
    CommandsFixture f;
    // A line in a language with a single-line marker, twice: byte for byte as it was.
    f.defs.ActualProgLanguage = QStringLiteral("php");
    const QString source = QStringLiteral("<?php\n    echo $a;  \n?>");
    f.editor.buffer().setText(source);
    // Column and line both count from 1: this is the "h" of "echo", behind four blanks. Two
    // characters put in front of the line move it to column 9.
    f.editor.setCaretXY({7, 2});
    f.run(cmd::mi_comment);
    EXPECT_EQ(f.editor.buffer().lineText(2), QStringLiteral("//    echo $a;  "));
    EXPECT_EQ(f.editor.caretXY(), (BufferCoord{9, 2})); // on the same character
    f.run(cmd::mi_comment);
    EXPECT_EQ(f.editor.buffer().text(), source);
    EXPECT_EQ(f.editor.caretXY(), (BufferCoord{7, 2}));
    // A selection in HTML is wrapped in the block markers, and unwrapped again.
    f.defs.ActualProgLanguage = QStringLiteral("html");
    f.editor.buffer().setText(QStringLiteral("<b>x</b>"));
    f.selectAll();
    f.run(cmd::mi_comment);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<!--<b>x</b>-->"));
    // Selected afresh, so the test does not depend on what the command leaves selected.
    f.selectAll();
    f.run(cmd::mi_comment);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("<b>x</b>"));
    // The general language asks for one through the comment-language menu; the language picked
    // there is the one the repeat command uses.
    f.defs.ActualProgLanguage.clear();
    f.run(cmd::mi_comment);
    EXPECT_EQ(f.menus, QList<int>{17});
    f.editor.buffer().setText(QStringLiteral("a();"));
    f.editor.setCaretXY({1, 1});
    // The call a pick from the comment-language menu leads to, made directly. The document's own
    // language is still empty here, so the "//" can come only from the argument, and the repeat
    // command below can find it only by remembering "php".
    f.commands->insertComment(QStringLiteral("php"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("//a();"));
    f.run(cmd::mi_commentrep);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("a();"));
}

TEST(FormattingCommands, DateProjectsAndTheDateMenuWithoutADocument)
{
    CommandsFixture f;
    f.editor.buffer().setText(QString());
    // The day is the fixed one from the fixture. With a document open the stamp goes straight in;
    // without one, the same command asks for the shared menu of kind 7.
    f.run(cmd::mi_datetime);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("2024.03.07."));
    f.document.editorWidget = nullptr;
    f.run(cmd::mi_datetime);
    EXPECT_EQ(f.menus, QList<int>{7});
    // Must stand before the data folder is asked for, since the test creates a subfolder there.
    TempProgramFolder data;
    const QString root = QDir(ProgramFolders::dataDir()).absolutePath();
    f.run(cmd::mi_projects);
    ASSERT_EQ(f.opener.shown.size(), 1);
    EXPECT_EQ(f.opener.shown.first(), root + QLatin1Char('/')); // no "Projects" yet
    QDir(root).mkdir(QStringLiteral("Projects"));
    // The folder is looked for at each run: the same command that fell back to the data folder now
    // shows "Projects". Both paths end in a slash.
    f.run(cmd::mi_projects);
    EXPECT_EQ(f.opener.shown.last(), root + QStringLiteral("/Projects/"));
}

TEST(CharacterPanel, TheChosenCharacterGoesInByItsCodePoint)
{
    CommandsFixture f;
    auto* panel = qobject_cast<CharacterPanel*>(f.host.panel(QStringLiteral("pKarakter")));
    ASSERT_NE(panel, nullptr);
    auto* grid = controls::findNamedAs<QTableWidget>(panel, QStringLiteral("tblchr1"));
    ASSERT_NE(grid, nullptr);
    f.editor.buffer().setText(QString());
    // Shown without the modal run: the grid as the command fills it.
    QTimer::singleShot(0, &f.host, [&] {
        // This runs inside the dialog's event loop. It was queued before the command is triggered
        // below, because that call returns only once the dialog has closed.
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("!"));
        EXPECT_EQ(grid->item(13, 15), nullptr); // 223 characters in 224 cells
        // Every column in view, the last one too.
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualItemRect(grid->item(12, 15))));
        // OK without a choice does nothing and the dialog stays.
        panel->insertChosen();
        EXPECT_TRUE(f.host.isVisible());
        // The euro sign has index 128 - 33 = 95; with 16 columns that is row 5, column 15.
        const int euro = 0x80 - characterTable::kFirstCode;
        grid->setCurrentCell(euro / characterTable::kColumns, euro % characterTable::kColumns);
        EXPECT_EQ(panel->chosenCharacter(), QStringLiteral("€"));
        // Goes by the command the panel names for the Enter key without modifiers, so the key's
        // path is tested and not just the insertion. It also closes the dialog, which lets the
        // waiting command return.
        f.host.runCommand(panel->enterCommand(Qt::NoModifier).name);
    });
    f.run(cmd::mi_character);
    EXPECT_FALSE(f.host.isVisible());
    EXPECT_EQ(f.host.windowTitle(), QStringLiteral("Karaktertábla"));
    EXPECT_EQ(f.host.helpKey, QStringLiteral("tag-specchars"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("&#8364;"));
}

namespace {
// What a recorded user operation sees of the dialog: its captures, and the run text that the
// program's target takes the markup into while an operation runs.
struct FakeRecorder : nrv::UserOperationRecorder
{
    // The recorder is registered for the whole process, so the destructor takes it out again;
    // otherwise the pointer would outlive the test.
    FakeRecorder() { nrv::setUserOperationRecorder(this); }
    ~FakeRecorder() override { nrv::setUserOperationRecorder(nullptr); }
    // Writes the name and the dialog's state as one string, with 1 for visible and 0 for hidden,
    // so a single comparison checks both what was captured and when.
    void capture(QObject*, const QString& name) override { captured << name + QLatin1Char('|') + QString::number(visible()); }
    void panelClosed(QWidget*) override {}
    std::function<bool()> visible = [] { return false; };
    QStringList captured;
};
struct RunTextTarget : MarkupTarget
{
    // Claims the markup only while an operation runs. With mode 0 it declines and the code goes
    // into the document, which is why the first half of the test below finds it there.
    bool takesMarkup() const override { return nrv::userOperationRun().mode != 0; }
    void takeMarkup(const QString& code) override { nrv::userOperationRun().sourceText = code; }
};
} // namespace

TEST(CharacterPanel, InsertionsAreRecordedAndReplayedWithoutTheDialog)
{
    CommandsFixture f;
    FakeRecorder recorder;
    recorder.visible = [&f] { return f.host.isVisible(); };
    RunTextTarget target;
    f.inserter.addTarget(&target);
    auto* panel = qobject_cast<CharacterPanel*>(f.host.panel(QStringLiteral("pKarakter")));
    ASSERT_NE(panel, nullptr);
    auto* grid = controls::findNamedAs<QTableWidget>(panel, QStringLiteral("tblchr1"));
    f.editor.buffer().setText(QString());
    QTimer::singleShot(0, &f.host, [&] {
        // Column 2 of the first row is 0x21 + 2 = 0x23, which is 35.
        grid->setCurrentCell(0, 2); // '#'
        panel->insertChosen();
    });
    f.run(cmd::mi_character);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("&#35;"));
    EXPECT_EQ(recorder.captured, QStringList{"mi_character|1"}); // taken while the panel shows

    // The replay puts the stored character into the panel and runs the command: no dialog, and
    // the markup becomes the run text.
    nrv::UserOperationRun& run = nrv::userOperationRun();
    run.replayName = QStringLiteral("Kettőskereszt (Műveletek)");
    // From here on the target above takes the markup. The text set next is a placeholder that the
    // replay must overwrite.
    run.mode = 1;
    run.sourceText = QStringLiteral("kijelölés");
    // The label holds the chosen character. It is set to one other than the "#" still chosen in
    // the grid, so the result shows that the replay reads the label.
    controls::findNamedAs<QLabel>(panel, QStringLiteral("lblchr1"))->setText(QStringLiteral("€"));
    f.run(cmd::mi_character);
    EXPECT_FALSE(f.host.isVisible());
    EXPECT_EQ(run.sourceText, QStringLiteral("&#8364;"));
    // The document still holds just the first insertion: the replayed markup went to the run text
    // instead of the editor, not to both.
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("&#35;"));
    // The run state is shared by the process. Left with mode 1, it would make later tests behave
    // as if an operation were still running.
    run = nrv::UserOperationRun{};
}
