/*
 * Runs formattedCode on HTML, style sheet, script and PHP text and checks the result in two ways:
 * against exact output for small inputs, and against general properties for a shared table of
 * samples and for random input. The properties are that no visible character is lost or invented
 * apart from added semicolons, that a second pass changes no line, and that xmllint judges a page
 * the same before and after. The helpers at the top unify line breaks and compare texts without
 * white space, because the formatter ends its lines with "\r\n" while the expectations are written
 * with "\n".
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "LangTestSupport.h"
#include "editor/format/CodeFormatter.h"

namespace {
// Takes its argument by value because QString::replace works in place, so the caller's text keeps
// its "\r\n". Expected strings with plain "\n" match only after this step.
QString lf(QString s)
{
    return s.replace("\r\n", "\n");
}

// Drops exactly space, tab, carriage return and line feed. Other space characters, such as a
// no-break space, stay and count as content that must not get lost.
QString nonBlank(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            out += c;
    return out;
}

// Same characters apart from white space; with sorted bodies only their order may differ and
// only ";" may be added.
::testing::AssertionResult keepsContent(const QString& in, const QString& out, bool sorts)
{
    // Layout is out of the comparison from here on: "a{b:1}" and its formatted form become
    // "a{b:1}" and "a{b:1;}", which differ only in the added semicolon.
    const QString a = nonBlank(in), b = nonBlank(out);
    if (out.contains(CodeFormatter::sentinel()))
        return ::testing::AssertionFailure() << "the blank-line marker leaked";
    // Without a style block no semicolon may be added, so the visible characters must match one by
    // one and in the same order.
    if (!sorts)
        return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << qPrintable(a) << "\n  !=\n" << qPrintable(b);
    // Sorting turns each text into a bag of characters, so a moved declaration passes but a lost
    // or doubled letter does not. The semicolons go first because their number may rightly grow.
    QString sa = a, sb = b;
    sa.remove(';');
    sb.remove(';');
    std::sort(sa.begin(), sa.end());
    std::sort(sb.begin(), sb.end());
    if (sa != sb)
        return ::testing::AssertionFailure() << "characters differ:\n" << qPrintable(a) << "\n" << qPrintable(b);
    // The comparison above ignored semicolons, so they are counted here: going from one to two is
    // fine, going from two to one is a loss.
    if (b.count(';') < a.count(';'))
        return ::testing::AssertionFailure() << "a \";\" was lost";
    return ::testing::AssertionSuccess();
}

// One sample for the property tests. A new row is picked up by each loop over kFixtures, so it
// must hold for all of their checks, not just for the one it was written for.
struct Fixture
{
    // Decoded with QString::fromUtf8, so accented letters have to be UTF-8 in the literal.
    const char* text;
    // Passed to formattedCode as its language argument; "html" also selects the row for the
    // xmllint comparison.
    const char* language;
};

// Pages, style sheets and scripts as people write them: minified, indented, broken.
const Fixture kFixtures[] = {
    {"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>T</title><link rel=\"stylesheet\" href=\"a.css\"></head><body><div class=\"x\"><p>Hello <b>world</b></p><ul><li>a</li><li>b</li></ul></div></body></html>",
     "html"},
    {"<html>\n  <head>\n    <title>Old   page</title>\n  </head>\n\n\n  <body>\n\t<p>one</p>\n  </body>\n</html>\n", "html"},
    {"<table border=1><tr><td>1</td><td>2</td></tr><tr><td colspan=\"2\">3</td></tr></table>", "html"},
    {"<form action=\"/go\" method=\"post\"><input type=\"text\" name=\"q\"><select><option>a</option></select><br><input type=submit></form>",
     "html"},
    {"<pre>\n  keep   this\n\n    layout\n</pre><p>after</p>", "html"},
    {"<p>text with 'apostrophe' and  double  blanks</p>", "html"},
    {"<style>body{margin:0;padding:0}h1{color:red;font-size:2em}</style><h1>x</h1>", "html"},
    {"<style type=\"text/css\">\n/* comment; with { braces } */\na { color : blue ; }\n</style>", "html"},
    {"<script>function f(a,b){if(a>b){return a;}else{return b;}}var s='x;y';</script>", "html"},
    {"<script type=\"text/javascript\">\n// a comment; here\nvar x = 1; /* block; comment */ x++;\n</script><p>p</p>", "html"},
    {"<?php echo 'a'; ?><p>mixed</p><?php if ($x) { echo \"b;c\"; } ?>", "html"},
    {"<!-- a comment <div> inside --><div>real</div>", "html"},
    {"<s>strike</s><script>var a=1;</script><strike>x</strike>", "html"},
    {"<DIV><P>Upper</P><STYLE>A{B:C}</STYLE></DIV>", "html"},
    {"</div></div></body></html><p>unbalanced</p>", "html"},
    {"<h1>T</h1><h2>S</h2><hr><a href=\"#\">link</a><img src=\"a.png\" alt=\"a > b\">", "html"},
    {"<noscript><p>no js</p></noscript><tbody><tr><td>x</td></tr></tbody>", "html"},
    {"<style>a{b:c}", "html"},
    {"<p>\u00e1rv\u00edzt\u0171r\u0151 t\u00fck\u00f6rf\u00far\u00f3g\u00e9p</p><div>\u00e9kezet</div>", "html"},
    {"body{margin:0;padding:0}h1{color:red;font-size:2em}", "style"},
    {"a { color: blue; }\n\n\nb{z:1;a:2}\n", "style"},
    {"@media screen{a{b:c}}p{x:y}", "style"},
    {"/* head */ a{b:c} /* tail; */", "style"},
    {"a::before{content:\"x;y\"}", "style"},
    {"function f(a){if(a){x();}return 1;}", "script"},
    {"var o={a:1,b:2};for(var i=0;i<3;i++){o.a+=i;}", "script"},
    {"// line comment; with semicolon\nvar s=\"a;b\";", "script"},
    {"echo 1; if ($a) { $b = 'x;y'; } // c;d\n$c=2;", "php"},
    {"function g($a){foreach($a as $k=>$v){echo \"$k=$v\";}}", "php"},
    {"/* multi; line\n comment { */ $x = 1;", "php"},
    {"class A { public function b() { return 1; } }", "php"},
    {"<!DOCTYPE html><html><head><title>T</title><style>body{margin:0}h1{color:red}@media screen and (max-width:600px){body{margin:4px}"
     "h1{font-size:1em}}p{x:y}</style></head><body><div><h1>C\u00edm</h1></div></body></html>",
     "html"},
    {"<div>\n  <style>\n    a { b: c; }\n    @media print {\n      a { b: d; }\n    }\n  </style>\n</div>\n", "html"},
    {"@media screen{a{b:c;d:e}b{x:y}}@media print{p{x:y}}", "style"},
};
} // namespace

