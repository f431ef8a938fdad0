// The HTML-to-text and text-to-HTML converters: blocks, headings, tags, titles and blank lines
// one way; rules, links, line ends and frames the other.
#include <gtest/gtest.h>

#include "core/ProcessFlags.h"
#include "html/convert/HtmlToText.h"
#include "html/convert/TextToHtml.h"

namespace {
// A failed conversion has no value. The marker makes it show up as a wrong text in the comparison,
// and keeps it apart from a conversion that rightly gives an empty text.
QString toText(const QString& html, const QString& options = QString())
{
    return HtmlToText::convert(html, options).value_or(QStringLiteral("<error>"));
}

// Thirteen ones with the given positions (1-based) changed.
QString optionsWith(std::initializer_list<std::pair<int, char>> changes)
{
    // For example, the change {4, '0'} gives 1110111111111: position 4 is index 3 of the string. A
    // position must lie between 1 and 13.
    QString o = QStringLiteral("1111111111111");
    for (const auto& [position, value] : changes)
        o[position - 1] = QLatin1Char(value);
    return o;
}

// An empty options string stands for the converter's defaults, so a case names options only where
// it departs from them.
struct HtmlCase
{
    const char* name;
    const char* html;
    QString options;
    const char* text;
};

// Each page converted with its options gives its text, followed by `ending`.
template <size_t N> void expectTexts(const HtmlCase (&cases)[N], const QString& ending = QString())
{
    for (const HtmlCase& c : cases)
        EXPECT_EQ(toText(QString::fromUtf8(c.html), c.options), QString::fromUtf8(c.text) + ending) << c.name;
}
} // namespace

TEST(html2text, TableOfPages)
{
    // What the digits do can be read from the cases: 1 drops scripts, 4 is the final pass that
    // removes blank lines and ends the text with CR LF, 5 reduces double blanks, 6 drops the head,
    // 8 runs the heading breaks, 9 sets the heading's case, 10 and 11 count the breaks before and
    // after it, 12 puts the title on top and 13 counts the breaks after it. With 6 at 0 the title
    // appears twice, once on top and once from the head that stayed.
    const HtmlCase cases[] = {
        {"title, head and heading", "<html><head><title>Cím</title></head><body><h1>Fő</h1>szöveg</body></html>", QString(),
         "Cím\r\nFő\r\nszöveg\r\n"},
        {"only a head: nothing left, so no title", "<head><title>T</title></head>", QString(), ""},
        {"xml declaration opens no PHP block", "<?xml version=\"1.0\"?>\n<p>a</p>", QString(), "a\r\n"},
        {"head with attributes is no block", "<head lang=hu><title>T</title></head>x", optionsWith({{12, '0'}}), "T x\r\n"},
        {"style rules stay", "<style>p{}</style>b", QString(), "p{}b\r\n"},
        {"script and comment dropped", "a<script>x<y</script>b<!-- c -->d", QString(), "abd\r\n"},
        {"script kept on request", "a<script>x</script>b", optionsWith({{1, '0'}}), "axb\r\n"},
        {"php block", "a<?php echo 1; ?>b", QString(), "ab\r\n"},
        {"less-than without greater-than cuts the rest", "a < b and more", QString(), "a \r\n"},
        {"stray greater-than goes", "a > b", QString(), "a b\r\n"},
        {"four blanks become two", "a    b", QString(), "a  b\r\n"},
        {"double blanks kept", "a    b", optionsWith({{5, '0'}}), "a    b\r\n"},
        {"Unicode white-space lines dropped", "a\r\n\u00a0\u3000\t\r\nb\nc", QString(), "a\r\nb\r\nc\r\n"},
        {"blank lines kept without a final pass", "\r\na\r\n\r\nb", optionsWith({{4, '0'}}), "a\r\n\r\nb"},
        {"heading capitals", "<h2 class=x>fő <b>cím</b></h2>más", optionsWith({{9, '3'}}), "FŐ CÍM\r\nmás\r\n"},
        {"heading capital first letter", "<h1>alma fa</h1>x", optionsWith({{9, '2'}, {4, '0'}}), "Alma fa\r\nx"},
        {"two line breaks around headings", "a<h3>b</h3 x>c", optionsWith({{10, '2'}, {11, '2'}, {4, '0'}}), "a\r\n\r\nb\r\n\r\nc"},
        {"opening heading with attributes gets a blank, no break", "a<h3 id=1>b</h3>c", optionsWith({{4, '0'}}), "a b\r\nc"},
        {"title with two breaks", "<title>T</title><body>x</body>", optionsWith({{4, '0'}, {6, '0'}, {13, '2'}}), "T\r\n\r\nT x"},
        {"broken markup keeps its text", "<p>one<b>two</p>three</i><td>four", QString(), "onetwo three four\r\n"},
    };
    expectTexts(cases);
}

