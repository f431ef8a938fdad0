/*
 * Feeds lines of a web page one at a time to the scanner and checks which style attribute chosen
 * snippets receive. The state returned for one line is passed in with the next, so the order of
 * the lines matters: a comment, string or script left open decides how the following text is read.
 * Lookups concern the line scanned last. Where a page ends with everything closed, the tests
 * expect the state to be back at 0.
 */
#include <gtest/gtest.h>

#include "HighlighterTestSupport.h"
#include "editor/highlight/WebScanner.h"

namespace {

// The attribute of the first run covering `needle` on each scanned line, line by line.
struct Scan
{
    WebScanner web;
    int state = 0;
    QString line;
    QVector<StyleRun> runs;
    void next(const QString& text)
    {
        line = text;
        state = web.scanLine(text, state, runs);
    }
    // Runs hold lengths and no positions, so the start of a run is the sum of those before it:
    // with runs of 6 and 5, index 8 falls in the second, as 6 <= 8 < 11. The first occurrence of
    // the needle counts, and its first character alone decides the result.
    int attrOf(const QString& needle) const
    {
        const int at = int(line.indexOf(needle));
        int pos = 0;
        for (const StyleRun& r : runs) {
            if (at >= pos && at < pos + r.length)
                return r.attr;
            pos += r.length;
        }
        // Reached when the needle is not on the line, since index -1 fails at >= pos from the
        // first run on, or when the runs end before it.
        return -100;
    }
};

} // namespace

TEST(WebScanner, EmbeddedLanguagesGetTheirOwnColours)
{
    using W = WebScanner;
    Scan s;
    s.next(QStringLiteral("<html><head><style type=\"text/css\">\n"));
    EXPECT_EQ(s.attrOf(QStringLiteral("style")), W::Tag);
    EXPECT_EQ(s.attrOf(QStringLiteral("type")), W::AttrName);
    EXPECT_EQ(s.attrOf(QStringLiteral("\"text")), W::AttrValue);
    // The comment has no end on this line, so only the returned state can tell the next call that
    // it starts inside one.
    s.next(QStringLiteral("body { color: red; } /* note\n"));
    EXPECT_EQ(s.attrOf(QStringLiteral("body")), W::CssSelector);
    EXPECT_EQ(s.attrOf(QStringLiteral("color")), W::CssProperty);
    EXPECT_EQ(s.attrOf(QStringLiteral("red")), W::CssValue);
    EXPECT_EQ(s.attrOf(QStringLiteral("note")), W::CssComment);
    s.next(QStringLiteral("still */ h1 { }</style>\n"));
    EXPECT_EQ(s.attrOf(QStringLiteral("still")), W::CssComment);
    EXPECT_EQ(s.attrOf(QStringLiteral("h1")), W::CssSelector);
    EXPECT_EQ(s.attrOf(QStringLiteral("</style")), W::Tag);
    // An end tag other than the script's own does not end the script, so this one stays part of
    // the string.
    s.next(QStringLiteral("<script>var x = \"</b>\"; // c\n"));
    EXPECT_EQ(s.attrOf(QStringLiteral("var")), W::JsKeyword);
    EXPECT_EQ(s.attrOf(QStringLiteral("\"</b>")), W::JsString);
    EXPECT_EQ(s.attrOf(QStringLiteral("// c")), W::JsComment);
    // PHP interrupts a JavaScript string here. The outer string has to be remembered during the
    // PHP block; otherwise the quote after ?> would open a new string and swallow the script's end
    // tag.
    s.next(QStringLiteral("if (a) { y = '<?php echo $v; ?>'; }</script><p>&amp; x</p>\n"));
    EXPECT_EQ(s.attrOf(QStringLiteral("if")), W::JsKeyword);
    EXPECT_EQ(s.attrOf(QStringLiteral("<?php")), W::PhpDelimiter);
    EXPECT_EQ(s.attrOf(QStringLiteral("echo")), W::PhpKeyword);
    EXPECT_EQ(s.attrOf(QStringLiteral("$v")), W::PhpVariable);
    EXPECT_EQ(s.attrOf(QStringLiteral("'; }")), W::JsString); // back in the script's string
    EXPECT_EQ(s.attrOf(QStringLiteral("</script")), W::Tag);
    EXPECT_EQ(s.attrOf(QStringLiteral("&amp;")), W::Entity);
    EXPECT_EQ(s.attrOf(QStringLiteral(" x<")), W::Text);
    EXPECT_EQ(s.state, 0);
}

