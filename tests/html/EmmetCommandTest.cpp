// The Emmet command in a document: the abbreviation at the caret, the caret place after the
// expansion, the completion list and the languages without Emmet.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "EmmetCommandFixture.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/emmet/EmmetCommand.h"
#include "html/emmet/EmmetEngine.h"
#include "html/emmet/EmmetInsertion.h"
#include "editor/lang/LangDefinitions.h"

TEST(EmmetInsertion, AbbreviationAtTheCaret)
{
    struct Row
    {
        const char* line;
        int column;
        int start, length;
    } rows[] = {
        {"ul>li*2", 7, 0, 7},   // after it
        {"  ul>li*2", 4, 2, 7}, // inside it
        {"x ul>li", 99, 2, 5},  // past the line's end
        {"ul>li ", 6, 6, 0},    // after a blank: none
        {"a{x y}", 6, 0, 6},    // a blank inside braces is text
        {"x a[t=\"p q\"]+b", 14, 2, 12},
        {"x a{b\\} c}", 10, 2, 8}, // an escaped brace is text
    };
    for (const Row& r : rows) {
        const EmmetInsertion::Span s = EmmetInsertion::abbreviationAt(QString::fromUtf8(r.line), r.column);
        EXPECT_EQ(s.start, r.start) << r.line;
        EXPECT_EQ(s.length, r.length) << r.line;
        EXPECT_TRUE(s.balanced) << r.line;
    }
    EXPECT_FALSE(EmmetInsertion::abbreviationAt(QStringLiteral("p{a\\}"), 5).balanced);
    EXPECT_FALSE(EmmetInsertion::abbreviationAt(QStringLiteral("p{x} y}"), 7).balanced);
    EXPECT_TRUE(EmmetInsertion::isBlankLine(QStringLiteral(" \t ")));
    EXPECT_FALSE(EmmetInsertion::isBlankLine(QStringLiteral(" x")));
}

TEST(EmmetInsertion, TextAndCaretPlace)
{
    const EmmetInsertion::Insert a = EmmetInsertion::prepare(QStringLiteral("<ul>\r\n\t<li>|</li>\r\n\t<li>|</li>\r\n</ul>"), "\n");
    EXPECT_EQ(a.text, QStringLiteral("<ul>\n\t<li></li>\n\t<li></li>\n</ul>"));
    EXPECT_EQ(a.text.mid(a.text.size() - a.caretBack), QStringLiteral("</li>\n\t<li></li>\n</ul>"));
    const EmmetInsertion::Insert b = EmmetInsertion::prepare(QStringLiteral("<p>x</p>"), "\r\n");
    EXPECT_EQ(b.caretBack, 0);
    // A tab stop keeps its text; the caret goes to the first stop.
    const EmmetInsertion::Insert c = EmmetInsertion::prepare(QStringLiteral("<a>${1:one}</a>${2}"), "\n");
    EXPECT_EQ(c.text, QStringLiteral("<a>one</a>"));
    EXPECT_EQ(c.caretBack, 7);
    // The indentation of the line it goes into starts every later line that holds anything, then
    // the document's indentation once per level; the caret still finds its place. A TAB inside a
    // line is text.
    const EmmetInsertion::Insert d =
        EmmetInsertion::prepare(QStringLiteral("<ul>\r\n\t<li>|a\tb</li>\r\n\r\n</ul>\r\n"), "\n", " \t", QStringLiteral("  "));
    EXPECT_EQ(d.text, QStringLiteral("<ul>\n \t  <li>a\tb</li>\n\n \t</ul>\n"));
    EXPECT_EQ(d.text.mid(d.text.size() - d.caretBack), QStringLiteral("a\tb</li>\n\n \t</ul>\n"));
}

