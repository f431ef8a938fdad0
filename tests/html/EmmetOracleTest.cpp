// Our expansions against the reference tool (the npm package "emmet" run by node): the
// abbreviations in data/emmet/abbreviations.txt with caret markers and TABs dropped, lines joined
// and self-closing tags written alike, and those of data/emmet/fault-cases.txt line for line.
// The tests are skipped where node or the package is missing; scripts/emmet-oracle installs the
// package into the build folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "EmmetCommandFixture.h"
#include "html/emmet/EmmetEngine.h"
#include "html/emmet/EmmetInsertion.h"
#include "TestDataPath.h"
#include "editor/control/EditorLook.h"
#include "editor/control/TextBuffer.h"

namespace {
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#')))
            out << l;
    return out;
}

QString normalised(QString s)
{
    s.remove(QLatin1Char('|'));
    s.remove(QLatin1Char('\t'));
    s.remove(QLatin1Char('\r'));
    QString joined;
    for (const QString& l : s.split(QLatin1Char('\n')))
        joined += l.trimmed();
    static const QRegularExpression selfClosing(QStringLiteral("\\s*/>"));
    return joined.replace(selfClosing, QStringLiteral(">"));
}

QString oracleModules()
{
    const QString fromEnv = qEnvironmentVariable("NORVANE_EMMET_ORACLE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../emmet-oracle/node_modules"));
}
// How the reference tool indents: `unit` per level, `base` before every line after the first
// (the indentation of the line the expansion goes into). Its defaults are these.
struct ReferenceIndent
{
    QString unit = QStringLiteral("\t");
    QString base;
};
// The reference tool's expansions of `abbreviations` (HTML syntax), through node; empty with
// `skip` set when node or the package is missing.
QStringList referenceExpansions(const QStringList& abbreviations, QString& skip, const ReferenceIndent& indent = {})
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString modules = QDir(oracleModules()).absolutePath();
    if (node.isEmpty() || !QFileInfo::exists(modules + QStringLiteral("/emmet/package.json"))) {
        skip = QStringLiteral("node or the emmet package is missing (scripts/emmet-oracle installs it)");
        return {};
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NODE_PATH"), modules);
    p.setProcessEnvironment(env);
    p.start(node,
            {QStringLiteral("-e"),
             QStringLiteral("const e=require('emmet').default;"
                            "const q=JSON.parse(require('fs').readFileSync(0,'utf8'));"
                            "const o={options:{'output.indent':q.unit,'output.baseIndent':q.base}};"
                            "console.log(JSON.stringify(q.abbreviations.map(x=>e(x,o))));")});
    if (!p.waitForStarted())
        return {};
    const QJsonObject question{{QStringLiteral("abbreviations"), QJsonArray::fromStringList(abbreviations)},
                               {QStringLiteral("unit"), indent.unit},
                               {QStringLiteral("base"), indent.base}};
    p.write(QJsonDocument(question).toJson(QJsonDocument::Compact));
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return {};
    QStringList out;
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        out << v.toString();
    return out;
}
} // namespace

// Nested levels go in by the document's indentation, TABs or blanks as the editor is set, on top
// of the indentation of the abbreviation's line: line for line as the reference tool indents
// them with the same unit and base.
TEST(EmmetOracle, NestedLevelsIndentByTheDocumentsIndentation)
{
    const QStringList abbreviations = {QStringLiteral("nav>ul>li*3>a"), QStringLiteral("ul>li*3"),
                                       QStringLiteral("div>(header>h1)+main>p*2"), QStringLiteral("ul>li*2>ul>li*2"),
                                       QStringLiteral("table>tr*2>td*2")};
    const struct
    {
        bool spaces;
        int width;
        QString lineIndent;
    } settings[] = {{false, 7, QString()}, {false, 4, QStringLiteral("\t")}, {true, 2, QString()}, {true, 4, QStringLiteral("    ")}};
    for (const auto& s : settings) {
        const QString unit = s.spaces ? QString(s.width, QLatin1Char(' ')) : QStringLiteral("\t");
        QString skip;
        const QStringList reference = referenceExpansions(abbreviations, skip, {unit, s.lineIndent});
        if (!skip.isEmpty())
            GTEST_SKIP() << skip.toStdString();
        ASSERT_EQ(reference.size(), abbreviations.size());
        for (int i = 0; i < abbreviations.size(); ++i) {
            CommandFixture f;
            f.ed.look().setTabWidth(s.width);
            f.ed.setTabsToSpaces(s.spaces);
            f.typeLine(s.lineIndent + abbreviations.at(i));
            f.cmd.run(false);
            QString inserted = f.ed.buffer().text().mid(s.lineIndent.size());
            while (inserted.endsWith(QLatin1Char('\n')))
                inserted.chop(1);
            EXPECT_EQ(inserted.toStdString(), reference.at(i).toStdString())
                << abbreviations.at(i).toStdString() << " with " << (s.spaces ? "blanks " : "TABs ") << s.width << " on a line indented by "
                << s.lineIndent.size();
        }
    }
}

