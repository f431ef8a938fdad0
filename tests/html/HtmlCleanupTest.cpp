/*
 * Checks the HTML cleanup on small pages whose exact result is known, then on generated pages and
 * real files. Most tests build an engine from LangDefinitions and pass it a QString, which clean()
 * changes in place while its return value tells how the run ended. The rules rely on the
 * classifier, tested first, to tell markup from comments and protected text. The script encoder is
 * tested by decoding its output, once with a helper and once in node. The file tests go through
 * cleanFile() and writeCleaned(), with a CleanupRow carrying text, encoding and sizes from one to
 * the other.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "../editor/LangTestSupport.h"
#include "editor/lang/LangDefinitions.h"
#include "html/cleanup/CleanupFiles.h"
#include "html/cleanup/HtmlCleanupEngine.h"
#include "html/cleanup/MarkupClassifier.h"
#include "html/cleanup/SourceObfuscator.h"

namespace {
// Only the rule under test runs.
CleanupOptions none()
{
    // Sub-options such as markupComments or cutAfterHtml are not touched here, so they keep their
    // defaults. A case that sets a main switch must therefore turn off the sub-options it does not
    // want.
    CleanupOptions o;
    o.removeEmptyLines = o.removeDoubleFormatting = o.removeLineBreaks = o.trimLineEnds = false;
    o.collapseDoubleSpaces = o.strikeToS = o.removeComments = o.cut = o.obfuscate = false;
    return o;
}

// Every letter and digit of `before`, in order: what no rule may lose.
QString words(const QString& text)
{
    // Letters of tag names count too: "<b>a1</b>" gives "ba1b". A lost tag shows up just as lost
    // text does, while changed blanks, line breaks and punctuation do not.
    QString out;
    for (QChar c : text)
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // ASSERT_TRUE leaves only this helper when the file cannot be opened, and the calling test
    // goes on. The QFile destructor closes the file, so the bytes are on disk when the caller
    // reads them.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(MarkupClassifier, TellsCommentsProtectedTextAndTagNames)
{
    // The classifier is asked by character position, so indexOf picks one character of each
    // region. The quoted "<!--" in the script is the trap: a string must win over a comment
    // opener, or the rest of the script would count as a comment.
    const QString page = "<a href=\"x  y\">t</a><!-- c --><script>var s='<!--'; // n\n</script><pre>p</pre>";
    const MarkupClassifier k(page);
    EXPECT_EQ(k.kind(page.indexOf("a href")), MarkupClassifier::TagName);
    EXPECT_EQ(k.kind(page.indexOf("x  y")), MarkupClassifier::Protected);
    EXPECT_EQ(k.kind(page.indexOf(" c ")), MarkupClassifier::Comment);
    EXPECT_EQ(k.kind(page.indexOf("'<!--'") + 1), MarkupClassifier::Protected);
    EXPECT_EQ(k.kind(page.indexOf("// n")), MarkupClassifier::Comment);
    // context() answers a different question from kind(): which element the position lies in,
    // whatever the character itself is.
    EXPECT_EQ(k.context(page.indexOf("var")), MarkupClassifier::Script);
    EXPECT_EQ(k.kind(page.indexOf("p</pre>")), MarkupClassifier::Protected);
    // Unclosed comments and tags are text.
    const QString broken = "<p>a <!-- b <div c";
    // The open comment must not swallow what follows it. "div" comes after it and is still judged
    // by itself, and is no TagName because its tag has no ">".
    const MarkupClassifier b(broken);
    EXPECT_EQ(b.kind(broken.indexOf(" b ")), MarkupClassifier::Text);
    EXPECT_EQ(b.kind(broken.indexOf("div")), MarkupClassifier::Text);
}

TEST(HtmlCleanup, EachRuleOnItsFixture)
{
    TempProgramFolder dir;
    FakeMessages messages;
    LangDefinitions defs;
    const HtmlCleanupEngine engine(defs);
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything. They
        // change only the options passed to them.
        void (*enable)(CleanupOptions&);
        QString before;
        QString after;
    };
    // In the first case "<I><i><i>" becomes "<i><i>": the first two tags merge, whatever their
    // letter case, and the scan goes on behind them, so the third stays. Of the end tags
    // "</i></i></I>" the first two merge in the same way.
    const Case cases[] = {
        {"double formatting, one pass", [](CleanupOptions& o) { o.removeDoubleFormatting = true; },
         "<b><b>Félkövér</b></b> <I><i><i>x</i></i></I>", "<b>Félkövér</b> <i><i>x</i></I>"},
        {"empty lines go, a line of one blank stays", [](CleanupOptions& o) { o.removeEmptyLines = true; }, "a\r\n\r\n \r\nb",
         "a\r\n \r\nb"},
        {"empty lines of a pre block stay", [](CleanupOptions& o) { o.removeEmptyLines = true; }, "<pre>\n\n  x\n</pre>\n\ny",
         "<pre>\r\n\r\n  x\r\n</pre>\r\ny"},
        {"line ends trimmed, a one-blank line kept", [](CleanupOptions& o) { o.trimLineEnds = true; }, "  a  \n \n\tb", "a\r\n \r\nb\r\n"},
        {"double spaces, quoted text protected", [](CleanupOptions& o) { o.collapseDoubleSpaces = true; }, "<p title=\"a  b\">c   d</p>",
         "<p title=\"a  b\">c d</p>"},
        {"markup comments go, script text stays",
         [](CleanupOptions& o) {
             // removeComments is the main switch and the three sub-options choose the kinds. The
             // line break inside the comment survives, so "a" and "b" stay on separate lines.
             o.removeComments = true;
             o.blockComments = o.parenComments = false;
         },
         "a<!-- x\ny -->b<script>s='<!-- k -->';</script>", "a\nb<script>s='<!-- k -->';</script>"},
        {"script comments go, strings stay",
         [](CleanupOptions& o) {
             // A "//" comment goes up to its line break but not with it, otherwise "b=" would move
             // up to the line of "a=1;". The "//" of a quoted address and of text outside the
             // script is no comment.
             o.removeComments = true;
             o.markupComments = o.parenComments = false;
         },
         "<script>a=1; // c\nb='http://x'; /* d */</script><p>http://y</p>", "<script>a=1; \nb='http://x'; </script><p>http://y</p>"},
        {"(* *) comments go",
         [](CleanupOptions& o) {
             // Only the "(* x *)" form goes, and nothing takes its place, so "a" and "b" join. The
             // block comment shows that the kinds are switched separately.
             o.removeComments = true;
             o.markupComments = o.blockComments = false;
         },
         "<script>a(* x *)b /* k */</script>", "<script>ab /* k */</script>"},
        {"cut before <html>, not at one in a comment; doctype kept",
         [](CleanupOptions& o) {
             // The "<html>" inside the comment must be passed over. Cutting there would leave "
             // -->" in front of the real start tag.
             o.cut = true;
             o.cutAfterHtml = o.cutBetweenBodyAndHtml = false;
         },
         "<!DOCTYPE html>x<!-- <html> --><html>y</html>", "<!DOCTYPE html>\r\n<html>y</html>"},
        {"cut after </html>",
         [](CleanupOptions& o) {
             o.cut = true;
             o.cutBeforeHtml = o.cutBetweenBodyAndHtml = false;
         },
         "<html>y</html>\r\ntail", "<html>y</html>"},
        {"cut between </body> and </html>",
         [](CleanupOptions& o) {
             o.cut = true;
             o.cutBeforeHtml = o.cutAfterHtml = false;
         },
         "<html><body>a</body>junk</html>", "<html><body>a</body></html>"},
        {"</html> before </body>: nothing cut",
         [](CleanupOptions& o) {
             // With the end tags in reverse order there is no range between them, so the text
             // comes back unchanged and the outcome is still Done.
             o.cut = true;
             o.cutBeforeHtml = o.cutAfterHtml = false;
         },
         "<html></html>x</body>", "<html></html>x</body>"},
        {"comment markers in scripts neutralised",
         [](CleanupOptions& o) {
             // Markers in a script are wrapped in a block comment instead of being removed. The
             // "-->" in "x-->0" is a decrement and a comparison, so it must stay as it is; only
             // the one that starts a line is wrapped.
             o.removeComments = true;
             o.blockComments = o.parenComments = false;
         },
         "<script><!--\nx-->0;\n-->\n</script>", "<script>/*<!--*/\nx-->0;\n/*-->*/\n</script>"},
        {"strike", [](CleanupOptions& o) { o.strikeToS = true; }, "<STRIKE>x</Strike>", "<s>x</s>"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so that no switch carries over from the one before.
        CleanupOptions o = none();
        c.enable(o);
        QString text = c.before;
        EXPECT_EQ(engine.clean(text, o), HtmlCleanupEngine::Outcome::Done) << c.what;
        EXPECT_EQ(text, c.after) << c.what;
    }
}