TEST(EmmetCommand, ExpandsTheWordAtTheCaretAndPutsTheCaretInTheFirstEmptyElement)
{
    CommandFixture f;
    f.typeLine(QStringLiteral("<body>\nul>li*2"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("<body>\n<ul>\n\t<li></li>\n\t<li></li>\n</ul>"));
    EXPECT_EQ(f.ed.selStart(), f.ed.buffer().text().indexOf(QStringLiteral("<li>")) + 4);
    EXPECT_EQ(f.cmd.syntax(), QStringLiteral("xml"));
    // One undo takes the whole expansion back.
    f.ed.undo();
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("<body>\nul>li*2"));
}

// An expansion lands at the indentation of the line the abbreviation stood on, from the caret and
// from a selection, with TABs or blanks, its nested levels one indentation further each; a line
// end it closes with leaves what follows alone.
TEST(EmmetCommand, ExpansionTakesTheIndentationOfItsLine)
{
    CommandFixture f;
    f.typeLine(QStringLiteral("<body>\n    ul>li*2"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("<body>\n    <ul>\n    \t<li></li>\n    \t<li></li>\n    </ul>"));
    EXPECT_EQ(f.ed.selStart(), f.ed.buffer().text().indexOf(QStringLiteral("<li>")) + 4);

    f.ed.buffer().setText(QStringLiteral("\t\tx div>p y"));
    f.ed.setSelStart(4);
    f.ed.setSelLength(5);
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("\t\tx <div>\n\t\t\t<p></p>\n\t\t</div> y"));

    f.typeLine(QStringLiteral("  p"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("  <p></p>\n"));
}

TEST(EmmetCommand, SelectionIsTheAbbreviationNotAlsoTheWrapText)
{
    CommandFixture f;
    f.ed.buffer().setText(QStringLiteral("x p.a y"));
    f.ed.setSelStart(2);
    f.ed.setSelLength(3);
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("x <p class=\"a\"></p>\n y"));
}

TEST(EmmetCommand, OtherLanguagesWarnAndDropTheModeMenu)
{
    CommandFixture f;
    f.defs.setModeCaption(QStringLiteral("PHP"));
    bool dropped = false;
    QObject::connect(&f.cmd, &EmmetCommand::modeMenuShown, [&] { dropped = true; });
    f.typeLine(QStringLiteral("ul>li"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("ul>li"));
    EXPECT_TRUE(dropped);
    ASSERT_FALSE(f.presenter.shown.isEmpty());
    const auto& last = f.presenter.shown.last();
    EXPECT_EQ(last.level, 2);
    EXPECT_TRUE(last.text.contains(QStringLiteral("[HTML/XML | STYLE]")));
    EXPECT_TRUE(last.text.contains(QStringLiteral("Szerkesztő üzemmódja")));
    f.modeMenu.hide();
}

TEST(EmmetCommand, EmptyLineOpensTheListAndAChoiceExpandsWithoutWrapText)
{
    CommandFixture f;
    f.typeLine(QStringLiteral("  "));
    f.cmd.run(false);
    CompletionProposal* list = f.cmd.completionList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(list->insertList.contains(QStringLiteral("a")));
    EXPECT_TRUE(list->insertList.contains(QStringLiteral("!")));
    const int row = int(list->visibleEntries().indexOf(int(list->insertList.indexOf(QStringLiteral("a")))));
    list->setSelectedRow(row);
    list->complete();
    // An inline element stays on its line in an HTML document.
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("  <a href=\"\"></a>"));
    EXPECT_EQ(f.ed.selStart(), f.ed.buffer().text().indexOf(QStringLiteral("</a>")));

    // Style mode refills the list with the style sheet names.
    f.defs.setModeCaption(QStringLiteral("STYLE"));
    f.typeLine(QStringLiteral("-bdrs"));
    f.cmd.run(false);
    EXPECT_EQ(f.cmd.syntax(), QStringLiteral("css"));
    EXPECT_TRUE(list->insertList.contains(QStringLiteral("bdrs")));
    EXPECT_FALSE(list->insertList.contains(QStringLiteral("a:link")));
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("-webkit-border-radius: ;\n-moz-border-radius: ;\nborder-radius: ;"));
    // An unknown name inserts nothing and leaves the caret where it was, nothing selected, so
    // the next key typed cannot overwrite the name.
    f.typeLine(QStringLiteral("a nosuch"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("a nosuch"));
    EXPECT_FALSE(f.ed.selAvail());
    EXPECT_EQ(f.ed.selStart(), 8);
}

