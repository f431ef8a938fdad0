/*
 * Covers tag completion from the reference text up to the editor. TagReference cuts the reference
 * into one block per tag; TagListBuilder turns a block and the text before the caret into a list
 * of attributes, values or words; CompletionCommand opens such lists in a real editor and writes
 * the chosen entry or clip into it. The command tests share a fixture that writes small data files
 * and stands in for the host window. Clip libraries and the list after a typed blank arrive
 * through the event loop, so those tests wait before they check.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSignalSpy>

#include "../editor/LangTestSupport.h"
#include "core/ProgramFolders.h"
#include "editor/clips/ClipLibraryLoader.h"
#include "editor/completion/CompletionCommand.h"
#include "editor/completion/FormattedText.h"
#include "editor/completion/TagListBuilder.h"
#include "core/TextTables.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/reference/TagReference.h"
#include "html/insertion/MarkupInserter.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"

namespace {

// A line starting with < opens a tag's block and one starting with = names an attribute; its
// values, if it has them, follow a second = and are parted by |. The line after an attribute
// describes it. HREFLANG standing before HREF shows up a lookup that matches by prefix.
const char* const kReference = "<header line\n"
                               "<A - Anchor\n"
                               "=TARGET = _blank|_self\n"
                               "Where it opens\n"
                               "=HREFLANG = hu|en\n"
                               "Its language\n"
                               "=HREF\n"
                               "The address\n"
                               "=ID\n"
                               "free text\n"
                               "<BR - Line break\n"
                               "<P - Paragraph\n"
                               "=ALIGN = left|right\n";

// lineToCaret is the part after the last line feed, while before may span several lines. input is
// the word being completed, such as target=, and stays empty after a blank.
TagListRequest request(const QString& before, const QString& input = QString())
{
    TagListRequest r;
    r.before = before;
    r.lineToCaret = before.section(QLatin1Char('\n'), -1);
    r.input = input;
    r.referenceTitleHint = QStringLiteral("[F1 / F2]");
    return r;
}

TagReference reference()
{
    TagReference ref;
    ref.setText(QString::fromUtf8(kReference));
    return ref;
}

// sendEvent() delivers at once, without the event queue, so the direct effect of the key is there
// when this returns. The release goes to the same widget even if the press moved the focus.
void keyClick(QWidget* w, int key, const QString& text = QString())
{
    while (w->focusProxy()) // keys reach the widget that takes the focus
        w = w->focusProxy();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

} // namespace

TEST(TagReference, HeaderDroppedBlocksFoundWithoutCase)
{
    const TagReference ref = reference();
    EXPECT_EQ(ref.lines().first(), QStringLiteral("<A - Anchor"));
    // The tag line plus four attributes with a description line each: 1 + 4 * 2 = 9. The next line
    // starting with < ends the block.
    EXPECT_EQ(ref.block(QStringLiteral("<a")).size(), 9);
    EXPECT_EQ(ref.block(QStringLiteral("<BR")), (QStringList{"<BR - Line break"}));
    EXPECT_TRUE(ref.block(QStringLiteral("<B")).isEmpty());
    // A first line that is a tag line is taken for the header.
    TagReference noHeader;
    noHeader.setText(QStringLiteral("<A - Anchor\n=HREF\n<B - Bold\n=ID\n"));
    EXPECT_TRUE(noHeader.block(QStringLiteral("<A")).isEmpty());
    EXPECT_EQ(noHeader.block(QStringLiteral("<B")).size(), 2);
}

TEST(TagListBuilder, AttributesOfTheTagSortedWithoutWrittenOnes)
{
    TagReference ref = reference();
    // The p tag is already closed, so the open a tag counts. Its href is written and therefore
    // left out.
    const TagList list = TagListBuilder::build(request(QStringLiteral("<p><a href=\"x\" ")), ref);
    EXPECT_EQ(list.tag, 1);
    EXPECT_EQ(list.entries.insert, (QStringList{"hreflang=", "id=", "target="}));
    // The two dots mark an attribute that has values to offer; ID has none and goes without them.
    EXPECT_EQ(list.entries.shown.at(2), QStringLiteral("\\style{+B}TARGET ..\\style{-B} \\column{} Where it opens"));
    EXPECT_EQ(FormattedText::plain(list.entries.shown.at(1)), QStringLiteral("ID  free text"));
    EXPECT_EQ(list.width, 350);
    EXPECT_EQ(list.title, QStringLiteral("A - Anchor|[F1 / F2]"));
    EXPECT_EQ(list.info, list.title);
    EXPECT_EQ(list.columnSample, QStringLiteral("HREFLANG ..W"));
    EXPECT_EQ(list.lines, 3);

    // Names are found by the = sign and upper-cased; a blank before the sign is skipped. Quotes
    // are not heeded, so a=b inside the title value adds A.
    EXPECT_EQ(TagListBuilder::writtenAttributes(QStringLiteral("<a href = \"x\" Id='y' title=\"a=b\""), QLatin1Char('=')),
              (QStringList{"HREF", "ID", "TITLE", "A"}));
}

TEST(TagListBuilder, ValuesOfAnAttributeAndTheLastLine)
{
    TagReference ref = reference();
    // insert repeats the input in front of each value, as the entry replaces what is typed; shown
    // holds the value alone.
    TagList list = TagListBuilder::build(request(QStringLiteral("<a target="), QStringLiteral("target=")), ref);
    EXPECT_EQ(list.tag, 0);
    EXPECT_EQ(list.entries.insert, (QStringList{"target=_blank", "target=_self"}));
    EXPECT_EQ(list.entries.shown, (QStringList{"_blank", "_self"}));
    EXPECT_EQ(list.title, QStringLiteral("Where it opens"));
    EXPECT_EQ(list.width, 250);
    // "=HREF" is not "=HREFLANG"; the values of a block's last line are found too.
    list = TagListBuilder::build(request(QStringLiteral("<a href="), QStringLiteral("href=")), ref);
    // HREF lists no values; a match by prefix would have offered hu and en.
    EXPECT_TRUE(list.entries.insert.isEmpty());
    list = TagListBuilder::build(request(QStringLiteral("<p align="), QStringLiteral("align=")), ref);
    EXPECT_EQ(list.entries.insert, (QStringList{"align=left", "align=right"}));
}

TEST(TagListBuilder, OutsideTagsWordsAndKeywordsAndLineCount)
{
    TagReference ref = reference();
    TagListRequest r = request(QStringLiteral("<p>text </"));
    // The text ends in an end tag just begun, which takes no attributes, so words are offered
    // instead.
    r.before = QStringLiteral("text </ ");
    r.userWords = {QStringLiteral("alpha"), QString(), QStringLiteral("beta")};
    r.hasKeywords = true;
    r.keywords.add(QStringLiteral("kw \\column{}Key"), QStringLiteral("kw"), QStringLiteral("f"));
    r.widestKeyword = QStringLiteral("kw");
    TagList list = TagListBuilder::build(r, ref);
    EXPECT_FALSE(list.tagContext);
    EXPECT_TRUE(list.title.isEmpty());
    // The empty user word is dropped; the empty entry here is the gap between user words and
    // keywords.
    EXPECT_EQ(list.entries.insert, (QStringList{"alpha", "beta", "", "kw"}));
    EXPECT_EQ(list.entries.shown.first(), QStringLiteral("alpha \\column{}[Dynamic]"));
    EXPECT_EQ(list.entries.format.last(), QStringLiteral("f"));
    EXPECT_TRUE(list.keywordTip);
    EXPECT_EQ(list.columnSample, QStringLiteral("kw"));
    // A one-line block says the tag's description; a missing reference falls back to the words.
    list = TagListBuilder::build(request(QStringLiteral("<br ")), ref);
    EXPECT_TRUE(list.entries.insert.isEmpty());
    EXPECT_EQ(list.info, QStringLiteral("Line break"));
    TagReference empty;
    r = request(QStringLiteral("<a "));
    r.userWords = {QStringLiteral("w")};
    // The callback runs when the reference is empty, as a chance to fill it. This one fills
    // nothing in, so build() goes on with the user words.
    int loads = 0;
    list = TagListBuilder::build(r, empty, [&] { ++loads; });
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(list.entries.insert, QStringList{"w"});

    // 20 entries show 10 lines, 12 show 12.
    for (int n : {12, 20}) {
        r = request(QStringLiteral("x "));
        r.userWords.clear();
        for (int i = 0; i < n; ++i)
            r.userWords.append(QStringLiteral("w%1").arg(i));
        EXPECT_EQ(TagListBuilder::build(r, ref).lines, n > 15 ? 10 : n);
    }
}

// ---- the command with its lists in a document editor ------------------------------------------

namespace {

// Plays the window around the command: counters record what the command asked for, answer and
// answered decide what askText() returns, and escapeEnabled keeps the last state the command set.
// The editor is borrowed, not owned.
struct Host : CompletionHost
{
    DocEditor* editor = nullptr;
    int libraryMenus = 0;
    QString answer;
    bool answered = true;
    bool escapeEnabled = true;
    DocEditor* activeEditor() const override { return editor; }
    QString activeFileName() const override { return QStringLiteral("/tmp/page.html"); }
    bool followsLanguage() const override { return true; }
    void showClipLibraries(DocEditor*) override { ++libraryMenus; }
    void openReference(const QString&) override {}
    void openTagOptions() override {}
    void setEscapeEnabled(bool enabled) override { escapeEnabled = enabled; }
    bool askText(const QString&, QString& a) override
    {
        // The text is filled in even for a cancelled question, so a caller that overlooks the
        // return value is caught.
        a = answer;
        return answered;
    }
    int previewsLeft = 0;
    void leavePreview() override { ++previewsLeft; }
};

// The order of the members matters. The command is given references to the definitions, host,
// loader and tags, so it is declared last and destroyed first; inserter needs document before it.
// tags starts empty, and the reference file written by the constructor is there to be read when a
// list first needs it.
struct CommandFixture
{
    FreshLangDefinitions lang;
    DocEditor editor;
    Host host;
    ClipLibraryLoader loader;
    TagReference tags;
    FakeDocument document;
    MarkupInserter inserter{document};
    std::unique_ptr<CompletionCommand> command;

    CommandFixture()
    {
        // write() creates files but no folders, so the folder must exist first.
        QDir().mkpath(ProgramFolders::dataPath(QStringLiteral("Patterns")));
        write(QStringLiteral("Patterns/htmltagreference.lst"), kReference);
        // The first lines set the library's special characters, among them the # around a clip's
        // name. In a clip, | marks the caret, and the part between repeat_begin and repeat_end is
        // written as often as the user asks, with repeat_index counting from 1.
        write(QStringLiteral("Patterns/html.cde"),
              "nrvblockbeginchar=<\nnrvblockendchar=>\nnrvsectionfirstlastchar=#\nnrvparamequalchar==\n"
              "#para#\n<p>|</p>\n#list#\n<ul>\nrepeat_begin<li>repeat_index</li>repeat_end\n</ul>\n");
        write(QStringLiteral("Patterns/php.cde"), "nrvblockbeginchar=~\nnrvsectionfirstlastchar=#\n#echo#\necho |;\n");
        // Put around an attribute's value when it is inserted: target=_self becomes
        // target="_self".
        lang.settings.values[Setting::EdithelpAutoCompletionParamDelimiter] = QStringLiteral("\"");
        lang.settings.values[Setting::ProgramAutoReplace] = QStringLiteral("1");
        lang.settings.values[Setting::EdithelpShowCustomWordsInCompletionList] = QStringLiteral("1");
        lang.settings.values[Setting::ProgramCustomCompletionFile] = ProgramFolders::dataPath(QStringLiteral("Patterns/words.cus"));
        editor.buffer().setLineEndMode(LineEnd::LF);
        editor.resize(500, 300);
        editor.show();
        host.editor = &editor;
        document.editorWidget = &editor;
        command = std::make_unique<CompletionCommand>(lang.defs, host, loader, tags);
        command->setMarkupInsertion(&inserter); // clips go in through the insertion routine
        command->attach(&editor);
        // The list after a typed blank opens from a timer; a small interval keeps the waiting
        // short.
        command->tagList()->timerInterval = 1;
    }
    static void write(const QString& relative, const char* text)
    {
        QFile f(ProgramFolders::dataPath(relative));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    // The load must still be running when wait() starts, as QSignalSpy::wait() sees only signals
    // that come in after it is called. If load() refuses, there is no wait.
    bool loadHtml()
    {
        QSignalSpy done(&loader, &ClipLibraryLoader::finished);
        return loader.load(QStringLiteral("html")) && done.wait(5000);
    }
    // Qt's key codes for plain letters equal the code of the capital letter, hence toUpper(); the
    // text keeps the case as typed.
    void type(const QString& text)
    {
        for (QChar c : text)
            keyClick(&editor, c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
    }
};

} // namespace

TEST(CompletionCommand, TypingABlankInATagOffersItsAttributesAndThenValues)
{
    CommandFixture t;
    ASSERT_TRUE(t.loadHtml());
    t.editor.buffer().setText(QStringLiteral("<html><a"));
    t.editor.setSelStart(t.editor.buffer().textLength());
    t.type(QStringLiteral(" "));
    CompletionProposal* list = t.command->tagList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    EXPECT_EQ(list->insertList, (QStringList{"href=", "hreflang=", "id=", "target="}));
    EXPECT_EQ(list->linesInWindow, 4);
    // While the list is open the command names its tag and has the host's Escape switched off;
    // both end with the list, as checked further down.
    EXPECT_EQ(t.command->currentReferenceTag(), QStringLiteral("a"));
    EXPECT_FALSE(t.host.escapeEnabled);

    // An attribute with values: the list comes back at once with them.
    t.type(QStringLiteral("t"));
    // The typed t narrows the list to target, and Return replaces it with the full entry instead
    // of adding to it.
    keyClick(&t.editor, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.editor.buffer().text(), QStringLiteral("<html><a target="));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->insertList, (QStringList{"target=_blank", "target=_self"}));
    keyClick(&t.editor, Qt::Key_Down);
    keyClick(&t.editor, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.editor.buffer().text(), QStringLiteral("<html><a target=\"_self\""));
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(t.host.escapeEnabled);
    EXPECT_TRUE(t.command->currentReferenceTag().isEmpty());

    // An attribute without values gets the delimiters with the caret between them.
    t.type(QStringLiteral(" "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    EXPECT_FALSE(list->insertList.contains(QStringLiteral("target=")));
    t.type(QStringLiteral("id"));
    keyClick(&t.editor, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.editor.buffer().text(), QStringLiteral("<html><a target=\"_self\" id=\"\""));
    // Last position but one: between the two quotes.
    EXPECT_EQ(t.editor.selStart(), t.editor.buffer().textLength() - 1);
}

TEST(CompletionCommand, ClipWithCaretTakesTheSelection)
{
    CommandFixture t;
    ASSERT_TRUE(t.loadHtml());
    t.editor.buffer().setText(QStringLiteral("a x b"));
    t.editor.setSelStart(2);
    t.editor.setSelLength(1);
    // The selected x takes the place of the clip's |, and the clip is found whatever the case of
    // its name.
    ASSERT_TRUE(t.command->insertClipByName(QStringLiteral("PARA")));
    EXPECT_EQ(t.editor.buffer().text(), QStringLiteral("a <p>x</p> b"));
    EXPECT_EQ(t.host.previewsLeft, 1); // a preview over the editor went first
    // Two characters of text and three of the start tag come first, so the caret stands before the
    // x.
    EXPECT_EQ(t.editor.selStart(), 5);
    EXPECT_EQ(t.command->currentEntry(), 0);
    // The block-begin character of the loaded library, given only while ProgramAutoReplace is on.
    EXPECT_EQ(t.command->clipTrigger(), QStringLiteral("<"));
    t.lang.settings.values[Setting::ProgramAutoReplace] = QStringLiteral("0");
    EXPECT_TRUE(t.command->clipTrigger().isEmpty());
}

// A caret past the end of its line (scrolling past line ends on): the clip stands where the caret
// was, as typed text would, and the caret goes to the clip's "|".
TEST(CompletionCommand, ClipAtACaretPastTheLineEnd)
{
    CommandFixture t;
    ASSERT_TRUE(t.loadHtml());
    // Must be on before the caret is placed, as column 5 does not exist on an empty line
    // otherwise; the ASSERT below checks that the caret got there.
    t.editor.setScrollPastEol(true);
    t.editor.buffer().setText(QStringLiteral("ab\n\nend\n"));
    t.editor.setCaretXY({5, 2}); // four columns past the empty second line's end
    ASSERT_EQ(t.editor.caretX(), 5);
    ASSERT_TRUE(t.command->insertClipByName(QStringLiteral("para")));
    EXPECT_EQ(t.editor.buffer().text(), QStringLiteral("ab\n    <p></p>\nend\n"));
    EXPECT_EQ(t.editor.caretY(), 2);
    // Four filling blanks and the three characters of the start tag come before it, and columns
    // count from 1: 4 + 3 + 1.
    EXPECT_EQ(t.editor.caretX(), 8); // between <p> and </p>
}

TEST(CompletionCommand, RepeatCountAskedCheckedAndCapped)
{
    CommandFixture t;
    ASSERT_TRUE(t.loadHtml());
    const int list = t.loader.library().find(QStringLiteral("list"));
    t.editor.buffer().setText(QString());
    t.host.answer = QStringLiteral("3");
    ASSERT_TRUE(t.command->insertClip(list));
    EXPECT_EQ(t.editor.buffer().text(), QStringLiteral("<ul>\n<li>1</li>\n<li>2</li>\n<li>3</li>\n</ul>"));

    // Not a number: m[92] and nothing inserted; cancelled or empty: nothing either.
    t.editor.buffer().setText(QString());
    for (const char* answer : {"abc", ""}) {
        t.lang.messages.shown.clear();
        t.host.answer = QString::fromLatin1(answer);
        EXPECT_FALSE(t.command->insertClip(list));
        EXPECT_EQ(t.editor.buffer().text(), QString());
    }
    t.host.answered = false;
    // A valid number goes with the cancelled question, so it is the cancel alone that stops the
    // insertion.
    t.host.answer = QStringLiteral("2");
    EXPECT_FALSE(t.command->insertClip(list));

    // A huge count is capped and confirmed first.
    t.host.answered = true;
    t.host.answer = QStringLiteral("100000000");
    // The confirmation comes as a message, not through askText(); with No the text stays empty.
    t.lang.messages.answer = Answer::No;
    EXPECT_FALSE(t.command->insertClip(list));
    EXPECT_EQ(t.editor.buffer().text(), QString());
    t.lang.messages.answer = Answer::Yes;
    ASSERT_TRUE(t.command->insertClip(list));
    // The count is cut to 1000: that many items plus the two lines of the list's own tags.
    EXPECT_EQ(t.editor.buffer().lineCount(), 1000 + 2);
}

TEST(CompletionCommand, NotANumberSaysSo)
{
    CommandFixture t;
    ASSERT_TRUE(t.loadHtml());
    t.host.answer = QStringLiteral("abc");
    EXPECT_FALSE(t.command->insertClip(t.loader.library().find(QStringLiteral("list"))));
    // last() must not be called on an empty list, hence the ASSERT. Only the first 20 characters
    // of message 92 are compared, so the rest may vary.
    ASSERT_FALSE(t.lang.messages.shown.isEmpty());
    EXPECT_TRUE(t.lang.messages.shown.last().text.startsWith(nrv::texts().message(92).left(20)))
        << qPrintable(t.lang.messages.shown.last().text);
}

TEST(CompletionCommand, DoublePressOffersTheLibrariesAndALanguageSwitchLoadsFirst)
{
    CommandFixture t;
    ASSERT_TRUE(t.loadHtml());
    // In the automatic mode the language follows the caret, which the PHP part below relies on.
    t.lang.defs.setModeCaption(LangDefinitions::autoModeCaption());
    t.editor.buffer().setText(QStringLiteral("<p>x</p>\n"));
    t.editor.setSelStart(t.editor.buffer().textLength());
    // The first press arms the double press; the second opens the library menu and disarms it.
    t.command->run();
    EXPECT_TRUE(t.command->doublePressArmed());
    EXPECT_EQ(t.host.libraryMenus, 0);
    t.command->run();
    EXPECT_EQ(t.host.libraryMenus, 1);
    EXPECT_FALSE(t.command->doublePressArmed());
    EXPECT_FALSE(t.command->tagList()->isVisible());

    // In a PHP block the first press loads "php" and opens nothing; the list opens once loaded.
    t.editor.buffer().setText(QStringLiteral("<p>x</p>\n<?php\n  "));
    t.editor.setSelStart(t.editor.buffer().textLength());
    QSignalSpy done(&t.loader, &ClipLibraryLoader::finished);
    t.command->run();
    EXPECT_FALSE(t.command->clipList()->isVisible());
    // Loading has only started, so the old library stays in use until finished arrives.
    EXPECT_EQ(t.loader.library().name(), QStringLiteral("html"));
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(t.loader.library().name(), QStringLiteral("php"));
    EXPECT_TRUE(t.command->clipList()->isVisible());
    EXPECT_EQ(t.command->clipList()->visibleEntries().size(), 1);
    EXPECT_EQ(t.command->announcedLanguage(), QStringLiteral("php"));
    EXPECT_EQ(t.lang.messages.shown.last().text, QStringLiteral("Aktuális nyelv változott:  > PHP"));

    // Choosing the clip inserts it.
    keyClick(&t.editor, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.editor.buffer().text(), QStringLiteral("<p>x</p>\n<?php\n  echo ;"));
    // The clip has its | before the semicolon, and the caret lands there.
    EXPECT_EQ(t.editor.selStart(), t.editor.buffer().textLength() - 1);
}

TEST(CompletionCommand, ASelectedWordGoesIntoTheWordListAndOutAgain)
{
    CommandFixture t;
    t.editor.buffer().setText(QStringLiteral("one zeta two"));
    t.editor.setSelStart(4);
    t.editor.setSelLength(4);
    // With a word selected, run() switches that word in the word list instead of offering entries.
    t.command->run();
    EXPECT_EQ(t.command->words().words(), QStringList{"zeta"});
    // A second list read from the same file shows that the word was saved, not just held in
    // memory.
    CompletionWordList reread;
    ASSERT_TRUE(reread.load(t.command->words().fileName()));
    EXPECT_EQ(reread.words(), QStringList{"zeta"});
    QFile f(t.command->words().fileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // UTF-16 with its mark, low byte first: 2 + 4 * 2 + 2 * 2 = 14 bytes. The size is given
    // because the zero bytes would end the literal early.
    EXPECT_EQ(f.readAll(), QByteArray("\xFF\xFEz\0e\0t\0a\0\r\0\n\0", 14));
    EXPECT_FALSE(t.command->tagList()->isVisible());
    // The word is still selected, so the same call takes it out again. Such a call does not arm
    // the double press.
    t.command->run();
    EXPECT_TRUE(t.command->words().words().isEmpty());
    EXPECT_FALSE(t.command->doublePressArmed());
}