TEST(HtmlCleanup, LineBreaksJoinOutsideCommentsWhateverTheLineEnds)
{
    TempProgramFolder dir;
    FakeMessages messages;
    LangDefinitions defs;
    const HtmlCleanupEngine engine(defs);
    CleanupOptions o = none();
    o.removeLineBreaks = true;
    // The page holds LF, CR and CR LF. Each becomes one blank, so CR LF must count as a single
    // break and not leave two.
    for (const QString& page : {QStringLiteral("<p>a\nb\rc\r\nd</p>")}) {
        QString text = page;
        engine.clean(text, o);
        EXPECT_EQ(text, "<p>a b c d</p>");
    }
    // A "//" comment of a script keeps the break that ends it; the end tag gets a line.
    QString script = "<script>\nvar a; // n\nvar b;\n</script>";
    engine.clean(script, o);
    // Without this break "var b;" would become part of the comment and the script would change its
    // meaning. Either line end will do.
    EXPECT_TRUE(script.contains("// n\r\n") || script.contains("// n\n")) << qPrintable(script);
    EXPECT_TRUE(script.contains("\r\n</script>")) << qPrintable(script);
}

TEST(HtmlCleanup, BrokenPagesLoseNoText)
{
    TempProgramFolder dir;
    FakeMessages messages;
    LangDefinitions defs;
    const HtmlCleanupEngine engine(defs);
    // Each page is broken in its own way: a comment without an end, a quote that is never closed,
    // an open block comment, text outside the html element, an open pre block, and PHP code
    // without its closing mark.
    const QString pages[] = {
        "<html><body><p>alpha <!-- beta <b>gamma</body></html>",
        "<p title=\"open>delta</p><script>/* eps\nzeta</script>",
        "</html>eta<html><i>theta",
        "<pre>iota\n\n kappa<p>lambda",
        "<?php echo 'mu'; # nu\n",
    };
    CleanupOptions o; // everything the wizard does by default
    o.cut = false;    // cutting outside the page drops text by design
    for (const QString& page : pages) {
        QString text = page;
        engine.clean(text, o);
        // "nu" is the text of the "#" comment in the PHP page, which may go or stay. It is taken
        // out of both sides so that the comparison does not depend on it.
        EXPECT_EQ(words(text).remove("nu"), words(page).remove("nu")) << qPrintable(page) << " -> " << qPrintable(text);
    }
}