TEST(EmmetCommand, NoDocumentOrAReadOnlyOneIsReportedAndLeftAlone)
{
    CommandFixture f;
    FakeDocument noDocument;
    EmmetCommand none{f.defs, noDocument, &f.modeMenu, nullptr};
    none.run(false);
    ASSERT_FALSE(f.presenter.shown.isEmpty());
    EXPECT_EQ(f.presenter.shown.last().text, nrv::texts().message(161));

    f.typeLine(QStringLiteral("ul>li"));
    f.ed.setReadOnly(true);
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("ul>li"));
    EXPECT_FALSE(f.ed.selAvail());
    EXPECT_EQ(f.presenter.shown.last().text, nrv::texts().message(82));
}

TEST(EmmetCommand, MissingSnippetsFileIsRestoredFromTheShippedCopy)
{
    CommandFixture f;
    QFile::remove(EmmetCommand::snippetsFile());
    f.typeLine(QStringLiteral("p"));
    f.cmd.run(false);
    EXPECT_TRUE(QFile::exists(EmmetCommand::snippetsFile()));
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("<p></p>\n"));
}

// From the caret the whole abbreviation is taken, blanks inside attribute brackets, text braces
// and quotes included (only the selected form once worked); half an abbreviation inserts
// nothing and says so. Written attributes replace a snippet's defaults, literal "|" stays text,
// quoted "]", escaped quotes, "}" and "$" belong to their values, the children of a repeated
// group repeat with it, and an unnamed child is named after its parent (a span in a p or an
// inline element, an li in a list, a tr in a table, a td in a row, an option in a select, else a
// div). Expected as the reference tool gives them (TABs dropped, as the command drops them),
// except that a double quote inside a value is written "&quot;" where the tool leaves it bare
// and so ends the value early.
TEST(EmmetCommand, AbbreviationsFromTheCaretAndFromASelection)
{
    const struct
    {
        const char* abbreviation;
        const char* inserted;
    } cases[] = {
        {"img[src=a.png alt=x]", "<img src=\"a.png\" alt=\"x\" />"},
        {"img[alt=x src=a.png]", "<img src=\"a.png\" alt=\"x\" />"},
        {"p{Hello world}", "<p>Hello world</p>\n"},
        {"p{Árvíztűrő 😀}", "<p>Árvíztűrő 😀</p>\n"},
        {"p{a|b}", "<p>a|b</p>\n"},
        {"a[title=x|y]", "<a href=\"\" title=\"x|y\"></a>"},
        {"textarea[cols=5 rows=3]", "<textarea name=\"\" id=\"\" cols=\"5\" rows=\"3\"></textarea>"},
        {"input:checkbox[name=n id=c]", "<input type=\"checkbox\" name=\"n\" id=\"c\" />"},
        {"div[title=\"a]b\"]", "<div title=\"a]b\"></div>\n"},
        {"p{a\\}b}", "<p>a}b</p>\n"},
        // In a text "\$" is a dollar no copy numbers, "\\" a backslash.
        {"p{x\\$y}", "<p>x$y</p>\n"},
        {"ul>li{\\$$}*2", "<ul>\n\t<li>$1</li>\n\t<li>$2</li>\n</ul>"},
        {"p{a\\\\b}", "<p>a\\b</p>\n"},
        // An escaped quote belongs to its value; a double quote there cannot end the value.
        {"div[title='a\\'b']", "<div title=\"a'b\"></div>\n"},
        {"div[title=\"a\\\\\"]", "<div title=\"a\\\"></div>\n"},
        {"div[title=\"a\\\"b\" lang=hu]", "<div title=\"a&quot;b\" lang=\"hu\"></div>\n"},
        {"div>(p+p)*2>span", "<div>\n\t<p></p>\n\t<p></p>\n\t<span></span>\n\t<p></p>\n\t<p></p>\n\t<span></span>\n</div>"},
        {"em>.x", "<em><span class=\"x\"></span></em>"},
        // An unnamed child takes its name from the parent: never a div inside a p.
        {"p>.x", "<p><span class=\"x\"></span></p>\n"},
        {"p>#a+[title=t]", "<p><span id=\"a\"></span><span title=\"t\"></span></p>\n"},
        {"ol>.x", "<ol>\n\t<li class=\"x\"></li>\n</ol>"},
        {"tbody>.x>.y", "<tbody>\n\t<tr class=\"x\">\n\t\t<td class=\"y\"></td>\n\t</tr>\n</tbody>"},
        {"select>.x", "<select name=\"\" id=\"\">\n\t<option class=\"x\"></option>\n</select>"},
        {"div>.x", "<div>\n\t<div class=\"x\"></div>\n</div>"},
    };
    for (const auto& c : cases) {
        const QString abbreviation = QString::fromUtf8(c.abbreviation);
        CommandFixture f;
        EXPECT_EQ(f.insertedFromCaret(abbreviation).toStdString(), c.inserted) << "from the caret: " << c.abbreviation;
        EXPECT_EQ(f.insertedFromSelection(abbreviation).toStdString(), c.inserted) << "selected: " << c.abbreviation;
    }
}

