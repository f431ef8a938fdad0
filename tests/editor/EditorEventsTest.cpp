/*
 * Drives the typing aids, marks, highlight, mouse selections and link handling of a real editor
 * and compares the text, caret and requests that come out. EventsFixture joins a shown DocEditor
 * and its EditorEvents to a FakeHost, which writes down chosen requests as strings. Keys go
 * through the editor's typeKey, while clicks, caret moves and mark refreshes are handed to
 * EditorEvents directly, so no mouse is needed. In the texts of the fixture "|" stands for the
 * caret. The link tests use fakes for messages and process starts, so no program really runs, and
 * the last tests check plain functions for the status texts and sizes.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include "FakeLauncher.h"
#include "LangTestSupport.h"
#include "PanelTestSupport.h"
#include "WindowHostTestSupport.h"
#include "ScintillaOf.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/events/EditorEventCommands.h"
#include "editor/events/EditorEvents.h"
#include "editor/events/EditorStatusText.h"
#include "editor/events/LinkRunner.h"
#include "editor/lang/LangEditorCommands.h"

namespace {

// Plays both roles the events need, the host and the receiver of link actions. linkTargets()
// returns the object itself, so requests from both sides land in the one list in the order they
// came.
class FakeHost : public EditorEventHost, public LinkTargets
{
public:
    // Not owned; the fixture points it at its own editor, and it stays null where a test needs no
    // editor.
    DocEditor* editor = nullptr;
    QString folder;
    // One entry for each recorded request, a key word and then its arguments. The tests compare
    // these strings exactly, so a change in their form must be made in the expectations too.
    QStringList calls;
    DocEditor* activeEditor() const override { return editor; }
    bool startupDone() const override { return true; }
    QString documentFolder() const override { return folder; }
    LinkTargets& linkTargets() override { return *this; }
    void showMousePosition(const QString&) override {}
    void runCompletion() override { calls << QStringLiteral("completion"); }
    QString clipTrigger() const override { return QString(); }
    bool hasClip(const QString&) const override { return false; }
    void insertClip(const QString&) override {}
    void showClipLibraries() override {}
    void offerTagList(const QString&) override {}
    void reeditSelectedTag() override { calls << QStringLiteral("reedit"); }
    bool replacesSelectionWithClipboard() const override { return false; }
    void focusDocument() override {}
    QString browserProgram() const override { return QStringLiteral("/usr/bin/browser"); }

    void openInProgram(const QString& target) override { calls << QStringLiteral("open ") + target; }
    void runUserCommand(const QString& name, const QString& parameter) override
    {
        calls << QStringLiteral("user ") + name + QLatin1Char(' ') + parameter;
    }
    void offerActions(const QStringList& actions, const QString& target) override
    {
        // The actions are joined with "," although the runner receives them with "|" between them,
        // so an entry shows that the list was really split.
        calls << QStringLiteral("menu ") + actions.join(QLatin1Char(',')) + QLatin1Char(' ') + target;
    }
};

// The member order matters. The events are built from the definitions and the host, so these come
// first, and the events go before the editor they are attached to when the fixture is destroyed.
struct EventsFixture
{
    FreshLangDefinitions lang;
    FakeHost host;
    DocEditor editor;
    EditorEvents events{lang.defs, host};
    EventsFixture()
    {
        host.editor = &editor;
        // The two settings are in place before the editor is attached and the first key arrives.
        lang.settings.values[Setting::EditorAutoBracket] = QStringLiteral("1");
        lang.settings.values[Setting::EditorPatterntoSelText] = QStringLiteral("1");
        events.attach(&editor);
        editor.resize(600, 300);
        editor.show();
    }
    // Keys as typed; "\b" is Backspace.
    void type(const QString& text)
    {
        for (QChar c : text) {
            // Backspace has no text to insert, so it is sent as a key code alone.
            if (c == QLatin1Char('\b')) {
                key(Qt::Key_Backspace);
                continue;
            }
            // Each character becomes its own key press with its text. An ASCII character also gets
            // the key code Qt derives from it, and others get Key_unknown, so there only the text
            // tells what was typed.
            QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? QKeySequence(QString(c))[0].key() : Qt::Key_unknown, Qt::NoModifier,
                            QString(c));
            editor.typeKey(&press);
        }
    }
    // For keys without text, such as Tab; the event goes straight to typeKey and needs no keyboard
    // focus.
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        editor.typeKey(&press);
    }
    // Text with "|" at the caret.
    QString withCaret() const
    {
        QString t = editor.buffer().text();
        // selStart counts UTF-16 units, as QString does, so the mark also lands correctly after a
        // surrogate pair. The insertion changes only the copy, not the editor's text.
        return t.insert(editor.selStart(), QLatin1Char('|'));
    }
    void setText(const QString& textWithCaret)
    {
        QString t = textWithCaret;
        // The text must hold a "|". Without one the index is -1 and the caret would be set to -1.
        // Only the first "|" is taken out, and a further one stays as text.
        const qsizetype at = t.indexOf(QLatin1Char('|'));
        t.remove(at, 1);
        editor.buffer().setText(t);
        editor.setSelStart(int(at));
    }
};

} // namespace

// A row gives the text before, the keys, the language mode, the bracket setting and the text
// after. Typing a{"q"} goes like this: "{" brings "}", the quote brings its partner between them,
// and the closing quote and "}" then step over the inserted ones, so nothing is doubled.
TEST(EditorEvents, TypingAidsKeyTable)
{
    struct Case
    {
        const char* before;
        const char* keys;
        const char* mode;
        const char* pairs;
        const char* after;
    };
    // In the bracket setting the digit after an opener says whether it pairs: with "(0)" a typed
    // "(" stays alone, while an empty setting leaves pairing on. The mode decides about tags:
    // "<br>" needs no end tag in HTML but gets one in XML.
    const Case cases[] = {
        {"|", "(", "HTML", "", "(|)"},
        {"|", "(", "HTML", "(0)[1]{1}", "(|"},
        {"|", "\"", "HTML", "(0)[0]{0}", "\"|\""}, // quotes always pair
        {"<div class=x|", ">", "HTML", "", "<div class=x>|</div>"},
        {"<br|", ">", "HTML", "", "<br>|"},
        {"<br|", ">", "XML", "", "<br>|</br>"},
        {"<b>text|", ">", "HTML", "", "<b>text>|"},
        // A closing tag typed over the automatic one takes its place; one the user wrote stays.
        {"|", "<b>szo</b>", "HTML", "", "<b>szo</b>|"},
        {"|", "<ul><li>a</li></ul>", "HTML", "", "<ul><li>a</li></ul>|"},
        {"<b>|</b>", "</b>", "HTML", "", "<b></b>|</b>"},
        // A typed closer steps over the one the program put in, and only over that one.
        {"|", "img[src=a.png alt=x]", "HTML", "", "img[src=a.png alt=x]|"},
        {"|", "f(g(x))", "HTML", "", "f(g(x))|"},
        {"|", "a{\"q\"}", "HTML", "", "a{\"q\"}|"},
        {"a|]", "]", "HTML", "", "a]|]"},
        {"|", "p{a}b}", "HTML", "", "p{a}b}|"},
        // After a backslash a quote is a character of the value: it neither pairs nor steps over.
        {"|", "[t=\"a\\\"b\"]", "HTML", "", "[t=\"a\\\"b\"]|"},
        // An apostrophe is no quote, and an opener before a word opens that word.
        {"|", "It's Peter's", "HTML", "", "It's Peter's|"},
        {"|szo", "(", "HTML", "", "(|szo"},
        {"a |", "'x'", "HTML", "", "a 'x'|"},
        // Backspace after an opener takes its inserted closer with it; a written one stays.
        {"|", "x(\b", "HTML", "", "x|"},
        {"(|)", "\b", "HTML", "", "|)"},
        // Comments, declarations and processing instructions get no end tag.
        {"|", "<!-- x -->", "HTML", "", "<!-- x -->|"},
        {"|", "<!DOCTYPE html>", "HTML", "", "<!DOCTYPE html>|"},
        {"|", "<?xml version=\"1.0\"?>", "XML", "", "<?xml version=\"1.0\"?>|"},
        {"|", "<!>", "HTML", "", "<!>|"},
        // Below the first line, after characters of several bytes and a surrogate pair.
        {"ő\r\n😀|", "f(g(x))", "HTML", "", "ő\r\n😀f(g(x))|"},
        {"árvíz\n😀|", "x(\b", "HTML", "", "árvíz\n😀x|"},
        {"ő\n|", "[t=\"a\\\"b\"]", "HTML", "", "ő\n[t=\"a\\\"b\"]|"},
    };
    for (const Case& c : cases) {
        // A new fixture for each row, since which closers were inserted by the program is
        // remembered from key to key and would otherwise leak into the next case.
        EventsFixture f;
        f.lang.defs.setModeCaption(QString::fromUtf8(c.mode));
        // An empty column leaves the setting unset, which is not the same case as storing an empty
        // text.
        if (*c.pairs)
            f.lang.settings.values[Setting::EditorBracketItems] = QString::fromUtf8(c.pairs);
        f.setText(QString::fromUtf8(c.before));
        f.type(QString::fromUtf8(c.keys));
        EXPECT_EQ(f.withCaret(), QString::fromUtf8(c.after)) << c.before << " + " << c.keys << " (" << c.mode << ")";
    }
}

TEST(EditorEvents, TabMakesTagPairsAndIndentsSelections)
{
    struct Case
    {
        const char* before;
        const char* after;
    };
    // An element with content becomes a pair with the caret between the tags. "br" can have no
    // content, so it becomes a single tag with the caret where an attribute would go. The word "x"
    // before it is not touched.
    const Case cases[] = {
        {"table|", "<table>|</table>"},
        {"x br|", "x <br |/>"},
    };
    for (const Case& c : cases) {
        EventsFixture f;
        f.setText(QString::fromUtf8(c.before));
        f.key(Qt::Key_Tab);
        EXPECT_EQ(f.withCaret(), QString::fromUtf8(c.after)) << c.before;
    }
    // A selection over lines is indented, not replaced.
    EventsFixture f;
    f.editor.buffer().setText(QStringLiteral("a\nb\n"));
    f.editor.setSelStart(0);
    // Three characters cover "a", the line end and "b", so the selection touches both lines.
    f.editor.setSelLength(3);
    f.key(Qt::Key_Tab);
    // Either a tab or blanks will do, as the test does not fix which of them the indent uses.
    EXPECT_TRUE(f.editor.buffer().lineText(1).startsWith(QLatin1Char('\t')) || f.editor.buffer().lineText(1).startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(f.editor.buffer().lineText(2).endsWith(QLatin1Char('b')));
    // Together with the check before it, this proves that something was put in front of the "b"
    // and that the "b" itself survived.
    EXPECT_NE(f.editor.buffer().lineText(2), QStringLiteral("b"));
    // Qt reports Shift+Tab as Key_Backtab, so the key differs and not only the modifier.
    // Unindenting must restore the text exactly.
    f.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("a\nb\n"));
}

TEST(EditorEvents, MarksTheEnclosingElementAndPhpBlock)
{
    EventsFixture f;
    // The text with its marks, "^" under each marked unit.
    const auto marksOf = [&f](const QString& textWithCaret) {
        f.setText(textWithCaret);
        f.events.refreshMarks(&f.editor);
        QString marked;
        // The loop runs over UTF-16 units, so the result has the length of the text and can be
        // laid under it.
        for (int i = 0; i < f.editor.buffer().textLength(); ++i)
            marked += f.editor.buffer().indicatorAt(EditorEvents::TagMark, i) ? QLatin1Char('^') : QLatin1Char(' ');
        return marked;
    };
    // The inner element is already closed before the caret, so the outer one is the enclosing one.
    // Only the names are marked, without brackets or slash: units 1 to 3 and 19 to 21.
    EXPECT_EQ(marksOf(QStringLiteral("<div><div>x</div>|</div>")), QStringLiteral(" ^^^               ^^^ "));
    // The floating label shows the open tag.
    ASSERT_TRUE(f.events.tagLabel());
    EXPECT_EQ(f.events.tagLabel()->text(), QStringLiteral("<div>"));

    // A PHP block is marked by its whole delimiters, "<?php" and "?>", unlike the bare names of a
    // tag.
    EXPECT_EQ(marksOf(QStringLiteral("<?php echo| 1; ?>")), QStringLiteral("^^^^^         ^^"));
    // Below a line of several-byte characters and a surrogate pair.
    EXPECT_EQ(marksOf(QStringLiteral("ő😀\r\n<div><div>x</div>|</div>")), QStringLiteral("      ^^^               ^^^ "));
}

// What runs at every key, caret move and tab switch goes by line and column: a loaded text gets no
// UTF-16 index of its lines (which would slow a big text's load and freeze the first key).
TEST(EditorEvents, KeysMarksAndTheLanguageAtTheCaretLeaveALoadedTextUnindexed)
{
    EventsFixture f;
    f.lang.defs.setModeCaption(QStringLiteral("HTML"));
    // The text comes in through load as UTF-8 bytes, the way whose index this test is about.
    f.editor.buffer().load(QStringLiteral("<p>árvíz</p>\r\n<div>😀 tűrő\n</div>\n").toUtf8());
    f.editor.setCaretXY({6, 2});
    f.type(QStringLiteral("(x\")"));
    f.events.refreshMarks(&f.editor);
    LangEditorCommands::detectLanguage(f.lang.defs, &f.editor, QStringLiteral("a.html"), true);
    // This must stand before the checks below. textLength() counts units and so needs the index,
    // and the last line confirms that it exists by then. That also shows the helper can tell the
    // two states apart.
    EXPECT_FALSE(hasUtf16Index(f.editor));
    EXPECT_EQ(f.editor.buffer().lineText(2), QStringLiteral("<div>(x\")😀 tűrő"));
    EXPECT_EQ(f.editor.caretXY(), (BufferCoord{10, 2}));
    EXPECT_EQ(f.editor.buffer().textLength(), f.editor.buffer().text().size());
    EXPECT_TRUE(hasUtf16Index(f.editor));
}

TEST(EditorEvents, NumpadFiveWithCtrlTogglesTheHighlight)
{
    EventsFixture f;
    f.setText(QStringLiteral("foo ba|r foo bar"));
    // The 5 of the number pad sends Key_Clear when Num Lock is off; the keypad modifier tells
    // where the key is.
    f.key(Qt::Key_Clear, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_EQ(f.events.highlightedText(), QStringLiteral("bar"));
    // Unit 13 is inside the second "bar", which covers 12 to 14. Unit 0 belongs to "foo" and must
    // stay without a box.
    EXPECT_TRUE(f.editor.buffer().indicatorAt(EditorEvents::HighlightBox, 13)); // the second "bar"
    EXPECT_FALSE(f.editor.buffer().indicatorAt(EditorEvents::HighlightBox, 0));
    ASSERT_FALSE(f.lang.messages.tips.isEmpty());
    EXPECT_EQ(f.lang.messages.tips.last().number, 1);
    // The same key again clears both the remembered text and the boxes in the editor.
    f.key(Qt::Key_Clear, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_TRUE(f.events.highlightedText().isEmpty());
    EXPECT_FALSE(f.editor.buffer().indicatorAt(EditorEvents::HighlightBox, 13));

    // Alt+F2 and Alt+F1 step between the occurrences.
    f.events.highlightText(QStringLiteral("foo"));
    // The caret is inside the first "foo", so the next one forward starts at 8. A further step
    // finds nothing and returns false instead of starting again from the top. The argument true
    // steps back.
    f.editor.setSelStart(1);
    ASSERT_TRUE(f.events.stepToOccurrence(false));
    EXPECT_EQ(f.editor.selStart(), 8);
    EXPECT_FALSE(f.events.stepToOccurrence(false));
    ASSERT_TRUE(f.events.stepToOccurrence(true));
    EXPECT_EQ(f.editor.selStart(), 0);
}

TEST(EditorEvents, CommandsStepThroughTheHighlightAndIndentTheActiveDocument)
{
    EventsFixture f;
    QMainWindow window;
    ActionRegistry actions;
    // The commands are triggered by their ids through the registry, so this test also covers the
    // way from an action to the events.
    actions.build(&window, ActionRegistry::defaultTable());
    FakeDocument active;
    active.documents = 1;
    active.editorWidget = &f.editor;
    EditorEventCommands commands(f.events, actions, active);

    f.editor.buffer().setText(QStringLiteral("foo bar\nfoo"));
    f.events.highlightText(QStringLiteral("foo"));
    f.editor.setSelStart(1);
    actions.trigger(cmd::miglobal2); // Alt+F2: the next one
    EXPECT_EQ(f.editor.selStart(), 8);
    actions.trigger(cmd::miglobal1); // Alt+F1: back
    EXPECT_EQ(f.editor.selStart(), 0);

    // Without a selection the caret's line is indented, then unindented.
    f.editor.setSelStart(9);
    actions.trigger(cmd::mi_text7);
    EXPECT_NE(f.editor.buffer().lineText(2), QStringLiteral("foo"));
    EXPECT_TRUE(f.editor.buffer().lineText(2).endsWith(QStringLiteral("foo")));
    actions.trigger(cmd::mi_text8);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("foo bar\nfoo"));
}

TEST(EditorEvents, WordTimerTakesTheWordOnceTheCaretRests)
{
    EventsFixture f;
    f.lang.settings.values[Setting::EditorAutoHighlightWordatCursor] = QStringLiteral("1");
    f.lang.settings.values[Setting::EditorAutoHighlightWordatCursorTimer] = QStringLiteral("1");
    f.setText(QStringLiteral("alpha be|ta"));
    // The caret move is reported by hand; it starts the timer but highlights nothing yet.
    f.events.caretMoved(&f.editor);
    ASSERT_TRUE(f.events.wordTimerArmed());
    // The wait runs the event loop, which the timer needs in order to fire, and ends as soon as
    // the word is set. The 5000 ms are only the upper bound for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.events.highlightedText() == QLatin1String("beta"); }, 5000));
    EXPECT_FALSE(f.events.wordTimerArmed());
    // A status change without a caret move does not arm it again.
    f.events.caretMoved(&f.editor);
    EXPECT_FALSE(f.events.wordTimerArmed());
}

TEST(EditorEvents, GutterAndCtrlDoubleClickSelections)
{
    EventsFixture f;
    f.editor.buffer().setText(QStringLiteral("one\r\n<a title=\"hello world\">x</a>\r\n"));
    f.events.gutterClicked(&f.editor, 2);
    EXPECT_EQ(f.editor.selText(), QStringLiteral("<a title=\"hello world\">x</a>"));
    f.editor.setSelStart(0);
    f.editor.setSelLength(2);
    f.events.gutterClicked(&f.editor, 2);
    EXPECT_EQ(f.editor.selText(), QStringLiteral("on")); // a selection stays

    // The editor selected "hello"; Ctrl+double click takes the quoted value.
    f.editor.setBlockBegin({11, 2});
    f.editor.setBlockEnd({16, 2});
    f.events.doubleClicked(&f.editor, Qt::ControlModifier);
    EXPECT_EQ(f.editor.selText(), QStringLiteral("hello world"));
    // On a tag name it selects the tag and asks for its dialog.
    f.editor.setBlockBegin({2, 2});
    f.editor.setBlockEnd({3, 2});
    f.events.doubleClicked(&f.editor, Qt::ControlModifier);
    EXPECT_EQ(f.editor.selText(), QStringLiteral("<a title=\"hello world\">"));
    EXPECT_TRUE(f.host.calls.contains(QStringLiteral("reedit")));
}

TEST(EditorEvents, CtrlClickOnAnAddressStartsTheBrowserWithTheAddressAlone)
{
    EventsFixture f;
    // Takes the place of the real process start for its lifetime and lists what would have been
    // started.
    FakeLauncher launcher;
    f.setText(QStringLiteral("see https://example.org/|a here"));
    f.events.clicked(&f.editor, Qt::ControlModifier, true);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started.first().program, QStringLiteral("/usr/bin/browser"));
    // The address is cut out at the blanks around it and passed as one argument, so the words
    // beside it do not reach the browser.
    EXPECT_EQ(launcher.started.first().args, QStringList{QStringLiteral("https://example.org/a")});
    // Without Ctrl a click is a click.
    f.events.clicked(&f.editor, Qt::NoModifier, true);
    // The count is still that of the first click, so the second started nothing.
    EXPECT_EQ(launcher.started.size(), 1);
}

TEST(LinkRunner, ActionsReachTheirTargetsAsSingleArguments)
{
    FakeMessages messages;
    FakeSettings settings;
    FakeLauncher launcher;
    FakeHost host;
    const QTemporaryDir dir;
    LinkRunner runner(host, dir.path());
    // Questions are answered with no from here on, so anything that asks first must not start.
    messages.answer = Answer::No;

    // An empty action opens the target, with the path made absolute and "#12" kept. A user command
    // gets the path without its "#top". Several actions only offer a menu, with the target still
    // as it was written.
    runner.run(QString(), QStringLiteral("page.html#12"), false);
    runner.run(QStringLiteral("makeit"), QStringLiteral("page.html#top"), false);
    runner.run(QStringLiteral("nrv_open|nrv_exec"), QStringLiteral("a.txt"), false);
    EXPECT_EQ(host.calls,
              (QStringList{QStringLiteral("open ") + dir.path() + QStringLiteral("/page.html#12"),
                           QStringLiteral("user makeit ") + dir.path() + QStringLiteral("/page.html"),
                           QStringLiteral("menu nrv_open,nrv_exec a.txt")}));

    // An argument that starts with "-" never reaches the browser.
    runner.run(QStringLiteral("nrv_openwebbrowser"), QStringLiteral("--remote-debugging-port=9"), false);
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(LinkRunner::browsableAddress(QStringLiteral("javascript:alert(1)")).isEmpty());
    EXPECT_EQ(LinkRunner::browsableAddress(QStringLiteral("www.example.org")), QStringLiteral("http://www.example.org"));

    // A program file runs only after a yes.
    const QString tool = dir.filePath(QStringLiteral("tool.sh"));
    QFile f(tool);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // The execute permission makes the file a program here; it is added to the permissions the
    // file already has.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    runner.run(QStringLiteral("nrv_exec"), QStringLiteral("tool.sh"), false);
    // Exactly one question in the whole list, so the earlier actions asked nothing, and the answer
    // no kept the tool from starting.
    EXPECT_EQ(std::count_if(messages.shown.cbegin(), messages.shown.cend(),
                            [](const FakeMessages::Entry& m) { return m.kind == QLatin1String("yes-no"); }),
              1);
    EXPECT_TRUE(launcher.started.isEmpty());
    messages.answer = Answer::Yes;
    // The part from "#" on is cut off before the file is looked up, and it does not turn up as an
    // argument either: the program is the bare path and its list is empty.
    runner.run(QString(), QStringLiteral("tool.sh#x"), true); // Alt: the default application
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started.first().program, tool);
    EXPECT_TRUE(launcher.started.first().args.isEmpty());
}

TEST(EditorStatusText, PositionPanelAndTabCaption)
{
    // A negative last value is shown as "?", while 0 is a real value and is shown as a number.
    EXPECT_EQ(EditorStatusText::position(1, 1, 1, -1), QStringLiteral("1: 1  [1; ?]"));
    EXPECT_EQ(EditorStatusText::position(12, 3, 40, 0), QStringLiteral("12: 3  [40; 0]"));
    struct Case
    {
        const char* caption;
        bool modified;
        bool readOnly;
        const char* after;
    };
    // Read-only wins over modified: the caption gets bars and small letters and no star. The
    // capital is lost in that form, so the way back takes the name from the path, "Index.html". An
    // empty caption stays empty, even when modified.
    const Case cases[] = {
        {"Index.html", true, false, "Index.html *"},      {"Index.html *", true, false, "Index.html *"}, // one mark only
        {"Index.html *", false, false, "Index.html"},     {"Index.html", true, true, "|| index.html ||"},
        {"|| index.html ||", false, false, "Index.html"}, {"", true, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorStatusText::tabCaption(QString::fromUtf8(c.caption), QStringLiteral("/w/Index.html"), c.modified, c.readOnly),
                  QString::fromUtf8(c.after))
            << c.caption;
}

// The size a modified text takes in its encoding: "aő" is 3 UTF-8 bytes and 2 UTF-16 units. A
// UTF-8 text never asks for the units (counting them makes the editor index a big text's lines).
TEST(EditorStatusText, SavedSizeByEncoding)
{
    // The size is the content plus the byte order mark if the flag is set. UTF-8 gives 3, or 3 + 3
    // = 6 with the mark; UTF-16 gives 2 x 2 = 4, or 6 with its two bytes; UTF-32 gives 2 x 4 = 8;
    // Ansi counts one byte for each unit.
    const struct
    {
        Encoding encoding;
        qint64 size;
    } cases[] = {
        {{Encoding::Utf8, false}, 3},    {{Encoding::Utf8, true}, 6},     {{Encoding::Utf16Le, true}, 6},
        {{Encoding::Utf16Be, false}, 4}, {{Encoding::Utf32Le, false}, 8}, {{Encoding::Ansi, false}, 2},
    };
    for (const auto& c : cases) {
        bool unitsAsked = false;
        // The units are passed as a function and not as a number, so they are counted only on
        // demand. The flag records whether that happened.
        const auto units = [&] {
            unitsAsked = true;
            return qint64(2);
        };
        EXPECT_EQ(EditorStatusText::savedSize(3, units, c.encoding), c.size) << c.encoding.name().toStdString();
        EXPECT_EQ(unitsAsked, c.encoding.codec != Encoding::Utf8) << c.encoding.name().toStdString();
    }
}