namespace {
// A page made of the blocks the rules act on (comments of every kind, blank runs, empty lines,
// doubled and obsolete tags, preformatted text, scripts and style sheets), mixed by `seed`;
// line ends are CR LF or LF by page.
QString variedPage(quint32 seed)
{
    // A seeded generator gives the same page for the same seed, so a failing page can be made
    // again from its number.
    QRandomGenerator random(seed);
    const char* const blocks[] = {
        "<h2>Cím   %1</h2>",
        "<p>Szöveg  %1   sok  szóközzel, <a href=\"x.html?a=1&amp;b=2\" title=\"a  b\">hivatkozás</a>.</p>",
        "<!-- megjegyzés %1\n  több soron -->",
        "<ul>\n  <li>egy %1</li>\n\n\n  <li>kettő</li>\n</ul>",
        "<table>\n<tr><td>1</td>\n    <td>%1</td></tr>\n</table>",
        "<pre>\n  megtartva   %1\n\n  ahogy írták\n</pre>",
        "<script>\n// sor megjegyzés\nvar s%1 = '<!-- nem megjegyzés -->'; /* blokk */\nvar n = 3; while (n-->0) { s%1 += n; }\n</script>",
        "<p><b><b>Félkövér %1</b></b> és <i>dőlt</i>   </p>",
        "<div class=\"c\">\n\t\tbeágyazott <span>%1</span>\t  \n\n</div>",
        "<p><strike>régi %1</strike></p>",
        "<p>http://example.com/%1 // nem megjegyzés</p>",
        "<textarea rows=\"2\">  kézzel   írt %1</textarea>",
    };
    const qsizetype count = sizeof(blocks) / sizeof(blocks[0]);
    QString body;
    // 3 to 17 blocks. Each one gets its index in place of %1, which also gives repeated scripts
    // different variable names.
    const int n = 3 + int(random.bounded(15));
    for (int i = 0; i < n; ++i)
        body += QString::fromUtf8(blocks[random.bounded(int(count))]).arg(i) + QStringLiteral("\n\n");
    // arg() is applied to the head alone, before the body is joined on, so a percent sign in the
    // body is not taken for a placeholder.
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\">\n<title>Oldal %1</title>\n"
                                  "<style>\n/* stílus */\np  {  color: #333; }\n</style>\n</head>\n<body>\n")
                       .arg(seed)
        + body + QStringLiteral("</body>\n</html>\n");
    // The blocks contain only LF up to here, so the replacement cannot double a CR.
    if (random.bounded(2))
        page.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return page;
}