// Words that only markup separates stay apart; inline tags still join the parts of one word,
// and no blank is added where white space already stands. Line breaks stay the source's own.
TEST(html2text, BlockTagsKeepWordsApart)
{
    // In the case with digits 4 and 5 at 0 the blank before each item is the source's own and no
    // second one is added. The line break at the very start is gone even so, though the final pass
    // is off.
    const HtmlCase cases[] = {
        {"table cells and rows", "<table><tr><td>alloc</td><td>Memory</td></tr><tr><th>APIs.</th><td>any</td></tr></table>", QString(),
         "alloc Memory APIs. any\r\n"},
        {"list items", "<ul><li>egy</li><li>kettő</li><li>három</li></ul>", QString(), "egy kettő három\r\n"},
        {"line break between two words", "első<br>második<br/>harmadik", QString(), "első második harmadik\r\n"},
        {"paragraphs and divisions", "<div>a</div><div><p>b</p><p class=x>c</p></div>", QString(), "a b c\r\n"},
        {"no extra blank beside white space", "<ul>\n <li>a</li>\n <li>b</li>\n</ul>", optionsWith({{4, '0'}, {5, '0'}}), " a\n b\n"},
        {"inline tags join", "tükör<b>fúró</b><i>gép</i> <span>x</span>", QString(), "tükörfúrógép x\r\n"},
    };
    expectTexts(cases);
}

