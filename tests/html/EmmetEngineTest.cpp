// The Emmet engine: operators, numbering, elements, filters, wrap text, lorem, CSS and the bounds
// that keep any abbreviation from running away.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestFiles.h"
#include "html/emmet/EmmetEngine.h"
#include "html/emmet/EmmetFilters.h"

namespace {
const QString LB = QStringLiteral("\r\n");
const QString TAB = QStringLiteral("\t");

// An engine over a snippets file holding `ini` (the HTML/XML syntax "xml" at least).
struct Engine
{
    QTemporaryDir dir;
    std::unique_ptr<EmmetEngine> e;
    explicit Engine(const QString& ini = QStringLiteral("[xml]\ntype=xml\n"), const QStringList& words = {})
    {
        const QString file = dir.filePath(QStringLiteral("Snippets.ini"));
        writeFileBytes(file, ini.toUtf8());
        writeFileBytes(dir.filePath(QStringLiteral("Lorem.txt")), words.join(QLatin1Char('\n')).toUtf8());
        e = std::make_unique<EmmetEngine>(file, dir.filePath(QStringLiteral("Lorem.txt")));
    }
    QString operator()(const QString& abbr, const QString& syntax = QStringLiteral("xml"), const QString& wrap = QString())
    {
        return e->expand(abbr, syntax, wrap);
    }
};

struct Case
{
    const char* abbreviation;
    QString expected;
};
} // namespace