// The order of declarations is their meaning (a later one overrides an earlier one): bodies keep
// it and only get the ";" their last line lacks.
TEST(CodeFormatter, DeclarationsKeepTheirOrderAndGetTheirSemicolon)
{
    FreshLangDefinitions fresh;
    // This body is in alphabetical order and already ends in a semicolon, so the output must not
    // gain a second one.
    EXPECT_EQ(lf(formattedCode(fresh.defs, "a{b:1;c:2;}", "style")), QStringLiteral("a {\n  b: 1;\n  c: 2;\n}"));
    // Here c stands before b, so any sorting would show. The last declaration, "b:1", has no
    // semicolon and must come out as "b: 1;".
    EXPECT_EQ(lf(formattedCode(fresh.defs, "a{c:2;b:1}", "style")), QStringLiteral("a {\n  c: 2;\n  b: 1;\n}"));
    // A body holding another block is left as it is.
    EXPECT_TRUE(keepsContent("@media x{b{z:1}}", formattedCode(fresh.defs, "@media x{b{z:1}}", "style"), true));
}

// What a user met: the formatter changed what the page shows or how it reads. Each line is one
// fault: a page as written, and what must (not) come out.
TEST(CodeFormatter, FaultsUsersMet)
{
    FreshLangDefinitions fresh;
    struct Case
    {
        // Printed when the row fails, to tell which of the cases broke.
        const char* what;
        const char* text;
        const char* language;
        // The whole output with "\n" line breaks, including the end: a row whose text ends without
        // a line break expects none.
        const char* expected;
    };
    const Case cases[] = {
        {"declarations were sorted, so the top margin was lost", "<style>p { margin: 0; margin-top: 20px; }</style>", "html",
         "<style>\n  p {\n    margin: 0;\n    margin-top: 20px;\n  }\n\n</style>"},
        {"two blanks after a colon", "p { color: red; }", "style", "p {\n  color: red;\n}"},
        {"the doctype joined the html tag", "<!DOCTYPE html>\n<html lang=\"hu\">\n<body>\n<p>x</p>\n</body>\n</html>\n", "html",
         "<!DOCTYPE html>\n<html lang=\"hu\">\n<body>\n  <p>x</p>\n</body>\n</html>\n"},
        {"a heading joined the next paragraph", "<div>\n<h1>C\u00edm</h1>\n<p>Sz\u00f6veg</p>\n</div>", "html",
         "<div>\n  <h1>C\u00edm</h1>\n  <p>Sz\u00f6veg</p>\n</div>"},
        {"indents of the source mixed with the formatter's", "<ul>\n      <li>a</li>\n <li>b</li>\n</ul>", "html",
         "<ul>\n  <li>a</li>\n  <li>b</li>\n</ul>"},
        {"plain words", "\u00c1rv\u00edzt\u0171r\u0151 t\u00fck\u00f6rf\u00far\u00f3g\u00e9p", "html",
         "\u00c1rv\u00edzt\u0171r\u0151 t\u00fck\u00f6rf\u00far\u00f3g\u00e9p"},
        {"the rules after the first one in a page's style element took a second indent", "<div><style>p{margin:0}a{b:c}</style></div>",
         "html", "<div>\n  <style>\n    p {\n      margin: 0;\n    }\n\n    a {\n      b: c;\n    }\n\n  </style>\n</div>"},
        {"in a block holding rules (@media) only the first rule was ordered, the rest moved on a second run",
         "@media screen{a{b:c;d:e}b{x:y}}p{x:y}", "style",
         "@media screen {\n  a {\n    b: c;\n    d: e;\n  }\n\n  b {\n    x: y;\n  }\n}\n\np {\n  x: y;\n}"},
        {"preformatted text", "<div>\n<pre>\n  a  \n b\n</pre>\n</div>", "html", "<div>\n  <pre>\n  a  \n b\n</pre>\n</div>"},
        {"the children of HTML5 block elements were flattened while a div's kept their indent",
         "<header><nav><ul><li>a</li></ul></nav></header><main><section><h1>T</h1><p>x</p></section></main><footer><ol><li>f</li></ol></footer>",
         "html",
         "<header>\n  <nav>\n    <ul>\n      <li>a</li>\n    </ul>\n  </nav>\n</header>\n<main>\n  <section>\n    <h1>T</h1>\n    <p>x</p>\n"
         "  </section>\n"
         "</main>\n<footer>\n  <ol>\n    <li>f</li>\n  </ol>\n</footer>"},
        {"a paragraph was broken before its link, which put a blank into the sentence",
         "<div><p>L\u00e1sd <a href=\"x\">ezt</a>, <b>itt</b><a href=\"y\">azt</a>.</p></div>", "html",
         "<div>\n  <p>L\u00e1sd <a href=\"x\">ezt</a>, <b>itt</b><a href=\"y\">azt</a>.</p>\n</div>"},
        {"a form's fields were broken apart", "<form><label>N\u00e9v:<input name=\"n\"></label><select><option>a</option></select></form>",
         "html", "<form><label>N\u00e9v:<input name=\"n\"></label><select><option>a</option></select>\n</form>"},
        {"a script's statements stood at its tags' level", "<div><script>var a=1;f(a);</script></div>", "html",
         "<div>\n  <script>\n    var a=1;\n    f(a);\n  </script>\n</div>"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, so one run reports
    // all broken cases.
    for (const Case& c : cases) {
        const QString out = lf(formattedCode(fresh.defs, QString::fromUtf8(c.text), QString::fromLatin1(c.language)));
        EXPECT_EQ(out, QString::fromUtf8(c.expected)) << c.what << "\n" << qPrintable(out);
    }
    // No line of any fixture ends in a blank, none is indented by anything but whole units, and
    // formatting the result again changes nothing.
    const QRegularExpression crooked(QStringLiteral("(^|\n)(  )* [^ ]"));
    for (const Fixture& f : kFixtures) {
        const QString in = QString::fromUtf8(f.text);
        // Preformatted text keeps its own trailing blanks and odd indents, so the layout checks
        // below would fail on it.
        if (in.contains(QLatin1String("<pre>")))
            continue;
        // Kept with its original line breaks, because the last check of the loop feeds this very
        // text to the formatter again.
        const QString out = formattedCode(fresh.defs, in, QString::fromLatin1(f.language));
        // Needs the unified line breaks: in "x \r\n" the "\r" would stand between the blank and
        // the "\n" and hide the fault.
        EXPECT_FALSE(lf(out).contains(QRegularExpression(QStringLiteral("[ \t]\n")))) << f.text << "\n" << qPrintable(lf(out));
        // Comments are kept as written.
        const QString code = lf(out).replace(
            QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption), QStringLiteral("C"));
        EXPECT_FALSE(code.contains(crooked)) << f.text << "\n" << qPrintable(lf(out));
        EXPECT_FALSE(out.contains(QLatin1String(":  "))) << f.text << "\n" << qPrintable(lf(out));
        // A second run over finished output must be a fixed point; otherwise a page would drift a
        // little further with each formatting.
        EXPECT_EQ(lf(formattedCode(fresh.defs, out, QString::fromLatin1(f.language))), lf(out)) << f.text;
    }
}

TEST(CodeFormatter, CodeRulesIndentAndSkipStringsCommentsAndWords)
{
    FreshLangDefinitions fresh;
    // "{" matches two rules: it gets a line of its own and the indentation grows by two units.
    EXPECT_EQ(lf(formattedCode(fresh.defs, "if ($a) { $b = 1; }", "php")), QStringLiteral("if ($a)\n  {\n    $b = 1;\n  }"));
    // Puts a semicolon in a string, one in a line comment and the word "function" inside a longer
    // name, next to places where the same characters do break the line.
    const QString out = lf(formattedCode(fresh.defs, "$s = 'a;b'; // x;y\nfoo(); xfunction(); function g(){}", "php"));
    // The line ends after the statement's semicolon, not after the one between the quotes.
    EXPECT_TRUE(out.contains("$s = 'a;b';\n")) << qPrintable(out);
    EXPECT_TRUE(out.contains("// x;y\n")) << qPrintable(out);
    // If the word rule matched inside names, a break would fall between "x" and "function" here.
    EXPECT_TRUE(out.contains("\nxfunction();\nfunction g()")) << qPrintable(out);
}

TEST(CodeFormatter, HtmlWordListsAndBlocks)
{
    FreshLangDefinitions fresh;
    // "ahtml", "ascript", "atable", "atr" of the defaults never match a tag.
    EXPECT_EQ(lf(formattedCode(fresh.defs, "<html><body><p>x</p></body></html>", "html")),
              QStringLiteral("<html>\n<body>\n  <p>x</p>\n</body>\n</html>"));
    // Upper-case STYLE starts no block but is broken by the word lists.
    EXPECT_EQ(lf(formattedCode(fresh.defs, "<STYLE>a{b:c}</STYLE><DIV>x</DIV>", "html")),
              QStringLiteral("<STYLE>a{b:c}</STYLE>\n<DIV>x\n</DIV>"));
    // Indentation never goes below level 0.
    EXPECT_EQ(lf(formattedCode(fresh.defs, "</div></div></div><div>x</div>", "html")),
              QStringLiteral("</div>\n</div>\n</div>\n<div>x\n</div>"));
    // A strike-through tag "<s>" is no "<style" block.
    EXPECT_EQ(lf(formattedCode(fresh.defs, "<s>x</s><style>a{b:c}</style>", "html")),
              QStringLiteral("<s>x</s>\n<style>\n  a {\n    b: c;\n  }\n\n</style>"));
}

// The first version split "for (;;)" into three lines, left a rule's closing brace on the last
// property's line, put <li> level with its <ul>, left "</ul><p>" on one line and doubled blank
// lines.
TEST(CodeFormatter, HtmlOutputFaultsOfTheFirstVersion)
{
    FreshLangDefinitions fresh;
    const QString script = lf(formattedCode(fresh.defs, "<script>for(var i=0;i<3;i++){x(i);}</script>", "html"));
    // The semicolons in the loop head separate its parts and end no statement, so the head has to
    // stay in one piece.
    EXPECT_TRUE(script.contains("for(var i=0;i<3;i++)")) << qPrintable(script);
    const QString style = lf(formattedCode(fresh.defs, "<style>p{margin:0;}h1{color:red}</style>", "html"));
    // Only the rule itself is looked for, two blanks deeper than its style element; the closing
    // brace must stand on its own line.
    EXPECT_TRUE(style.contains("  p {\n    margin: 0;\n  }")) << qPrintable(style);
    EXPECT_TRUE(style.contains("  h1 {\n    color: red;\n  }")) << qPrintable(style);
    EXPECT_EQ(lf(formattedCode(fresh.defs, "<ul><li>a</li><li>b</li></ul><p>c</p>", "html")),
              QStringLiteral("<ul>\n  <li>a</li>\n  <li>b</li>\n</ul>\n<p>c</p>"));
    // Three line breaks with nothing but blanks between them are two blank lines in a row.
    // "a\n\nb" has one blank line and passes, "a\n\n\nb" fails.
    const QRegularExpression twoBlankLines(QStringLiteral("\n[ ]*\n[ ]*\n"));
    for (const Fixture& f : kFixtures) {
        const QString out = lf(formattedCode(fresh.defs, QString::fromUtf8(f.text), QString::fromLatin1(f.language)));
        // A pre element may hold several blank lines of its own, so such samples are exempt here,
        // though not from the check for a leading line break.
        if (!QString::fromUtf8(f.text).contains(QLatin1String("<pre>"))) {
            EXPECT_FALSE(out.contains(twoBlankLines)) << f.text << "\n" << qPrintable(out);
        }
        // The square brackets in the message make a line break at the start of the output visible.
        EXPECT_FALSE(out.startsWith(QLatin1Char('\n'))) << f.text << "\n[" << qPrintable(out) << "]";
    }
}

TEST(CodeFormatter, NeverLosesContent)
{
    FreshLangDefinitions fresh;
    for (const Fixture& f : kFixtures) {
        const QString in = QString::fromUtf8(f.text);
        const QString language = QString::fromLatin1(f.language);
        const QString out = formattedCode(fresh.defs, in, language);
        // ASSERT ends the test at once, since comparing the content of an empty result would tell
        // nothing more.
        ASSERT_FALSE(out.isEmpty()) << f.text;
        // Style rules may gain a semicolon, so they need the tolerant comparison. The search is
        // case-sensitive on purpose: an upper-case STYLE element starts no style block, so that
        // sample must keep its characters exactly.
        const bool sorts = language == "style" || in.contains("<style");
        EXPECT_TRUE(keepsContent(in, out, sorts)) << f.text;
        // Formatting formatted code changes no content either.
        EXPECT_TRUE(keepsContent(out, formattedCode(fresh.defs, out, language), sorts)) << f.text;
    }
    // Empty input must give empty output, without a stray line break.
    EXPECT_EQ(formattedCode(fresh.defs, QString(), "html"), QString());
    // A text that ended with a line break still does.
    EXPECT_TRUE(formattedCode(fresh.defs, "<p>x</p>\n", "html").endsWith("</p>\r\n"));
    // Compared without lf, because the "\r\n" at the end is itself part of what is tested.
    EXPECT_TRUE(formattedCode(fresh.defs, "a{b:c}\n", "style").endsWith("}\r\n"));
}

TEST(CodeFormatter, RandomTagSoupKeepsItsContent)
{
    FreshLangDefinitions fresh;
    // Openers, closers, quotes and comment marks are drawn independently, so most inputs hold
    // unclosed or wrongly nested constructs. The blanks and both kinds of line break vary where a
    // line begins.
    const QStringList pieces = {"<div>", "</div>", "<style>", "</style>", "<script>", "</script>", "<?php", "?>",       "{",
                                "}",     ";",      ":",       "'",        "\"",       "//",        "/*",    "*/",       "\n",
                                " ",     "  ",     "<pre>",   "</pre>",   "function", "x",         "<br>",  "</table>", "<li>",
                                "<!--",  "-->",    "a=b",     "\r\n",     "<",        ">"};
    // A fixed seed with its own generator gives the same inputs on each run and platform, so a
    // failure can be repeated.
    quint32 seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps at 32 bits, which is well defined and part of the sequence.
        seed = seed * 1103515245u + 12345u;
        // Returns 0 to 32767 from the upper bits, as the low bits of such a generator repeat after
        // short periods. The first call gives 21468.
        return (seed >> 16) & 0x7fff;
    };
    for (int round = 0; round < 300; ++round) {
        QString in;
        // Between 1 and 40 pieces, so the input is never empty. The first draw, 21468, leaves 28
        // after division by 40 and makes a text of 29 pieces.
        const int n = 1 + int(next() % 40);
        for (int i = 0; i < n; ++i)
            in += pieces.at(int(next() % pieces.size()));
        // The same text goes through each language, fitting or not, which makes 1800 inputs in
        // total.
        for (const char* lang : {"html", "style", "script", "php", "xml", "jsp"}) {
            const QString out = formattedCode(fresh.defs, in, QString::fromLatin1(lang));
            const bool sorts = QString::fromLatin1(lang) == "style" || in.contains("<style");
            EXPECT_TRUE(keepsContent(in, out, sorts)) << lang << ": " << qPrintable(in);
        }
    }
}