struct TidyVerdict
{
    int exitCode = -1;
    int errors = 0;
};

TidyVerdict tidyCheck(const QString& tidy, const QString& path)
{
    QProcess process;
    // "-q" drops the chatter and "-e" reports problems without printing the page. The report goes
    // to the error stream, which is why the errors are counted there.
    process.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), path});
    process.waitForFinished(30000);
    TidyVerdict verdict{process.exitCode(), 0};
    for (const QByteArray& line : process.readAllStandardError().split('\n'))
        verdict.errors += line.contains(" - Error: ") ? 1 : 0;
    return verdict;
}
} // namespace

TEST(HtmlCleanup, CleanedPagesStayValidForTidy)
{
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty())
        GTEST_SKIP() << "tidy is not installed";
    TempProgramFolder dir;
    FakeMessages messages;
    LangDefinitions defs;
    const HtmlCleanupEngine engine(defs);
    QTemporaryDir pages;
    ASSERT_TRUE(pages.isValid());
    CleanupOptions o; // what the wizard does by default, and double blanks too
    o.collapseDoubleSpaces = true;
    int validBefore = 0;
    // Fixed seeds, so the same 50 pages are checked on each run.
    for (quint32 seed = 1; seed <= 50; ++seed) {
        const QString before = variedPage(seed);
        QString after = before;
        ASSERT_EQ(engine.clean(after, o), HtmlCleanupEngine::Outcome::Done);
        const QString original = writeFileBytes(pages.filePath(QStringLiteral("%1.html").arg(seed)), before.toUtf8());
        const QString cleaned = writeFileBytes(pages.filePath(QStringLiteral("%1-clean.html").arg(seed)), after.toUtf8());
        const TidyVerdict was = tidyCheck(tidy, original);
        const TidyVerdict is = tidyCheck(tidy, cleaned);
        ASSERT_GE(was.exitCode, 0) << "tidy did not run";
        // tidy exits with 0 for no complaints, 1 for warnings and 2 for errors, so anything below
        // 2 counts as valid.
        validBefore += was.exitCode < 2 ? 1 : 0;
        // Compared with the page before cleaning, not with zero: a page that already had errors
        // may keep them but must not gain more.
        EXPECT_LE(is.errors, was.errors) << qPrintable(after);
        if (was.exitCode < 2) {
            EXPECT_LT(is.exitCode, 2) << qPrintable(after);
        }
        // Each block is followed by an empty line and a page has at least three blocks, so there
        // is something to remove in each page.
        EXPECT_LT(after.size(), before.size()) << seed;
    }
    EXPECT_GT(validBefore, 0); // the check means something only for pages that were valid
}

