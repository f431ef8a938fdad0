/*
 * Checks the text functions that pull CSS definitions out of pages and sheets and turn them into
 * new text. Text from a page's style blocks and from sheets, the latter tagged with their source,
 * is joined and parsed into rows of selector, declarations, file and folder. Such rows then feed
 * the base address, the test page and the copied text, while the search works on raw text and
 * returns an offset. The tests share no state, and only the one for linked sheets touches the
 * disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "html/stylesheets/StyleDefinitions.h"

using styles::Definition;

TEST(StyleDefinitions, StyleBlocksGiveOneRowPerDefinition)
{
    const QString page = QStringLiteral("<html><head><style>p.note { color: red; }\n/* x { y: z } */\n"
                                        "a, b {\n  x:   y }</style></head><body></body></html>");
    const auto rows = styles::parseDefinitions(styles::styleBlockText(page), QStringLiteral("a.html"), QStringLiteral("/w"));
    // The commented-out rule gives no row, and "a, b" stays one row because the list of selectors
    // isn't split.
    ASSERT_EQ(rows.size(), 2);
    // The folder "/w" gains its closing slash, and the blank before the brace stays in the
    // declarations.
    EXPECT_EQ(rows[0],
              (Definition{QStringLiteral("p.note"), QStringLiteral("color: red; "), QStringLiteral("a.html"), QStringLiteral("/w/")}));
    EXPECT_EQ(rows[1].selector, QStringLiteral("a, b"));
    // Runs of blanks shrink to one: "x:   y " becomes "x: y ".
    EXPECT_EQ(rows[1].declarations, QStringLiteral("x: y "));
}

TEST(StyleDefinitions, SheetLinesKeepTheirSource)
{
    // The page's own block comes first and carries no source, so its rows take the file and folder
    // given to the parser. Each sheetLines() text brings its own source along.
    const QString collected = styles::styleBlockText(QStringLiteral("<style>h1{a:b}</style>")) + QLatin1Char('\n')
        + styles::sheetLines(QStringLiteral("/* c */ .x { m: n }\n\n#y{p:q}"), QStringLiteral("/s/site.css"))
        + styles::sheetLines(QStringLiteral("em{k:l}"), QStringLiteral("http://127.0.0.1:8/css/web.css"));
    const auto rows = styles::parseDefinitions(collected, QStringLiteral("d.html"), QStringLiteral("/d"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].file, QStringLiteral("d.html"));
    EXPECT_EQ(rows[1], (Definition{QStringLiteral(".x"), QStringLiteral("m: n "), QStringLiteral("site.css"), QStringLiteral("/s/")}));
    EXPECT_EQ(rows[2].selector, QStringLiteral("#y"));
    EXPECT_EQ(rows[3].file, QStringLiteral("web.css"));
    // A web sheet keeps its full address as the folder, while a local one is split into name and
    // folder. baseOf() cuts the address after its last slash.
    EXPECT_EQ(rows[3].folder, QStringLiteral("http://127.0.0.1:8/css/web.css"));
    EXPECT_EQ(styles::baseOf(rows[3]), QStringLiteral("http://127.0.0.1:8/css/"));
}

TEST(StyleDefinitions, LinkedSheetsOutsideCommentsAreOffered)
{
    QTemporaryDir dir;
    // An empty file is enough, since the tick depends on the sheet being there and not on what it
    // holds.
    QFile sheet(dir.filePath(QStringLiteral("here.css")));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.close();
    const QString page = QStringLiteral("<html><head>"
                                        "<link rel=\"stylesheet\" href=\"here.css\">"
                                        "<!-- <link rel=\"stylesheet\" href=\"commented.css\"> -->"
                                        "<LINK REL='StyleSheet' HREF='gone/missing.css'>"
                                        "<link rel=\"icon\" href=\"f.ico\">"
                                        "<link rel=\"stylesheet\" href=\"\">"
                                        "<link rel=\"stylesheet\" href=\"http://127.0.0.1/web.css\">"
                                        "</head><body><link rel=\"stylesheet\" href=\"body.css\"></body></html>");
    const auto links = styles::linkedSheets(page, dir.path());
    // Of the seven links four drop out: the commented one, the icon, the one with an empty address
    // and the one in the body.
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links[0].path, QDir::cleanPath(dir.filePath(QStringLiteral("here.css"))));
    EXPECT_TRUE(links[0].ticked);
    EXPECT_EQ(links[1].name, QStringLiteral("missing.css"));
    EXPECT_FALSE(links[1].ticked);
    EXPECT_TRUE(links[2].web);
    EXPECT_FALSE(links[2].ticked);
    EXPECT_EQ(links[2].name, QStringLiteral("web.css"));
}

