// The formatter checked against outside readers of a page: Python's HTML parser (the text of
// preformatted elements, every attribute value, every comment), acorn's syntax tree of each script,
// tinycss2's tokens of each style sheet, and the text `w3m -dump` makes. A formatted page must
// give each of them what the page gave. Skipped where python3 is missing; a family whose tool is
// missing is named in the output and not checked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "LangTestSupport.h"
#include "SystemPython.h"
#include "TestDataPath.h"
#include "editor/format/CodeFormatter.h"
#include "editor/format/VerbatimParts.h"

namespace {

struct Verdict
{
    std::map<std::string, std::pair<int, int>> families; // equal, all
    QStringList differences;
    QStringList unchecked;
    bool ran = false;
};

// The oracle's verdict on a page and its formatted version.
Verdict compared(const QString& before, const QString& after)
{
    Verdict v;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("before.html")), b = dir.filePath(QStringLiteral("after.html"));
    for (const auto& [path, text] : {std::pair{a, before}, std::pair{b, after}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return v;
        f.write(text.toUtf8());
    }
    QProcess p;
    p.start(systemPython(), {QStringLiteral(NORVANE_TEST_DATA "/formatter-oracle.py"), a, b});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        v.differences << QStringLiteral("the oracle failed: ") + QString::fromUtf8(p.readAllStandardError());
        return v;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QJsonObject families = o.value(QStringLiteral("families")).toObject();
    for (auto it = families.begin(); it != families.end(); ++it)
        v.families[it.key().toStdString()] = {it.value().toArray().at(0).toInt(), it.value().toArray().at(1).toInt()};
    for (const QJsonValue& d : o.value(QStringLiteral("differences")).toArray())
        v.differences << d.toString();
    for (const QJsonValue& u : o.value(QStringLiteral("unchecked")).toArray())
        v.unchecked << u.toString();
    v.ran = true;
    return v;
}

QString page(const QString& body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>T</title>\n</head>\n<body>\n") + body
        + QStringLiteral("\n</body>\n</html>\n");
}

} // namespace