TEST(EmmetCommand, HalfAnAbbreviationInsertsNothingAndSaysSo)
{
    for (const char* line : {"p{a\\}", "a[t=x]]", "p{x} y}", "(p+a"}) {
        CommandFixture f;
        f.typeLine(QString::fromUtf8(line));
        f.cmd.run(false);
        EXPECT_EQ(f.ed.buffer().text(), QString::fromUtf8(line));
        ASSERT_FALSE(f.presenter.shown.isEmpty()) << line;
        EXPECT_EQ(f.presenter.shown.last().level, 2) << line;
        EXPECT_TRUE(f.presenter.shown.last().text.startsWith(nrv::texts().message(2))) << line;
    }
}

namespace {
// The last message is a warning: "the operation failed", why, and the abbreviation it names.
void expectToldWhy(const FakeMessages& presenter, const QString& abbreviation)
{
    ASSERT_FALSE(presenter.shown.isEmpty()) << abbreviation.toStdString();
    const FakeMessages::Entry& last = presenter.shown.last();
    EXPECT_EQ(last.level, 2) << abbreviation.toStdString();
    EXPECT_TRUE(last.text.startsWith(nrv::texts().message(2) + QStringLiteral("\r\n"))) << last.text.toStdString();
    EXPECT_TRUE(last.text.endsWith(QStringLiteral("\r\n") + abbreviation)) << last.text.toStdString();
    EXPECT_GT(last.text.count(QStringLiteral("\r\n")), 1) << "no reason given: " << last.text.toStdString();
}
} // namespace