TEST(CodeFormatter, HtmlParserAcceptsTheOutputExactlyWhenItAcceptsTheInput)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    // The parser is an outside program, so a machine without it skips the test instead of failing
    // it.
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    FreshLangDefinitions fresh;
    // Removes the folder and the page in it when the test ends.
    QTemporaryDir dir;
    // Each call overwrites the same file, so calls must run one after the other. Truncating keeps
    // the tail of a longer earlier page from staying behind a shorter one.
    auto accepted = [&](const QString& text) {
        const QString path = dir.filePath("page.html");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
        // Closing writes out the buffered text before the other process opens the file.
        f.close();
        QProcess p;
        p.start(xmllint, {"--html", "--noout", path});
        p.waitForFinished(30000);
        // Any message on standard error counts as a rejection, even with exit code 0.
        return p.exitCode() == 0 && p.readAllStandardError().trimmed().isEmpty();
    };
    for (const Fixture& f : kFixtures) {
        if (QString::fromLatin1(f.language) != "html")
            continue;
        const QString in = QString::fromUtf8(f.text);
        // Compares the two verdicts instead of demanding acceptance, because some samples are
        // unbalanced on purpose. A page may be rejected, as long as formatting does not change
        // that.
        EXPECT_EQ(accepted(in), accepted(formattedCode(fresh.defs, in, "html"))) << f.text;
    }
}
