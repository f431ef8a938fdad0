/*
 * Feeds short pages, scripts and style sheets to the outline parser and compares the trees with
 * expected text. The fixture turns a language key into a definition, parses with it, and then
 * flattens the tree into indented lines or cuts a node's source out of the page by its start and
 * length. Further tests cover what surrounds the parse: lookup by position, progress and stop
 * callbacks, the choice of definition by editing mode, insert snippets, the leaf filter and the
 * worker that hands over a finished tree.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "../editor/LangTestSupport.h"
#include "html/outline/OutlineDefinitions.h"
#include "html/outline/OutlineParser.h"
#include "html/outline/OutlineSnippet.h"
#include "html/outline/OutlineWorker.h"

namespace {
class OutlineParserTest : public ::testing::Test
{
protected:
    // The language lookups read these definitions. GoogleTest builds a new fixture for each test,
    // so no test sees another's changes.
    FreshLangDefinitions fresh;

    OutlineLanguage language(const QString& key) { return OutlineDefinitions::resolved(fresh.defs, key); }

    // The parser gets all languages besides the page's own, because script and style blocks inside
    // a page are listed by their own definitions. Only the mode is set here; tests that need the
    // progress or stop callback build the parser themselves.
    OutlineTree parse(const QString& text, const QString& key = QStringLiteral("html"),
                      OutlineParser::Mode mode = OutlineParser::Mode::Tree)
    {
        OutlineParser::Options options;
        options.mode = mode;
        return OutlineParser(OutlineDefinitions::allLanguages(fresh.defs)).parse(text, language(key), options);
    }

    // The tree as indented lines of what it shows.
    static QString dump(const OutlineTree& tree)
    {
        QStringList lines;
        // A std::function, since the lambda has to call itself by name. It recurses once per tree
        // level, so it suits the small trees here and not the fifty thousand levels of the deep
        // page.
        std::function<void(int, int)> walk = [&](int parent, int depth) {
            for (int child : tree.childrenOf(parent)) {
                lines << QString(depth * 2, QLatin1Char(' ')) + tree.node(child).displayText();
                walk(child, depth + 1);
            }
        };
        // Parent -1 stands for the top of the tree: its children are the roots, printed without
        // indent.
        walk(-1, 0);
        return lines.join(QLatin1Char('\n'));
    }

    static QString code(const QString& text, const OutlineTree& tree, int node)
    {
        return node < 0 ? QStringLiteral("<none>") : text.mid(tree.node(node).start, tree.node(node).length);
    }
};
} // namespace

TEST_F(OutlineParserTest, PagesGiveTheirElementsNested)
{
    struct Case
    {
        const char* page;
        const char* tree;
        bool broken;
    };
    const Case cases[] = {
        // Captions are the tag texts in lower case.
        {"<DIV Class=\"A\"><p>x</p></DIV>", "div class=\"a\"\n  p", false},
        // Hidden tags with an end tag, and tags without one, make no node; img is a leaf.
        {"<p><b>bold</b><img src=\"a.png\"><br>text</p>", "p\n  img src=\"a.png\"", false},
        // Declarations, comments and self-closed tags hold nothing; "a < b" is no tag.
        {"<!DOCTYPE html><!-- <div> --><section/><p>a < b</p>", "section/\np", false},
        // A ">" in a quoted attribute value does not end the tag.
        {"<a title=\"x>y\"><span>z</span></a>", "a title=\"x>y\"\n  span", false},
        // Unclosed elements: the enclosing end tag closes them too; the tree goes on after it.
        {"<ul><li>a<li>b</ul><p>c", "ul\n  li\n    li\np", false},
        // Wrongly nested: the span ends with its div, the page stays whole.
        {"<div><span></div><p></p>", "div\n  span\np", false},
        // An end tag with nothing open: the structure is broken, the rest still shows.
        {"</div><p>x</p>", "p", true},
        // A tag open at the end of the text.
        {"<div><p", "div", true},
        {"", "", false},
        {"plain text without tags", "", false},
    };
    for (const Case& c : cases) {
        const OutlineTree tree = parse(QString::fromUtf8(c.page));
        // The page is streamed into the message because all cases share this line; without it a
        // failure would not tell which case broke.
        EXPECT_EQ(dump(tree), QString::fromUtf8(c.tree)) << c.page;
        EXPECT_EQ(tree.broken, c.broken) << c.page;
        EXPECT_FALSE(tree.stopped);
    }
}

TEST_F(OutlineParserTest, ElementsSpanFromTheirTagToTheEndOfTheirEndTag)
{
    const QString page = QStringLiteral("<ul><li>a<li>b</ul>\n<div><p>x</p>");
    const OutlineTree tree = parse(page);
    // Nodes are numbered in the order their tags open: 0 is the ul, 1 and 2 the li elements, 3 the
    // div, 4 the p. The assertion stops the test before an index below could miss its node.
    ASSERT_EQ(tree.size(), 5);
    EXPECT_EQ(code(page, tree, 0), QStringLiteral("<ul><li>a<li>b</ul>"));
    // Closed by the list's end tag: they reach to where it starts.
    EXPECT_EQ(code(page, tree, 1), QStringLiteral("<li>a<li>b"));
    EXPECT_EQ(code(page, tree, 2), QStringLiteral("<li>b"));
    EXPECT_EQ(code(page, tree, 4), QStringLiteral("<p>x</p>"));
    // Never closed: to the end of the text.
    EXPECT_EQ(code(page, tree, 3), QStringLiteral("<div><p>x</p>"));
}

TEST_F(OutlineParserTest, ScriptBlocksListTheirFunctionsUnderTheLanguage)
{
    // Each line sets a trap. The apostrophe in "don't" must not open a string, the functions named
    // in the comment and in the string must not count, and the one without a name gets no node.
    const QString page = QStringLiteral("<body><script type=\"text/javascript\">\n"
                                        "// don't: function inComment() {}\n"
                                        "var s = \"function inString() {\";\n"
                                        "var f = function (q) { return q; };\n"
                                        "function first(a, b) { if (a) { return '}'; } }\n"
                                        "function second() {}\n"
                                        "</script><p>after</p></body>");
    const OutlineTree tree = parse(page);
    // The script stands inside the body, yet its functions hang under a root of their own named
    // after the language. The first child there is the whole block, the functions follow it.
    EXPECT_EQ(dump(tree),
              QStringLiteral("body\n"
                             "  p\n"
                             "script\n"
                             "  [Mind] - <script type=\"text/javascript\"> // don't: function...\n"
                             "  first(a, b)\n"
                             "  second()"));
    EXPECT_FALSE(tree.broken);
    const int first = tree.childrenOf(tree.roots().at(1)).at(1);
    EXPECT_EQ(tree.node(first).name, QStringLiteral("first"));
    EXPECT_EQ(tree.node(first).language, QStringLiteral("script"));
    // The range runs to the brace that balances the first one: the inner block's brace closes only
    // the if, and the quoted '}' is not counted.
    EXPECT_EQ(code(page, tree, first), QStringLiteral("function first(a, b) { if (a) { return '}'; } }"));
    const int block = tree.childrenOf(tree.roots().at(1)).at(0);
    EXPECT_TRUE(code(page, tree, block).startsWith(QStringLiteral("<script")));
    EXPECT_TRUE(code(page, tree, block).endsWith(QStringLiteral("</script>")));
}

TEST_F(OutlineParserTest, StyleSheetsListTheirRules)
{
    const QString page = QStringLiteral("<style>\n<!--\n/* h9 { } */ h1,\nh2 { color: red }\n"
                                        "@media print { .menu a:hover { x: \"}\" } }\n--></style>");
    const OutlineTree tree = parse(page);
    // With no root at all this gives -1, and the assertion below ends the test before the node is
    // read.
    const int root = tree.roots().value(0, -1);
    ASSERT_GE(root, 0);
    EXPECT_EQ(tree.node(root).caption, QStringLiteral("style"));
    QStringList rules;
    for (int c : tree.childrenOf(root))
        rules << tree.node(c).caption;
    ASSERT_EQ(rules.size(), 4);
    // The first child is the style block itself, so mid(1) leaves the three rules. The rule inside
    // @media is listed beside it, not below it, and the line break in "h1,\nh2" becomes a space in
    // the caption while the source range keeps it.
    EXPECT_EQ(rules.mid(1), QStringList({QStringLiteral("h1, h2"), QStringLiteral("@media print"), QStringLiteral(".menu a:hover")}));
    EXPECT_EQ(code(page, tree, tree.childrenOf(root).at(1)), QStringLiteral("h1,\nh2 { color: red }"));
    EXPECT_EQ(code(page, tree, tree.childrenOf(root).at(3)), QStringLiteral(".menu a:hover { x: \"}\" }"));

    // A style sheet of its own and a script of its own.
    EXPECT_EQ(dump(parse(QStringLiteral("body{margin:0} p.note{}"), QStringLiteral("<style"))), QStringLiteral("body\np.note"));
    // Parsed with its own key, the text gets no language root and no block node: the functions are
    // the roots. The abstract g() has no body to span and is still listed.
    EXPECT_EQ(dump(parse(QStringLiteral("<?php function f($a) { return \"}\"; }\nabstract function g();\nfunction h() {} ?>"),
                         QStringLiteral("<?php"))),
              QStringLiteral("f($a)\ng()\nh()"));
}