// A "{" text or "[" attribute list left open earlier on the line is half an abbreviation, from
// the caret (where the word after the blank once expanded on its own) and selected alike. A
// style sheet's open rule brace is no such thing: the name after it expands.
TEST(EmmetCommand, AnUnclosedTextOrAttributeListIsAnErrorNotAGuess)
{
    const struct
    {
        const char* line;
        const char* told; // the abbreviation the message names
    } cases[] = {
        {"p{nincs vége", "p{nincs vége"},
        {"x div[title=a b", "div[title=a b"},
        {"p{a}+p{b c} ul>li{d e", "ul>li{d e"},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        for (const bool selected : {false, true}) {
            CommandFixture f;
            f.typeLine(line);
            if (selected) {
                f.ed.setSelStart(int(line.indexOf(QString::fromUtf8(c.told))));
                f.ed.setSelLength(int(QString::fromUtf8(c.told).size()));
            }
            f.cmd.run(false);
            EXPECT_EQ(f.ed.buffer().text(), line) << c.line << (selected ? " selected" : "");
            expectToldWhy(f.presenter, QString::fromUtf8(c.told));
        }
    }
    CommandFixture f;
    f.defs.setModeCaption(QStringLiteral("STYLE"));
    f.typeLine(QStringLiteral("a { -bdrs"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("a { -webkit-border-radius: ;\n-moz-border-radius: ;\nborder-radius: ;"));
}

// Ctrl+E on words (selected in a paragraph, as a double click leaves them) or on a name that
// makes nothing changes nothing and says why; the words stay selected.
TEST(EmmetCommand, WordsAndUnknownNamesSayWhyNothingWentIn)
{
    CommandFixture f;
    f.ed.buffer().setText(QStringLiteral("<p>alma körte</p>"));
    f.ed.setSelStart(3);
    f.ed.setSelLength(10);
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("<p>alma körte</p>"));
    EXPECT_EQ(f.ed.selText(), QStringLiteral("alma körte"));
    expectToldWhy(f.presenter, QStringLiteral("alma körte"));
    EXPECT_TRUE(f.presenter.shown.last().text.contains(QStringLiteral("szóköz")));

    f.defs.setModeCaption(QStringLiteral("STYLE"));
    f.typeLine(QStringLiteral("a nosuch"));
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("a nosuch"));
    expectToldWhy(f.presenter, QStringLiteral("nosuch"));
}

// In a page a word of the text is no abbreviation: at the caret or selected it is told, not made
// a tag of; the tags written out around the caret are no part of the abbreviation, and a caret
// inside a tag is told.
TEST(EmmetCommand, WordsOfAPageAndTagsAroundTheCaret)
{
    const struct
    {
        const char* line; // "|" at the caret
        const char* told; // the text the message names, or "" when it expands
        const char* after;
    } cases[] = {
        {"hello world|", "world", "hello world"},
        {"<p>Hello| world</p>", "Hello", "<p>Hello world</p>"},
        {"<p>Hello world|</p>", "world", "<p>Hello world</p>"},
        {"<p class=\"x\"|>", "class=\"x\">", "<p class=\"x\">"},
        {"<li>ul>li|</li>", "", "<li><ul>\n\t<li></li>\n</ul></li>"},
        {"<p>b|</p>", "", "<p><b></b></p>"},
        {"x my-card|", "", "x <my-card></my-card>\n"},
        {"x section|", "", "x <section></section>\n"},
    };
    for (const auto& c : cases) {
        CommandFixture f;
        QString line = QString::fromUtf8(c.line);
        const int caret = int(line.indexOf(QLatin1Char('|')));
        line.remove(caret, 1);
        f.ed.buffer().setText(line);
        f.ed.setSelStart(caret);
        f.cmd.run(false);
        EXPECT_EQ(f.ed.buffer().text(), QString::fromUtf8(c.after)) << c.line;
        if (*c.told) {
            expectToldWhy(f.presenter, QString::fromUtf8(c.told));
            EXPECT_FALSE(f.ed.selAvail()) << c.line;
        }
    }
    // Selected alike.
    CommandFixture f;
    f.ed.buffer().setText(QStringLiteral("<p>alma</p>"));
    f.ed.setSelStart(3);
    f.ed.setSelLength(4);
    f.cmd.run(false);
    EXPECT_EQ(f.ed.buffer().text(), QStringLiteral("<p>alma</p>"));
    expectToldWhy(f.presenter, QStringLiteral("alma"));
}