TEST(EmmetOracle, ExpansionsMatchTheReferenceTool)
{
    const QStringList abbreviations = readLines(QStringLiteral(NORVANE_TEST_DATA "/emmet/abbreviations.txt"));
    ASSERT_GE(abbreviations.size(), 50);
    QSet<QString> intended;
    for (const QString& l : readLines(QStringLiteral(NORVANE_TEST_DATA "/emmet/intentional-differences.txt")))
        intended.insert(l.section(QLatin1Char('\t'), 0, 0));

    QString skip;
    const QStringList expected = referenceExpansions(abbreviations, skip);
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    ASSERT_EQ(expected.size(), abbreviations.size());

    EmmetEngine engine(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Modules/Emmet/Snippets.ini"), QString());
    for (int i = 0; i < abbreviations.size(); ++i) {
        const QString& a = abbreviations.at(i);
        const bool same = normalised(engine.expand(a, QStringLiteral("xml"), QString())) == normalised(expected.at(i));
        if (intended.contains(a))
            EXPECT_FALSE(same) << a.toStdString() << " now matches: take it off the list of differences";
        else
            EXPECT_TRUE(same) << a.toStdString()
                              << "\n  ours:      " << normalised(engine.expand(a, QStringLiteral("xml"), QString())).toStdString()
                              << "\n  reference: " << normalised(expected.at(i)).toStdString();
    }
}

// The faults once found against the reference tool, compared line for line with caret markers
// and literal "|" told apart: the engine in both syntaxes an HTML document can use, and the text
// that lands in the document from the caret and from a selection. Only TABs (the command drops
// them), the form of empty tags and the final line end may differ.
TEST(EmmetOracle, FaultCasesLineForLineInBothSyntaxesAndInTheDocument)
{
    const QStringList abbreviations = readLines(QStringLiteral(NORVANE_TEST_DATA "/emmet/fault-cases.txt"));
    ASSERT_GE(abbreviations.size(), 10);
    QString skip;
    const QStringList expected = referenceExpansions(abbreviations, skip);
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    ASSERT_EQ(expected.size(), abbreviations.size());

    auto comparable = [](QString text) {
        text.remove(QLatin1Char('\t'));
        text.replace(QStringLiteral(" />"), QStringLiteral(">"));
        while (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text;
    };
    CommandFixture f;
    EmmetEngine engine(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Modules/Emmet/Snippets.ini"), QString());
    for (int i = 0; i < abbreviations.size(); ++i) {
        const QString& a = abbreviations.at(i);
        const QString reference = comparable(expected.at(i));
        for (const QString& syntax : {QStringLiteral("xml"), QStringLiteral("html")}) {
            EmmetOptions options = EmmetEngine::defaultOptions(syntax);
            options.literalBar = EmmetInsertion::kTextBar;
            options.htmlInline = true;
            const EmmetInsertion::Insert in = EmmetInsertion::prepare(engine.expandWithOptions(a, syntax, QString(), options), "\n");
            EXPECT_EQ(comparable(in.text).toStdString(), reference.toStdString()) << syntax.toStdString() << ": " << a.toStdString();
        }
        EXPECT_EQ(comparable(f.insertedFromCaret(a)).toStdString(), reference.toStdString()) << "from the caret: " << a.toStdString();
        EXPECT_EQ(comparable(f.insertedFromSelection(a)).toStdString(), reference.toStdString()) << "selected: " << a.toStdString();
    }
}

// Typed key by key with the bracket pairs on, an abbreviation expands as the same one set in the
// document does, and as the reference tool expands it: each closer the user types steps over the
// one the pairing put in.
TEST(EmmetOracle, AbbreviationsTypedKeyByKeyWithBracketPairs)
{
    const QStringList abbreviations = {
        QStringLiteral("img[src=a.png alt=x]"),
        QStringLiteral("ul>li*3>a[href=#]{x}"),
        QStringLiteral("div#a.b>(p{t})+span"),
        QStringLiteral("a[href=\"x y\"]{link}"),
        QStringLiteral("p{Hello world}"),
        QStringLiteral("input:checkbox[name=n id=c]"),
        QStringLiteral("div>(header>h1{T})+main>p*2"),
        QStringLiteral("ul>li.item${n$}*2"),
        QStringLiteral("table>tr*2>td[colspan=2]{c}"),
        QStringLiteral("form[action=/go]>input[type=text name=q]"),
        QStringLiteral("div[title=\"a]b\"]"),
        QStringLiteral("p{a\\}b}"),
        QStringLiteral("span[data-x='1']{v}"),
        QStringLiteral("(div>p)*2"),
    };
    QString skip;
    const QStringList reference = referenceExpansions(abbreviations, skip);
    for (int i = 0; i < abbreviations.size(); ++i) {
        const QString& a = abbreviations.at(i);
        CommandFixture set;
        const QString fromSetText = set.insertedFromCaret(a);
        TypingFixture typed;
        typed.type(QStringLiteral("x ") + a);
        ASSERT_EQ(typed.doc.ed.buffer().text(), QStringLiteral("x ") + a) << "typed: " << a.toStdString();
        const QString text = typed.expanded();
        EXPECT_EQ(text, QStringLiteral("x ") + fromSetText) << a.toStdString();
        if (skip.isEmpty() && reference.size() == abbreviations.size()) {
            EXPECT_EQ(normalised(text.mid(2)).toStdString(), normalised(reference.at(i)).toStdString()) << a.toStdString();
        }
    }
}

// A closer the pairing put in whose opener went (deleted by hand) is no part of the abbreviation,
// and goes with it.
TEST(EmmetOracle, StrayInsertedCloserIsNoPartOfTheAbbreviation)
{
    TypingFixture typed;
    typed.type(QStringLiteral("x a["));
    typed.key(Qt::Key_Left);
    typed.key(Qt::Key_Delete);
    typed.key(Qt::Key_End);
    ASSERT_EQ(typed.doc.ed.buffer().text(), QStringLiteral("x a]"));
    EXPECT_EQ(typed.expanded(), QStringLiteral("x <a href=\"\"></a>"));
    // A closer the user wrote stays his: the half abbreviation is told, not expanded.
    TypingFixture written;
    written.doc.typeLine(QStringLiteral("x a]"));
    EXPECT_EQ(written.expanded(), QStringLiteral("x a]"));
}