TEST(StyleDefinitions, ClassNames)
{
    // A class wins over an element, and the last class is taken: ".a .b" gives "b". Without a
    // class the first name counts, so "div p" gives "div". Pseudo-classes are cut off, and "*"
    // leaves nothing.
    const std::pair<const char*, const char*> cases[] = {{".a .b", "b"},           {"div p", "div"}, {"#main", "main"}, {"a:hover", "a"},
                                                         {"p.note:hover", "note"}, {" .x ", "x"},    {"a, b", "a"},     {"*", ""}};
    for (const auto& [selector, expected] : cases)
        EXPECT_EQ(styles::className(QString::fromUtf8(selector)), QString::fromUtf8(expected)) << selector;
}

TEST(StyleDefinitions, InsertTextAppendsTheNameWhenTheMaskHasNone)
{
    EXPECT_EQ(styles::insertText(QStringLiteral("class=$N$"), QStringLiteral("'note'")), QStringLiteral("class='note'"));
    EXPECT_EQ(styles::insertText(QStringLiteral("title="), QStringLiteral("note")), QStringLiteral("title=note"));
}

TEST(StyleDefinitions, TestPageCannotCloseItsStyleElement)
{
    // The declarations hold a closing style tag of their own. The page may contain just the one
    // that ends its real style element.
    const Definition d{QStringLiteral("p"), QStringLiteral("x:y}</style><script>alert(1)</script>"), QStringLiteral("s.css"),
                       QStringLiteral("http://h/c/s.css")};
    const QString page = styles::testPage(d, QStringLiteral("'p'"), QStringLiteral("<p class=$P$>$N$</p>"), QStringLiteral("FF0000"));
    EXPECT_FALSE(page.contains(QLatin1String("</style><script>")));
    EXPECT_EQ(page.count(QLatin1String("</style>")), 1);
    EXPECT_TRUE(page.contains(QLatin1String("<base href=\"http://h/c/\"")));
    // The quotes come with the name passed in, and the colour is added as an attribute inside the
    // first tag of the mask.
    EXPECT_TRUE(page.contains(QLatin1String("<body><p class='p' bgcolor=#FF0000>")));
}

TEST(StyleDefinitions, FindsTheDefinitionOutsideCommentsAndBlocks)
{
    // Three near misses come first: a comment, a longer name and a rule nested in another block.
    // The result is the offset of the opening brace, not of the selector.
    const QString sheet = QStringLiteral("/* .note { } */\nspan .note2 {a:b}\nh1 { .note {x} }\n.note {c:d}\n");
    const qsizetype at = styles::findDefinition(sheet, QStringLiteral(".note"), true);
    EXPECT_EQ(at, sheet.indexOf(QLatin1String("{c:d}")));
    EXPECT_EQ(styles::findDefinition(QStringLiteral("/* .gone {} */ p{}"), QStringLiteral(".gone"), true), -1);
    // In a page, text outside the style element must not match, even though "x {" appears there
    // first.
    const QString page = QStringLiteral("<p class=\"x\">x {</p><style>\nx { a:b }</style>");
    EXPECT_EQ(styles::findDefinition(page, QStringLiteral("x"), false), page.indexOf(QLatin1String("{ a:b")));
}

TEST(StyleDefinitions, CopyEndsTheDeclarationsWithASemicolon)
{
    int nameAt = -1;
    // The name is left out and nameAt says where it belongs: offset 1, right after the line break.
    // For ".a" the dot stays in the text, which moves the place to 2.
    EXPECT_EQ(styles::copyText({QStringLiteral("p.note"), QStringLiteral("color: red"), {}, {}}, QStringLiteral("\n"), &nameAt),
              QStringLiteral("\n {color: red;}"));
    EXPECT_EQ(nameAt, 1);
    // A semicolon followed by a blank already ends the declarations, so no second one is added.
    EXPECT_EQ(styles::copyText({QStringLiteral(".a"), QStringLiteral("x: y; "), {}, {}}, QStringLiteral("\n"), &nameAt),
              QStringLiteral("\n. {x: y; }"));
    EXPECT_EQ(nameAt, 2);
    // Empty declarations get no semicolon, and the position may be left out with a null pointer.
    EXPECT_EQ(styles::copyText({QStringLiteral("b"), QString(), {}, {}}, QStringLiteral("\n"), nullptr), QStringLiteral("\n {}"));
}