TEST(WebScanner, RegularExpressionsAreNotStringsOrDivisions)
{
    using W = WebScanner;
    Scan s;
    s.next(QStringLiteral("<script>\n"));
    // A slash opens a regular expression after "(" or "return" but divides after an operand such
    // as a or b. Read as a division, the first one would let its quote start a string over the
    // code behind it. In /[/]x/i the slash inside the brackets does not end the expression.
    s.next(QStringLiteral("t = t.replace(/\"/g, '&quot;'); n = a / b / c; if (x) return /[/]x/i.test(y);\n"));
    EXPECT_EQ(s.attrOf(QStringLiteral("/\"/g")), W::JsString);
    EXPECT_EQ(s.attrOf(QStringLiteral("'&quot;'")), W::JsString);
    EXPECT_EQ(s.attrOf(QStringLiteral("b / c")), W::JsText);
    EXPECT_EQ(s.attrOf(QStringLiteral("/[/]x/i")), W::JsString);
    EXPECT_EQ(s.attrOf(QStringLiteral(".test")), W::JsText);
}

TEST(WebScanner, StateCarriesCommentsStringsAndPhpOverLines)
{
    using W = WebScanner;
    Scan s;
    s.next(QStringLiteral("<!-- open\n"));
    s.next(QStringLiteral("<b>not a tag</b> -->"));
    EXPECT_EQ(s.attrOf(QStringLiteral("<b>")), W::HtmlComment);
    EXPECT_EQ(s.state, 0);
    s.next(QStringLiteral("<?php /* a\n"));
    s.next(QStringLiteral("?> still comment */ $x = \"multi\n"));
    // A PHP block comment outranks ?>, so PHP goes on until the comment is closed.
    EXPECT_EQ(s.attrOf(QStringLiteral("?>")), W::PhpComment);
    s.next(QStringLiteral("line\" ?><div class=x>"));
    EXPECT_EQ(s.attrOf(QStringLiteral("line")), W::PhpString);
    EXPECT_EQ(s.attrOf(QStringLiteral("?>")), W::PhpDelimiter);
    EXPECT_EQ(s.attrOf(QStringLiteral("class")), W::AttrName);
    // The needle begins at the unquoted value, so the attribute of the ">" behind it plays no
    // part.
    EXPECT_EQ(s.attrOf(QStringLiteral("x>")), W::AttrValue);
    // An XML declaration is no PHP; a broken "<" is text.
    Scan x;
    x.next(QStringLiteral("<?xml version=\"1.0\"?> a < b"));
    EXPECT_NE(x.attrOf(QStringLiteral("<?xml")), W::PhpDelimiter);
    EXPECT_EQ(x.attrOf(QStringLiteral("< b")), W::Text);
}

TEST(WebScanner, LongMinifiedLinesEndTheirScript)
{
    // 300 KB of script on one line: searching the rest of the line for "</script" at every
    // token took minutes (bench_highlight times it).
    QString line = QStringLiteral("<script>");
    while (line.size() < 300000)
        line += QStringLiteral("var a=b+c*(d-1);if(a){f(a,'x')}");
    line += QStringLiteral("</script><p>x</p>");
    Scan s;
    s.next(line);
    // No time limit is asserted; what counts here is that the end tag far along the line is still
    // found and the markup behind it coloured as such.
    EXPECT_EQ(s.attrOf(QStringLiteral("<p>")), WebScanner::Tag);
    EXPECT_EQ(s.state, 0);
}