TEST(HtmlCleanup, CancelStopsBetweenRulesAndEmptyFails)
{
    TempProgramFolder dir;
    FakeMessages messages;
    LangDefinitions defs;
    const HtmlCleanupEngine engine(defs);
    int steps = 0;
    QString text = "<b><b>x</b></b>\n\n";
    // The first hook runs as a rule starts, the second is asked whether to stop. It says yes once
    // one rule has been announced, so a second rule must not be, and steps stays at 1.
    const CleanupHooks hooks{[&](const QString&) { ++steps; }, [&] { return steps >= 1; }};
    EXPECT_EQ(engine.clean(text, CleanupOptions(), hooks), HtmlCleanupEngine::Outcome::Cancelled);
    EXPECT_EQ(steps, 1);
    QString empty;
    EXPECT_EQ(engine.clean(empty, CleanupOptions()), HtmlCleanupEngine::Outcome::Empty);
}

TEST(HtmlCleanup, GaugeFillsWithinEveryRule)
{
    TempProgramFolder dir;
    FakeMessages messages;
    LangDefinitions defs;
    const HtmlCleanupEngine engine(defs);
    QString text;
    // The text is repeated 200 times to make the walks long enough for values between 0 and 100 to
    // be reported.
    for (int i = 0; i < 200; ++i)
        text += "<p>a  <b><b>b</b></b>  <!-- c --></p>\r\n\r\n<strike>d</strike>  \r\n";
    QList<QList<int>> rules; // the gauge values of every rule, in order
    CleanupOptions options;
    options.collapseDoubleSpaces = true;
    // Announcing a rule opens a new list and the gauge adds to the last one. The engine must
    // therefore name a rule before it reports progress, or last() would be called on an empty
    // list.
    const CleanupHooks hooks{[&](const QString&) { rules.append(QList<int>()); }, [] { return false; },
                             [&](int percent) { rules.last().append(percent); }};
    ASSERT_EQ(engine.clean(text, options, hooks), HtmlCleanupEngine::Outcome::Done);
    ASSERT_GE(rules.size(), 6);
    int moving = 0;
    for (const QList<int>& values : std::as_const(rules)) {
        ASSERT_GE(values.size(), 2);
        EXPECT_EQ(values.first(), 0);
        EXPECT_EQ(values.last(), 100);
        // Repeated values are allowed, but the gauge may not run backwards within a rule.
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << values.size();
        moving += std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; });
    }
    // The character and line walks move the gauge while they run.
    EXPECT_GE(moving, 5);
}

TEST(HtmlCleanup, SavingRoundsHalvesToEven)
{
    EXPECT_EQ(cleanupSaving(100, 100), 0);
    // One of 1000 is 0.1 percent. The result is lifted to 1, so that a page that did shrink is not
    // shown as saving nothing.
    EXPECT_EQ(cleanupSaving(1000, 999), 1);  // differs, rounds to 0
    EXPECT_EQ(cleanupSaving(200, 195), 2);   // 2.5 -> 2
    EXPECT_EQ(cleanupSaving(200, 193), 4);   // 3.5 -> 4
    EXPECT_EQ(cleanupSaving(100, 150), -50); // grew
}