TEST_F(OutlineParserTest, TheGroupedViewGathersTheGroupsTags)
{
    const QString page = QStringLiteral("<p><a href=\"1\">x</a><a href=\"2\">y</a></p><a name=\"3\"></a><img src=\"i\">"
                                        "<script>function f() {}</script><td>");
    // Every group shows its tag and the number of its elements, whatever their nesting. Attributes
    // caption the entries, and the td, which has none, shows its tag name. The p gets no group.
    EXPECT_EQ(dump(parse(page, QStringLiteral("html"), OutlineParser::Mode::Grouped)),
              QStringLiteral("HTML\n  A [3]\n    href=\"1\"\n    href=\"2\"\n    name=\"3\"\n  IMG [1]\n    src=\"i\"\n  TD [1]\n    td"));
}

TEST_F(OutlineParserTest, TheNodeAtAPositionIsTheInnermostHoldingIt)
{
    const QString page = QStringLiteral("x <div><p>para</p><p>two</p></div>\n<script>function f() { var a; }</script>");
    const OutlineTree tree = parse(page);
    struct Case
    {
        const char* at; // the position is where this text starts
        int offset;
        const char* expected;
    };
    const Case cases[] = {
        {"x <div", 0, "<none>"},
        {"para", 0, "<p>para</p>"},
        {"<div", 0, "<div><p>para</p><p>two</p></div>"},
        // Right after an end tag: still in that element.
        {"</div", 0, "<p>two</p>"},
        {"</div", 2, "<div><p>para</p><p>two</p></div>"},
        // Between two paragraphs: the one that follows.
        {"<p>two", 0, "<p>two</p>"},
        {"\n<script", 0, "<div><p>para</p><p>two</p></div>"},
        {"var a", 0, "function f() { var a; }"},
    };
    for (const Case& c : cases) {
        // The offset moves on from the first place the text is found. "</div" with 0 is the
        // position just behind "</p>", which still belongs to the second paragraph; with 2 it lies
        // inside the end tag, where only the div remains.
        const qint64 position = page.indexOf(QString::fromUtf8(c.at)) + c.offset;
        EXPECT_EQ(code(page, tree, tree.nodeAt(position)), QString::fromUtf8(c.expected)) << c.at;
    }
    EXPECT_EQ(tree.nodeAt(-1), -1);
    EXPECT_EQ(OutlineTree().nodeAt(0), -1);
}