// Each line is a class of fault: a page part whose bytes the formatter must leave as they are.
TEST(CodeFormatterOracle, PreformattedTextAttributesLiteralsAndCommentsKeepTheirBytes)
{
    if (systemPython().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const char* const cases[] = {
        // preformatted elements, however written
        "<div>\n<pre>  PID    CPU\n -9      7600k      3700k</pre>\n</div>",
        "<div><PRE class=\"x\" title='a  b'>a   b\n   c\n    </PRE ><p>after</p></div>",
        "<pre>x  <pre>  y  \n   </pre>  z  \n  </pre>",
        "<table><tr><td><pre> a  b\n  c </pre></td><td><pre>\n\n  d</pre></td></tr></table>",
        "<pre><b>  a  </b> <!-- </pre> -->  b\n  <i>c</i>   \n</pre><ul><li>x</li></ul>",
        "<div><listing>  l  1\n  l 2</listing><xmp>  <div>  x  </div>\n  </xmp></div>",
        "<div><pre>\n\n   starts with two line breaks</pre></div>",
        // textarea: text only, up to its end tag
        "<form><textarea name=\"t\">  line 1\n    line 2  </textarea><textarea><div>  x\n</div> </textarea></form>",
        // attribute values: multi-line, single-quoted, unquoted, holding ">"
        "<form action=\"/go\">\n<input type=\"hidden\" value=\"1. sor\n2. sor\">\n<input value='a  b\n      c'>\n"
        "<input value=plain name=x><a title=\"a > b\n   c\" href=\"x\">y</a>\n</form>",
        "<div class=\"a\n    b\"><ul><li data-x=\"  x;  {y}  \">z</li></ul></div>",
        // scripts: strings with markup and rule characters, escaped quotes, template literals,
        // regular expressions, comments that hold quotes
        "<script>var s = \"</div>;  x\";\nvar t = 'a  b;{c}';\nvar e = \"x\\\";  y\", f = 'it\\'s;  z';\n</script>",
        "<script>\nvar u = `line 1\n   line 2; ${a + \"  b;\"} {x}\n  end`;\nvar r = /;\\s+{/g, q = /[/;]  x/;\n"
        "// it's a comment;  \nvar k = 2 / 3; /* a;  b { */ var m = 1;\n</script>",
        "<div><script type=\"text/template\"><div>\n   <p>  x;  </p>\n</div></script></div>",
        "<SCRIPT>var x = \"a  ;  b\";\nif (a<b) { y = '  }  '; }</SCRIPT>",
        // scripts: a line break the rules put before "{" or "function" after "return" would end the
        // statement there
        "<script>function f(){return function(){return {a:1};};}\nasync function g(){throw {c:2};}</script>",
        // style sheets: strings and comments
        "<style>a::before{content:\"a  ;  b\"}\np:hover{color:red}\n/* keep   this;  { */\nq{quotes:'\\201C  ' \"x\"}</style>",
        // comments, conditional ones among them
        "<!--[if lt IE 9]>\n<script src=\"x.js\"></script>\n  <p>old</p>\n<![endif]-->\n<!-- a  comment\n   <div> -->\n<div>x</div>",
    };
    FreshLangDefinitions fresh;
    for (const char* c : cases) {
        const QString in = page(QString::fromUtf8(c));
        const QString out = formattedCode(fresh.defs, in, QStringLiteral("html"));
        ASSERT_FALSE(out.isEmpty()) << c;
        const Verdict v = compared(in, out);
        ASSERT_TRUE(v.ran) << v.differences.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(v.differences.isEmpty()) << c << "\n"
                                             << v.differences.join(QLatin1Char('\n')).toStdString() << "\n"
                                             << out.toStdString();
    }
}

// Real pages of the system's documentation, read where they are; those missing are passed over.
TEST(CodeFormatterOracle, RealPagesShowAndSubmitWhatTheyDid)
{
    if (systemPython().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const char* const pages[] = {
        "/usr/share/doc/bc/bc.html",
        "/usr/share/doc/bzip2/manual.html",
        "/usr/share/doc/ccache/manual.html",
        "/usr/share/doc/fontconfig/fontconfig-user.html",
        "/usr/share/doc/fp-compiler/3.2.2/faq.html",
        "/usr/share/doc/gcc-12-base/NEWS.html",
        "/usr/share/doc/libexpat1-dev/expat.html/reference.html",
        "/usr/share/doc/libffi8/html/Arrays-Unions-Enums.html",
        "/usr/share/doc/libjs-underscore/index.html",
        "/usr/share/doc/libxslt1-dev/html/html/libxslt-xsltutils.html",
        "/usr/share/doc/libxslt1-dev/html/search.php.html",
        "/usr/share/doc/nettle-dev/nettle.html",
        "/usr/share/doc/ninja-build/manual.html",
        "/usr/share/doc/nodejs/api/process.html",
        "/usr/share/doc/nodejs/api/fs.html",
        "/usr/share/doc/ocl-icd-libopencl1/html/libOpenCL.html",
        "/usr/share/doc/python3/python-policy.html",
        "/usr/share/doc/openbox/config.html",
        "/usr/share/doc/time/time.html",
        "/usr/share/doc/valgrind/html/manual-core.html",
        "/usr/share/doc/w3m/de/MANUAL.html",
        "/usr/share/doc/xtrans-dev/xtrans.html",
        "/usr/share/doc/zlib1g-dev/examples/zlib_how.html",
        "/usr/share/gettext/projects/GNOME/teams.html",
        "/usr/share/gtk-doc/html/libtasn1/libtasn1-libtasn1.html",
        "/usr/share/w3m/w3mhelp.html",
    };
    FreshLangDefinitions fresh;
    std::map<std::string, std::pair<int, int>> totals;
    int read = 0;
    QStringList unchecked;
    for (const char* path : pages) {
        QFile f(QString::fromLatin1(path));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++read;
        const QString in = QString::fromUtf8(f.readAll());
        const QString out = formattedCode(fresh.defs, in, QStringLiteral("html"));
        ASSERT_FALSE(out.isEmpty()) << path;
        const Verdict v = compared(in, out);
        ASSERT_TRUE(v.ran) << path << ": " << v.differences.join(QLatin1Char('\n')).toStdString();
        for (const auto& [family, score] : v.families) {
            totals[family].first += score.first;
            totals[family].second += score.second;
        }
        unchecked = v.unchecked;
        EXPECT_TRUE(v.differences.isEmpty()) << path << "\n" << v.differences.join(QLatin1Char('\n')).toStdString();
    }
    if (read == 0)
        GTEST_SKIP() << "none of the pages is on this system";
    std::string score = std::to_string(read) + " pages:";
    for (const auto& [family, s] : totals)
        score += " " + family + " " + std::to_string(s.first) + "/" + std::to_string(s.second);
    if (!unchecked.isEmpty())
        score += "; not checked: " + unchecked.join(QStringLiteral(", ")).toStdString();
    RecordProperty("score", score);
    std::printf("%s\n", score.c_str());
}

// A stand-in the formatting lost, cut or repeated gives no text at all (the document stays as it
// was); noncharacters the text has of its own come back as they were.
TEST(VerbatimParts, PartsComeBackExactlyOnceOrNotAtAll)
{
    const QString text = QStringLiteral("<p title=\"a  b\">x\uFDD0\uFDE1y</p><pre> 1  2</pre><!-- c -->");
    const VerbatimParts parts(text, VerbatimParts::Kind::Page);
    ASSERT_EQ(parts.count(), 5);
    const QString masked = parts.masked();
    EXPECT_FALSE(masked.contains(QLatin1String("a  b")));
    EXPECT_EQ(parts.restored(masked), text);
    EXPECT_EQ(parts.restored(QStringLiteral("\n") + masked + QStringLiteral("  ")), QStringLiteral("\n") + text + QStringLiteral("  "));
    const qsizetype first = masked.indexOf(QChar(0xFDD0));
    const qsizetype firstEnd = masked.indexOf(QChar(0xFDD1), first) + 1;
    const QString standIn = masked.mid(first, firstEnd - first);
    EXPECT_EQ(parts.restored(QString(masked).remove(first, standIn.size())), std::nullopt);       // lost
    EXPECT_EQ(parts.restored(masked + standIn), std::nullopt);                                    // repeated
    EXPECT_EQ(parts.restored(QString(masked).insert(first + 1, QLatin1Char(' '))), std::nullopt); // cut
}