TEST(SourceObfuscator, DecodesBackWholeWithTheFrame)
{
    const QString page = QStringLiteral("<p>Árvíztűrő 😀</p><textarea></textarea><script>x</script>");
    const QString encoded = encodeForDecoder(page, 3);
    // The decoder is not told the 3 used for encoding, so the encoded text alone must be enough to
    // get the page back.
    EXPECT_EQ(decodeLikeDecoder(encoded), page);
    EXPECT_FALSE(encoded.contains('<'));
    // The form of JavaScript's escape(): "/" stays, é (U+00E9) takes two hex digits, and ő
    // (U+0151) lies above 255 and takes the "%u" form with four.
    EXPECT_EQ(javaScriptEscape("a b/é\u0151"), "a%20b/%E9%u0151");

    ObfuscationOptions o;
    o.emptyLines = 2;
    o.firstLine = "note";
    o.frame = "<p>$source$</p>";
    o.noScript = "no";
    const QString out = obfuscatePage(page, o);
    // Three line breaks for emptyLines = 2: one ends the note, the other two make the empty lines.
    // The frame then stands around the script, where $source$ was.
    EXPECT_TRUE(out.startsWith("<!--note-->\r\n\r\n\r\n<p><script")) << qPrintable(out);
    EXPECT_TRUE(out.endsWith("</script></p>\r\n<noscript>no</noscript>")) << qPrintable(out);
    EXPECT_FALSE(out.contains("textarea"));
}

// The page's own scripts run in a JavaScript engine (node, when installed) write the original
// text back whole, "</textarea>" and characters beyond the first plane included.
TEST(SourceObfuscator, PageScriptsWriteTheOriginalInAJavaScriptEngine)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed";
    const QString page = QStringLiteral("<body><p>Árvíztűrő 😀 %41 + \\ '\"</p><textarea>a</textarea>\r\n<script>x</script></body>");
    ObfuscationOptions o;
    o.useFrame = o.useNoScript = false;
    const QString out = obfuscatePage(page, o);
    // "." does not match a line break, so a script is found only when its body is on one line. The
    // lazy group stops at the first end tag, which keeps the two scripts apart.
    static const QRegularExpression script(QStringLiteral("<script type=\"text/javascript\">(.*?)</script>"));
    QStringList bodies;
    for (auto it = script.globalMatch(out); it.hasNext();)
        bodies << it.next().captured(1);
    ASSERT_EQ(bodies.size(), 2) << qPrintable(out);
    QTemporaryDir dir;
    // The stub document collects what is written. The first script writes another script, whose
    // body is cut out and run; only then can the second write the page. Emptying out in between
    // leaves just the page for the comparison. The bodies go in as one-element JSON arrays without
    // their brackets, which gives quoted string literals, and a single arg() call fills both
    // places, so a "%1" in a body is not replaced.
    const QString program =
        QStringLiteral("var out = ''; var document = {write: function (s) { out += s; }};\n"
                       "eval(%1);\n"
                       "var m = /<script[^>]*>([\\s\\S]*)<\\/script>/.exec(out); out = ''; eval(m[1]);\n"
                       "eval(%2);\n"
                       "process.stdout.write(Buffer.from(out, 'utf8'));\n")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{bodies.at(0)}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
                 QString::fromUtf8(QJsonDocument(QJsonArray{bodies.at(1)}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    const QString path = writeFileBytes(dir.filePath("run.js"), program.toUtf8());
    QProcess process;
    process.start(node, {path});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), page);
}