// Character references are decoded once, after the tags are gone, so an escaped tag is text.
TEST(html2text, CharacterReferencesDecoded)
{
    // Decoding doesn't read its own output again: the ampersand made from the first reference in
    // the decoded once case is not joined with the lt that follows. Zero, surrogates, values above
    // 10FFFF and numbers too long to hold give U+FFFD. A reference without its semicolon or with
    // an unknown name stays as typed.
    const HtmlCase cases[] = {
        {"named", "a&mdash;b &copy; &Eacute;&eacute; &hellip;", QString(), "a—b © Éé …"},
        {"non-breaking space is a blank", "a&nbsp;b&nbsp;&nbsp;c", optionsWith({{5, '0'}}), "a b  c"},
        {"numeric and hexadecimal", "&#337;&#x171;&#X170;&#128512;", QString(), "őűŰ😀"},
        {"escaped tag stays text", "<p>&lt;tag&gt; &amp; &quot;x&quot;</p>", QString(), "<tag> & \"x\""},
        {"decoded once", "&amp;lt; &amp;amp;", QString(), "&lt; &amp;"},
        {"unknown and unfinished stay", "&bogus; &amp &#; &#x; &#12 &", QString(), "&bogus; &amp &#; &#x; &#12 &"},
        {"no character becomes U+FFFD", "&#0;&#xD800;&#x110000;&#99999999999999999999;", QString(), "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"128-159 as Windows-1252", "&#150;&#x80;", QString(), "–€"},
        {"two code points", "&NotEqualTilde;", QString(), "\u2242\u0338"},
        {"case matters", "&AMP;&Amp;", QString(), "&&Amp;"},
        {"title decoded", "<title>A &amp; B</title>x", optionsWith({{6, '0'}, {13, '1'}}), "A & B\r\nA & B x"},
    };
    // The final pass is on in these cases, so the line end it adds is given once here and not in
    // each row.
    expectTexts(cases, QStringLiteral("\r\n"));
}

TEST(html2text, EmptyInputAndEmptyOptions)
{
    // Empty input stays empty: not even the closing line break is added.
    EXPECT_EQ(toText(QString()), QString());
    EXPECT_EQ(toText(QStringLiteral("<b>x</b>"), QString()), toText(QStringLiteral("<b>x</b>"), HtmlToText::allOn()));
}

TEST(html2text, NonDigitCountOfARunningPassAborts)
{
    // Position 10 is the number of breaks before a heading. With x there the result has no value
    // at all, not a partly converted text.
    EXPECT_FALSE(HtmlToText::convert(QStringLiteral("<h1>a</h1>"), optionsWith({{10, 'x'}})).has_value());
    // The pass that reads it does not run: no error.
    EXPECT_TRUE(HtmlToText::convert(QStringLiteral("<h1>a</h1>"), optionsWith({{10, 'x'}, {8, '0'}})).has_value());
}

TEST(html2text, ClosingFlagLeavesTheRestUnconverted)
{
    // The flag is global and would stop the conversions of later tests too, so it is cleared
    // before the check and not after it. A stopped conversion still returns a value, here the page
    // with its tags in place.
    nrv::closingFlag = true;
    const QString result = toText(QStringLiteral("<b>x</b>"), optionsWith({{4, '0'}}));
    nrv::closingFlag = false;
    EXPECT_EQ(result, QStringLiteral("<b>x</b>"));
}

namespace {
// As in toText, a conversion without a value turns into a marker that no expected page equals.
QString toHtml(const QString& text, const TextToHtmlOptions& o)
{
    return TextToHtml::convert(text, o).value_or(QStringLiteral("<error>"));
}

// The common start of the cases below: one output line for each line of text, with no frame, rules
// or links. Formatted is switched by a "1" or a blank, not by an empty text.
TextToHtmlOptions bare()
{
    TextToHtmlOptions o;
    o.set(TextToHtmlOptions::Formatted, QStringLiteral("1"));
    o.set(TextToHtmlOptions::BlankPairs, QStringLiteral(" "));
    return o;
}

// The at sign is an option of its own: it is the character that marks a word as a mail address, so
// it has to be set along with the links.
TextToHtmlOptions withLinks()
{
    TextToHtmlOptions o = bare();
    o.set(TextToHtmlOptions::Links, QStringLiteral("1"));
    o.set(TextToHtmlOptions::AtSign, QStringLiteral("@"));
    return o;
}
} // namespace

TEST(text2html, RulesFromTheMinimumOn)
{
    TextToHtmlOptions o = bare();
    o.set(TextToHtmlOptions::RuleMinimum, QStringLiteral("6"));
    o.ruleAttributes = QStringLiteral("noshade  ");
    // With a minimum of 6 the first line is a rule although blanks separate its dashes, and the
    // third although it mixes signs. The second has only five, and the letters in the last keep it
    // text. The blanks at the end of the attributes are trimmed.
    EXPECT_EQ(toHtml(QStringLiteral("- - - - - -\n-----\n*-=_*-\nab----"), o),
              QStringLiteral("<hr noshade><br>\r\n-----<br>\r\n<hr noshade><br>\r\nab----<br>\r\n"));
    // A minimum of 0 switches rules off instead of making every line one. A minimum that is no
    // number fails the whole conversion, even for a text without any dashes.
    o.set(TextToHtmlOptions::RuleMinimum, QStringLiteral("0"));
    EXPECT_EQ(toHtml(QStringLiteral("------"), o), QStringLiteral("------<br>\r\n"));
    o.set(TextToHtmlOptions::RuleMinimum, QStringLiteral("x"));
    EXPECT_FALSE(TextToHtml::convert(QStringLiteral("a"), o).has_value());
}

TEST(text2html, Links)
{
    // Only http and https make web links, in either case, and the address is taken over as it
    // stands, ampersand included. A full stop after a mail address stays in the visible text but
    // not in the target. Mail links are found before, after and without a web link.
    const struct
    {
        const char* text;
        const char* html;
    } cases[] = {
        {"see http://a.hu/x?q=1&r=2 now", "see <a href=\"http://a.hu/x?q=1&r=2\">http://a.hu/x?q=1&r=2</a> now<br>\r\n"},
        {"HTTPS://A.hu", "<a href=\"HTTPS://A.hu\">HTTPS://A.hu</a><br>\r\n"},
        {"write to me@x.hu.", "write to <a href=\"mailto:me@x.hu\">me@x.hu.</a><br>\r\n"},
        {"www.a.hu and ftp://b.hu stay", "www.a.hu and ftp://b.hu stay<br>\r\n"},
        {"http://a.hu then a/b@c:d", "<a href=\"http://a.hu\">http://a.hu</a> then <a href=\"mailto:a/b@c:d\">a/b@c:d</a><br>\r\n"},
        {"x@y before any web link", "<a href=\"mailto:x@y\">x@y</a> before any web link<br>\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toHtml(QString::fromUtf8(c.text), withLinks()), QString::fromUtf8(c.html)) << c.text;
}

TEST(text2html, LinkAttributesAndAnotherAtSign)
{
    TextToHtmlOptions o = withLinks();
    o.linkAttributes = QStringLiteral("target=_blank");
    // With # as the sign, a@b is plain text and me#x.hu becomes the mail link. The extra
    // attributes go to the web link only.
    o.set(TextToHtmlOptions::AtSign, QStringLiteral("#"));
    EXPECT_EQ(toHtml(QStringLiteral("http://a.hu a@b me#x.hu"), o),
              QStringLiteral("<a href=\"http://a.hu\" target=_blank>http://a.hu</a> a@b <a href=\"mailto:me#x.hu\">me#x.hu</a><br>\r\n"));
}

TEST(text2html, PreAndUnformattedBreaks)
{
    TextToHtmlOptions o = bare();
    o.set(TextToHtmlOptions::Pre, QStringLiteral("1"));
    // Inside pre the line breaks do the work, so no br tags are added, and the b tag of the text
    // is passed on unescaped.
    EXPECT_EQ(toHtml(QStringLiteral("a <b>\nc"), o), QStringLiteral("<pre>\r\na <b>\r\nc\r\n</pre>\r\n"));
    o = bare();
    o.set(TextToHtmlOptions::Formatted, QStringLiteral(" "));
    // Unformatted output separates lines by br tags alone; the single line break comes at the very
    // end.
    EXPECT_EQ(toHtml(QStringLiteral("a\r\nb"), o), QStringLiteral("a<br>b<br>\r\n"));
}

TEST(text2html, PlainFrameWithTitleCharsetAndExtras)
{
    TextToHtmlOptions o = bare();
    o.set(TextToHtmlOptions::Frame, QStringLiteral("1"));
    o.set(TextToHtmlOptions::Title, QStringLiteral("A  B"));
    o.set(TextToHtmlOptions::Charset, QStringLiteral("utf-8"));
    o.set(TextToHtmlOptions::BlankPairs, QStringLiteral("1"));
    o.set(TextToHtmlOptions::AfterBody, QStringLiteral("<p>"));
    o.set(TextToHtmlOptions::BeforeBodyEnd, QStringLiteral("</p>"));
    o.set(TextToHtmlOptions::AfterHtml, QStringLiteral("<!-- end -->"));
    // The two blanks of the title become non-breaking ones while those in the text stay as they
    // are. The text's last line break comes before the closing extra, and the extra after the page
    // gets a line break of its own.
    EXPECT_EQ(toHtml(QStringLiteral("x  y"), o),
              QStringLiteral("<html>\r\n<head>\r\n"
                             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                             "<title>A&nbsp;&nbsp;B</title>\r\n</head>\r\n<body>\r\n"
                             "<p>x  y<br>\r\n</p></body>\r\n</html>\r\n<!-- end -->\r\n"));
}

TEST(text2html, StyledFrameHasNoCharsetAndNeedsNoFrameFlag)
{
    // A style sheet alone brings the frame: Frame is never set here, and the charset that is set
    // doesn't appear. The title is used twice, in the head and as the first table row.
    TextToHtmlOptions o = bare();
    o.set(TextToHtmlOptions::Formatted, QStringLiteral(" "));
    o.set(TextToHtmlOptions::Charset, QStringLiteral("utf-8"));
    o.set(TextToHtmlOptions::Title, QStringLiteral("T"));
    o.set(TextToHtmlOptions::StyleSheet, QStringLiteral("p{}"));
    EXPECT_EQ(toHtml(QStringLiteral("x"), o),
              QStringLiteral("<html><head><title>T</title><style type=\"text/css\">p{}</style></head><body><table width=100%>"
                             "<tr><td class=t1>T<br><hr></td></tr><tr><td>x<br></td></tr></table></body></html>\r\n"));
}

TEST(text2html, EveryResultEndsWithALineBreak)
{
    TextToHtmlOptions o = bare();
    o.set(TextToHtmlOptions::Formatted, QStringLiteral(" "));
    o.set(TextToHtmlOptions::Frame, QStringLiteral("1"));
    // The three texts end without a break, with a single LF after a lone CR inside, and with an
    // empty line; none of this may change how the page ends.
    for (const QString& text : {QStringLiteral("a"), QStringLiteral("a\rb\n"), QStringLiteral("ő\r\n\r\n")})
        EXPECT_TRUE(toHtml(text, o).endsWith(QStringLiteral("</html>\r\n"))) << text.toStdString();
}