TEST_F(OutlineParserTest, LargeAndDeepPagesParseAndLookUp)
{
    QString page = QStringLiteral("<html><body>");
    for (int i = 0; i < 20000; ++i)
        page += QStringLiteral("<div class=\"row\"><a href=\"#%1\">link %1</a></div>\n").arg(i);
    page += QStringLiteral("</body></html>");
    int lastPercent = -1;
    bool rising = true;
    OutlineParser::Options options;
    // Each report must be higher than the last. Starting from -1 lets a first report of 0 pass.
    options.progress = [&](int percent) {
        rising = rising && percent > lastPercent;
        lastPercent = percent;
    };
    const OutlineTree tree =
        OutlineParser(OutlineDefinitions::allLanguages(fresh.defs)).parse(page, language(QStringLiteral("html")), options);
    // Two nodes for html and body, then a div and an a for each of the 20000 rows.
    EXPECT_EQ(tree.size(), 2 + 2 * 20000);
    EXPECT_TRUE(rising);
    EXPECT_GE(lastPercent, 99);
    const qint64 at = page.indexOf(QStringLiteral("link 12345"));
    EXPECT_EQ(tree.node(tree.nodeAt(at)).caption, QStringLiteral("a href=\"#12345\""));

    // Fifty thousand elements never closed: no recursion runs out of stack.
    const QString deep = QStringLiteral("<div>").repeated(50000);
    const OutlineTree deepTree = parse(deep);
    EXPECT_EQ(deepTree.size(), 50000);
    // The position falls inside the last "<div>", which starts five characters before the end, so
    // the innermost node is the last one made.
    EXPECT_EQ(deepTree.nodeAt(deep.size() - 2), 49999);
}