TEST(EmmetEngine, OperatorsNumberingAndClimbs)
{
    Engine x;
    const Case cases[] = {
        {"ul>li", "<ul>" + LB + TAB + "<li>|</li>" + LB + "</ul>"},
        {"ul>li*3", "<ul>" + LB + TAB + "<li>|</li>" + LB + TAB + "<li>|</li>" + LB + TAB + "<li>|</li>" + LB + "</ul>"},
        // The top level is trimmed; a single element keeps its line break.
        {"li.item$*2", "<li class=\"item1\">|</li>" + LB + "<li class=\"item2\">|</li>"},
        {"div#page.a.b", "<div id=\"page\" class=\"a b\">|</div>" + LB},
        {"#x", "<div id=\"x\">|</div>" + LB},
        {"li.item$$@3*2", "<li class=\"item03\">|</li>" + LB + "<li class=\"item04\">|</li>"},
        {"li.item$@-*3", "<li class=\"item3\">|</li>" + LB + "<li class=\"item2\">|</li>" + LB + "<li class=\"item1\">|</li>"},
        {"li.item$@-2*3", "<li class=\"item4\">|</li>" + LB + "<li class=\"item3\">|</li>" + LB + "<li class=\"item2\">|</li>"},
        {"h2.item$*2", "<h2 class=\"item1\">|</h2>" + LB + "<h2 class=\"item2\">|</h2>"},
        {"li*2+p", "<li>|</li>" + LB + "<li>|</li>" + LB + "<p>|</p>" + LB},
        {"a+", "<a+>|</a+>" + LB},
        // Closing tags taken off by a climb stand at the line start; only the empty c gets the caret.
        {"a>b>c^^d", "<a>" + LB + TAB + "<b>" + LB + TAB + TAB + "<c>|</c>" + LB + "</b>" + LB + "</a>" + LB + "<d>|</d>"},
        // After a climb "+" makes siblings: b is no child of a.
        {"div>p^a+b", "<div>" + LB + TAB + "<p>|</p>" + LB + "</div>" + LB + "<a>|</a>" + LB + "<b>|</b>"},
        {"ul>li*2^p", "<ul>" + LB + TAB + "<li>|</li>" + LB + TAB + "<li>|</li>" + LB + "</ul>" + LB + "<p>|</p>"},
        // Children written after a count repeat with each copy; a climb out of them is a sibling.
        {"ul>li*2>a{$}^p",
         "<ul>" + LB + TAB + "<li>" + LB + TAB + TAB + "<a>1</a>" + LB + TAB + "</li>" + LB + TAB + "<li>" + LB + TAB + TAB + "<a>2</a>"
             + LB + TAB + "</li>" + LB + TAB + "<p>|</p>" + LB + "</ul>"},
        {"(dt+dd)*2", "<dt>|</dt>" + LB + "<dd>|</dd>" + LB + "<dt>|</dt>" + LB + "<dd>|</dd>"},
        {"a[href=x title='y z' disabled]", "<a href=\"x\" title=\"y z\" disabled=\"\">|</a>" + LB},
        // An unclosed quote is an ordinary character.
        {"a[title=\"x y]", "<a title=\"x y=\"\">|</a>" + LB},
        {"p{Árvíztűrő ő ű 😀}", QStringLiteral("<p>Árvíztűrő ő ű 😀</p>") + LB},
        {"p>{a b}+em", "<p>" + LB + "a b<em>|</em>" + LB + "</p>"},
        {"p{a}*2", "<p>a</p>" + LB + "<p>a</p>"},
        {"li*0", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(x(QString::fromUtf8(c.abbreviation)), c.expected) << c.abbreviation;
}

TEST(EmmetEngine, CopiesAreCappedAndNestedOnesBoundedInTotal)
{
    Engine x;
    EXPECT_EQ(x(QStringLiteral("li*1001")).count(QStringLiteral("<li>")), 1000);
    // A count beyond 32 bits means as many as allowed.
    EXPECT_EQ(x(QStringLiteral("li*99999999999")).count(QStringLiteral("<li>")), 1000);
    // A thousand million elements asked for: the budget over all multiplications ends it
    // (its time is bench_emmet's).
    const QString r = x(QStringLiteral("((li*1000)*1000)*1000"));
    EXPECT_LE(r.count(QStringLiteral("<li>")), EmmetEngine::kCopyBudget);
    EXPECT_LE(r.size(), EmmetEngine::kCharBudget * 3);
}

TEST(EmmetEngine, SnippetsFileElementsAndAttributes)
{
    Engine x(QStringLiteral("[xml]\ntype=xml\nextends=html\n"
                            "[snippets-html]\n!=<!DOCTYPE html>\\n<html>|</html>\n"
                            "[abbreviations-html]\na=<a href=\"\">\nselect=<select name=\"\" id=\"\">\nbr=<br />\n"
                            "ul+=ul>li\nloop=loop>b\n"
                            "[elementmap]\nul=li\n"));
    const Case cases[] = {
        {"!", "<!DOCTYPE html>" + LB + "<html>|</html>"},
        {"a", "<a href=\"\">|</a>" + LB},
        // Written attributes replace the tag's own; class goes before id; nothing appears twice.
        {"a#x.y[href=z title=t]", "<a href=\"z\" title=\"t\" class=\"y\" id=\"x\">|</a>" + LB},
        {"select#s", "<select name=\"\" id=\"s\">|</select>" + LB},
        {"br.c", "<br class=\"c\" />"},
        {"ul+", "<ul>" + LB + TAB + "<li>|</li>" + LB + "</ul>"},
        {"ul>.item", "<ul>" + LB + TAB + "<li class=\"item\">|</li>" + LB + "</ul>"},
        {"div>.item", "<div>" + LB + TAB + "<div class=\"item\">|</div>" + LB + "</div>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(x(QString::fromUtf8(c.abbreviation)), c.expected) << c.abbreviation;
    // An abbreviation that names itself ends at the nesting bound.
    EXPECT_FALSE(x(QStringLiteral("loop")).isNull());
    // Completion names: the syntax's own, then those of the syntax it extends.
    QStringList names;
    EXPECT_TRUE(x.e->snippetKeys(QStringLiteral("xml"), names));
    EXPECT_TRUE(x.e->abbreviationKeys(QStringLiteral("xml"), names));
    EXPECT_EQ(names.first(), QStringLiteral("!"));
    EXPECT_TRUE(names.contains(QStringLiteral("ul+")));
}

TEST(EmmetEngine, UnknownSyntaxesAndMissingFilesLeaveTheAbbreviation)
{
    Engine x(QStringLiteral("[xml]\ntype=xml\n[plain]\nextends=xml\n"));
    EXPECT_EQ(x(QStringLiteral("ul>li"), QStringLiteral("plain")), QStringLiteral("ul>li"));
    EXPECT_EQ(x(QStringLiteral("ul>li"), QStringLiteral("nosuch")), QStringLiteral("ul>li"));
    EmmetEngine missing(x.dir.filePath(QStringLiteral("none.ini")), x.dir.filePath(QStringLiteral("none.txt")));
    EXPECT_EQ(missing.expand(QStringLiteral("p"), QStringLiteral("xml"), QString()), QStringLiteral("p"));
}

// The comment filter looked for each element's closing line to the end of the text and inserted
// its comments into the list line by line: ".a*1000>.b*1000|c" froze the window for 5 s. Its
// time is bench_emmet's; here, that unclosed elements get no comment and every copy gets one.
TEST(EmmetEngine, CommentFilterLeavesUnclosedElementsAndCommentsEveryCopy)
{
    QString open;
    for (int i = 0; i < 40000; ++i)
        open += QStringLiteral("<div class=\"a%1\">\r\n").arg(i); // elements that never close
    EXPECT_EQ(EmmetFilters::comments(open), open);
    Engine x;
    const QString many = x(QStringLiteral(".a*1000>.b*1000|c"));
    EXPECT_GT(many.count(QStringLiteral("<!-- /.b -->")), 10000); // as many as the copy budget allows
    EXPECT_EQ(many.count(QStringLiteral("<!-- /.b -->")), many.count(QStringLiteral("<div class=\"b\">")));
}

TEST(EmmetEngine, Filters)
{
    Engine x(QStringLiteral("[xml]\ntype=xml\n[html]\ntype=xml\nfilters=html\n"));
    EXPECT_EQ(x(QStringLiteral("p|e")), "&lt;p&gt;|&lt;/p&gt;" + LB);
    // Filters belong to one expansion.
    EXPECT_EQ(x(QStringLiteral("p")), "<p>|</p>" + LB);
    EXPECT_EQ(x(QStringLiteral("p{a&b&&c}|e")), "&lt;p&gt;a&amp;b&amp;&amp;c&lt;/p&gt;" + LB);
    EXPECT_EQ(x(QStringLiteral("div.a+div.b|c")),
              "<div class=\"a\">|</div>" + LB + "<!-- /.a -->" + LB + "<div class=\"b\">|</div>" + LB + "<!-- /.b -->" + LB);
    EXPECT_EQ(x(QStringLiteral("ul>li#i|c")), "<ul>" + LB + TAB + "<li id=\"i\">|</li>" + LB + TAB + "<!-- /#i -->" + LB + "</ul>" + LB);
    EXPECT_EQ(x(QStringLiteral("ul>li|s")), QStringLiteral("<ul><li>|</li></ul>"));
    // The syntax's own filter names have no effect; names starting with e or s are not filters.
    EXPECT_EQ(x(QStringLiteral("em"), QStringLiteral("html")), QStringLiteral("<em>|</em>"));
    EXPECT_EQ(x(QStringLiteral("span"), QStringLiteral("html")), QStringLiteral("<span>|</span>"));
    // The first "|" outside braces starts the filters.
    EXPECT_EQ(x(QStringLiteral("p{a|b}")), "<p>a|b</p>" + LB);
    EmmetOptions o;
    o.xmlMode = true;
    o.singleLine = true;
    o.xhtmlStyle = false;
    EXPECT_EQ(x.e->expandWithOptions(QStringLiteral("ul>li+p[x]"), QStringLiteral("xml"), QString(), o),
              QStringLiteral("<ul><li>|</li><p x=\"\">|</p></ul>"));
}

TEST(EmmetEngine, LoremText)
{
    Engine x(QStringLiteral("[xml]\ntype=xml\n[md]\ntype=md\n[snippets-md]\nlorem=@l\n"),
             {QStringLiteral("alpha"), QStringLiteral("beta")});
    int n = 0;
    x.e->lorem().setRandom([&n](int bound) { return (n++ * 7) % bound; });
    const QString five = x(QStringLiteral("p{@lorem5}"));
    ASSERT_TRUE(five.startsWith(QStringLiteral("<p>Lorem Ipsum "))) << five.toStdString();
    const QString words = five.mid(3, five.indexOf(QStringLiteral("</p>")) - 3);
    EXPECT_EQ(words.split(QLatin1Char(' ')).size(), 5) << words.toStdString();
    EXPECT_TRUE(words.endsWith(QLatin1Char('.')));
    EXPECT_EQ(x.e->lorem().generate(1), QStringLiteral("Lorem Ipsum."));
    EXPECT_EQ(x.e->lorem().generate(2), QStringLiteral("Lorem Ipsum."));
    // A mark other than "," capitalises the next word.
    int k = 0;
    const int picks[] = {0, 0, 1, 0}; // alpha, a mark, the mark ".", alpha (the last word: no mark)
    x.e->lorem().setRandom([&](int bound) { return picks[k++ % 4] % bound; });
    EXPECT_EQ(x.e->lorem().generate(4), QStringLiteral("Lorem Ipsum alpha. Alpha."));
    EXPECT_EQ(x(QStringLiteral("lorem"), QStringLiteral("md")).split(QLatin1Char(' ')).size(), 30);
    // Lines cut at a width below one still end, one character a line.
    const QString cut = x(QStringLiteral("div>div>p{@lorem3}|w1"));
    for (const QString& line : cut.split(LB))
        EXPECT_LE(line.trimmed().size(), 9) << line.toStdString();
}

TEST(EmmetEngine, CssPrefixesAndUnknownNames)
{
    Engine x(QStringLiteral("[css]\ntype=css\n[snippets-css]\nbdrs=border-radius:|;\nbg=background:url(a:b);\n"));
    const QString css = QStringLiteral("css");
    EXPECT_EQ(x(QStringLiteral("-bdrs"), css), "-webkit-border-radius: |;" + LB + "-moz-border-radius: |;" + LB + "border-radius: |;");
    EXPECT_EQ(x(QStringLiteral("-w-bdrs"), css), "-webkit-border-radius: |;" + LB + "border-radius: |;");
    EXPECT_EQ(x(QStringLiteral("-m-bdrs"), css), "-moz-border-radius: |;" + LB + "border-radius: |;");
    EXPECT_EQ(x(QStringLiteral("bg"), css), QStringLiteral("background: url(a:b);"));
    EXPECT_EQ(x(QStringLiteral("nosuch"), css), QString());
    EXPECT_EQ(x(QString(), css), QString());
}

TEST(EmmetEngine, WrapText)
{
    Engine x;
    // Without a count each copy takes a wrap line, list markers gone.
    const QString list = QStringLiteral("1. one\n* two\n- Árvíztűrő 😀\n");
    EXPECT_EQ(x(QStringLiteral("ul>li*"), QStringLiteral("xml"), list),
              "<ul>" + LB + TAB + "<li>one</li>" + LB + TAB + "<li>two</li>" + LB + TAB + QStringLiteral("<li>Árvíztűrő 😀</li>") + LB
                  + "</ul>");
    // The whole text goes into the last element, indented one deeper.
    EXPECT_EQ(x(QStringLiteral("div>p"), QStringLiteral("xml"), QStringLiteral("a\r\n\r\n b $1")),
              "<div>" + LB + TAB + "<p>" + LB + TAB + TAB + "a" + LB + TAB + TAB + "b $1" + LB + TAB + "</p>" + LB + "</div>");
    EXPECT_EQ(x(QStringLiteral("a[title=$#]"), QStringLiteral("xml"), QStringLiteral("x")), "<a title=\"x\"></a>" + LB);
    // Cut at the width less the indentation.
    const QString wrapped = x(QStringLiteral("div>p|w12"), QStringLiteral("xml"), QStringLiteral("aaa bbb ccc ddd eee"));
    EXPECT_TRUE(wrapped.contains(TAB + TAB + "aaa bbb " + LB) || wrapped.contains(TAB + TAB + "aaa bbb" + LB)) << wrapped.toStdString();
}

TEST(EmmetEngine, TabStopsOfSnippetsAreRenumberedPerUse)
{
    Engine x(QStringLiteral("[xml]\ntype=xml\n[snippets-xml]\nx=<b>${1:one} ${2:two} ${1}</b>\n"));
    EXPECT_EQ(x(QStringLiteral("x+x")), "<b>${1:one} ${2:two} ${1}</b>" + LB + QStringLiteral("<b>${3:one} ${4:two} ${3}</b>"));
    // Once a snippet used stops, caret places become the stops after them.
    EXPECT_EQ(x(QStringLiteral("x+p")), "<b>${1:one} ${2:two} ${1}</b>" + LB + "<p>${3}</p>" + LB);
}