TEST(CleanupFiles, KeepsEncodingsBackupsAndComparisonNames)
{
    TempProgramFolder home;
    FakeMessages messages;
    LangDefinitions defs;
    const HtmlCleanupEngine engine(defs);
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    const QString text = QStringLiteral("<p>\n\n  Ő  </p>");
    // Codes by source: 1 for UTF-8 with its mark, 2 for little-endian UTF-16 with its mark, 0 for
    // a file without one.
    const struct
    {
        const char* name;
        QByteArray bytes;
        int code;
    } sources[] = {
        {"u8.html", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), 1},
        {"u16.html", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2), 2},
        {"plain.html", QByteArray("<p>\n\n  a  </p>"), 0},
    };
    QDir().mkpath(base + "out");
    for (const auto& s : sources) {
        writeFile(base + s.name, s.bytes);
        const CleanupRow row = cleanFile(engine, base + s.name, CleanupOptions(), {});
        ASSERT_TRUE(row.succeeded()) << s.name;
        EXPECT_EQ(row.encoding.code, s.code) << s.name;
        EXPECT_EQ(row.sizeBefore, s.bytes.size());
        const WriteOutcome w = writeCleaned(row, base + "out", true);
        EXPECT_TRUE(w.written);
        EXPECT_EQ(readFileBytes(w.backup), s.bytes);
        const QByteArray written = readFileBytes(base + "out/" + s.name);
        // sizeAfter counts the bytes as written, encoding and mark included, not the characters of
        // the text.
        EXPECT_EQ(written.size(), row.sizeAfter);
        EXPECT_EQ(written.left(2), s.bytes.left(2)) << s.name;
    }
    EXPECT_EQ(cleanFile(engine, base + "missing.html", CleanupOptions(), {}).status, "Nem hozzáférhető!");
    writeFile(base + "empty.html", {});
    EXPECT_EQ(cleanFile(engine, base + "empty.html", CleanupOptions(), {}).status, "Üres állomány!");

    // A character the legacy page cannot hold is not written.
    CleanupRow legacy;
    // A row filled in by hand, with its encoding left at the default. The write must fail as a
    // whole rather than put a substitute character into the file.
    legacy.folder = base;
    legacy.name = "legacy.html";
    legacy.cleaned = QStringLiteral("😀");
    EXPECT_FALSE(writeCleaned(legacy, base + "out", false).written);

    // The number goes into each part of the name before the extension. Once the first name is
    // taken, both move on by one, so the two names never meet.
    ComparisonNames n = comparisonNames(base, "a.b.html");
    EXPECT_EQ(n.cleaned, base + "a_1.b_1.html");
    EXPECT_EQ(n.page, base + "a_2.b_2.html");
    writeFile(base + "a_1.b_1.html", "x");
    n = comparisonNames(base, "a.b.html");
    EXPECT_EQ(n.cleaned, base + "a_2.b_2.html");
    EXPECT_EQ(n.page, base + "a_3.b_3.html");
}

TEST(CleanupFiles, FileWithoutMarkTakesTheRecordedEncodingWhenItReadsBackWhole)
{
    TempProgramFolder home;
    FakeMessages messages;
    LangDefinitions defs;
    const HtmlCleanupEngine engine(defs);
    QTemporaryDir dir;
    const QString u16Text = QStringLiteral("<p>é</p>");
    const QByteArray u16(reinterpret_cast<const char*>(u16Text.utf16()), u16Text.size() * 2); // no mark
    const struct
    {
        const char* what;
        QByteArray bytes;
        const char* recorded;
        // The recorded name is only a proposal. In the third case E9 followed by "<" is not valid
        // UTF-8, so the file falls back to code 0, where the byte reads as é.
        int code;
        const char* text;
    } cases[] = {
        {"UTF-16 without mark", u16, "UNICODE", 2, "<p>é</p>"},
        {"plain ASCII", "<p>a</p>", "UTF-8", 1, "<p>a</p>"},
        {"legacy byte is no UTF-8", "<p>\xE9</p>", "UTF-8", 0, "<p>é</p>"},
        {"nothing recorded", "<p>a</p>", "", 0, "<p>a</p>"},
        {"ANSI recorded", "<p>a</p>", "ANSI", 0, "<p>a</p>"},
    };
    const QString path = dir.filePath("page.html");
    for (const auto& c : cases) {
        writeFile(path, c.bytes);
        QStringList asked;
        const CleanupRow row = cleanFile(engine, path, CleanupOptions(), {}, [&](const QString& p) {
            asked << p;
            return QString::fromLatin1(c.recorded);
        });
        // Asked exactly once per file, with the full path, also when the answer turns out to be of
        // no use.
        EXPECT_EQ(asked, QStringList{path}) << c.what;
        EXPECT_EQ(row.encoding.code, c.code) << c.what;
        EXPECT_FALSE(row.encoding.bom) << c.what;
        EXPECT_EQ(row.original, QString::fromUtf8(c.text)) << c.what;
    }
}