TEST_F(OutlineParserTest, AStopKeepsWhatWasBuilt)
{
    QString page;
    for (int i = 0; i < 5000; ++i)
        page += QStringLiteral("<p>%1</p>").arg(i);
    int asked = 0;
    OutlineParser::Options options;
    // Answers no twice and yes from the third question on, so the parser has to ask more than once
    // during the parse and stop partway.
    options.stopRequested = [&asked] { return ++asked > 2; };
    const OutlineTree tree =
        OutlineParser(OutlineDefinitions::allLanguages(fresh.defs)).parse(page, language(QStringLiteral("html")), options);
    EXPECT_TRUE(tree.stopped);
    EXPECT_GT(tree.size(), 0);
    EXPECT_LT(tree.size(), 5000);
}

TEST_F(OutlineParserTest, ModesChooseTheirDefinitions)
{
    struct Case
    {
        QString mode;
        QString file;
        QString language; // empty: no definition
    };
    // The file name decides only in the automatic mode, where site.css gives style; the general
    // mode has no definition even for a.html.
    const QList<Case> cases = {
        {QStringLiteral("HTML"), {}, QStringLiteral("html")},
        {QStringLiteral("XML"), {}, QStringLiteral("xml")},
        {QStringLiteral("PHP"), {}, QStringLiteral("php")},
        {QStringLiteral("STYLE"), {}, QStringLiteral("style")},
        {QStringLiteral("SCRIPT"), {}, QStringLiteral("script")},
        {LangDefinitions::autoModeCaption(), QStringLiteral("/w/site.css"), QStringLiteral("style")},
        {LangDefinitions::highlighterModeCaption(), QString(), QStringLiteral("html")},
        {LangDefinitions::generalModeCaption(), QStringLiteral("/w/a.html"), QString()},
        {QStringLiteral("JSP"), {}, QString()},
    };
    for (const Case& c : cases) {
        // A mode without a definition resolves to a language with an empty name, which is what the
        // empty expectations compare with.
        EXPECT_EQ(OutlineDefinitions::resolved(fresh.defs, OutlineDefinitions::keyForMode(fresh.defs, c.mode, c.file)).name, c.language)
            << c.mode.toStdString();
    }
    EXPECT_TRUE(OutlineLanguage::fromItems({}).name.isEmpty());
}

TEST_F(OutlineParserTest, ActivatedNodesInsertFromTheirTemplates)
{
    const OutlineTree scripts = parse(QStringLiteral("function add(a, b, c) {}\nfunction none() {}"), QStringLiteral("<script"));
    const OutlineSnippet call = OutlineSnippet::forNode(scripts.node(0));
    // Three parameters leave two commas. The caret offset of 4 counts "add(", which puts the caret
    // at the first argument.
    EXPECT_EQ(call.text, QStringLiteral("add(,,)"));
    EXPECT_EQ(call.caretOffset, 4);
    EXPECT_EQ(OutlineSnippet::forNode(scripts.node(1)).text, QStringLiteral("none()"));

    const OutlineTree sheet = parse(QStringLiteral(".menu a:hover {} div > p.note {} #main {}"), QStringLiteral("<style"));
    EXPECT_EQ(OutlineSnippet::forNode(sheet.node(0)).text, QStringLiteral("class=\"menu\""));
    EXPECT_EQ(OutlineSnippet::forNode(sheet.node(1)).text, QStringLiteral("class=\"note\""));
    EXPECT_EQ(OutlineSnippet::forNode(sheet.node(2)).text, QStringLiteral("class=\"main\""));
    EXPECT_EQ(OutlineSnippet::forNode(sheet.node(2)).caretOffset, -1);
    // Elements have no template.
    EXPECT_TRUE(OutlineSnippet::forNode(parse(QStringLiteral("<p>")).node(0)).text.isEmpty());
}

TEST_F(OutlineParserTest, TheFilterKeepsLeavesHoldingItsText)
{
    OutlineNode function;
    function.caption = QStringLiteral("loadPage(url)");
    function.name = QStringLiteral("loadPage");
    OutlineNode element;
    element.caption = QStringLiteral("div class=\"menu\"");
    // An empty filter keeps every leaf. The last argument makes the match case-sensitive, so
    // "page" misses "loadPage" only while it is true.
    EXPECT_TRUE(outlineLeafMatches(function, QString(), true));
    EXPECT_TRUE(outlineLeafMatches(function, QStringLiteral("Page"), true));
    EXPECT_FALSE(outlineLeafMatches(function, QStringLiteral("page"), true));
    EXPECT_TRUE(outlineLeafMatches(function, QStringLiteral("page"), false));
    // The name, not the parameters.
    EXPECT_FALSE(outlineLeafMatches(function, QStringLiteral("url"), false));
    // The element has no name, so its caption is searched instead.
    EXPECT_TRUE(outlineLeafMatches(element, QStringLiteral("MENU"), false));
}

TEST_F(OutlineParserTest, TheWorkerHandsItsTreeToTheMainThread)
{
    OutlineWorker worker(QStringLiteral("<div><p>x</p></div>"), language(QStringLiteral("html")),
                         OutlineDefinitions::allLanguages(fresh.defs), OutlineParser::Mode::Tree, QStringLiteral("Mind"),
                         QStringLiteral("Felmérés"));
    // Connected before the thread starts, so that a quick parse cannot emit the signal unseen.
    QSignalSpy parsed(&worker, &OutlineWorker::parsed);
    worker.start();
    ASSERT_TRUE(parsed.wait(10000));
    worker.wait();
    std::unique_ptr<OutlineTree> tree = worker.takeTree();
    ASSERT_TRUE(tree);
    EXPECT_EQ(dump(*tree), QStringLiteral("div\n  p"));
    // The first call took the tree over from the worker, so a second one gets null.
    EXPECT_FALSE(worker.takeTree());
}
