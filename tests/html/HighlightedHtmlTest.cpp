// The highlighted HTML export: spans and classes from a highlighter's tokens, escaping, the
// body style and font, and the page template.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "../editor/HighlighterTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "html/export/HighlightedHtml.h"
#include "editor/highlight/RuleHighlighter.h"
#include "editor/highlight/HighlighterStore.h"

namespace {

// Keywords "if" and "else" in blue bold, "//" comments in green italic on yellow, strings red.
RuleHighlighter syntax()
{
    RuleHighlighter syn;
    syn.addKeywordGroup(QStringLiteral("K0"), QStringLiteral("Keywords"), NoColor, 0xFF0000, 1, false, false);
    syn.addKeyword(QStringLiteral("K0"), QStringLiteral("if"));
    syn.addKeyword(QStringLiteral("K0"), QStringLiteral("else"));
    syn.addRangeLine(QStringLiteral("R0"), QStringLiteral("Comment"), QStringLiteral("//"), 0x00FFFF, 0x008000, false, 2, false, QString(),
                     false);
    syn.fixed(RuleHighlighter::AttrString).foreground = 0x0000FF;
    return syn;
}

QString bodyOf(const QString& text)
{
    const RuleHighlighter syn = syntax();
    return HighlightedHtml::build(HighlightedHtml::tokensOf(text, syn), ExportFont()).body;
}

} // namespace

TEST(HighlightedHtml, FontStyleCssJoinsInOrderWithoutTheLastSemicolon)
{
    const struct
    {
        int style;
        const char* css;
    } cases[] = {
        {0, ""},
        {1, ";font-weight:bold"},
        {3, ";font-weight:bold;font-style:italic"},
        {4, ";text-decoration:underline"},
        {15, ";font-weight:bold;font-style:italic;text-decoration:underline;text-decoration:line-through"},
        {16, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HighlightedHtml::fontStyleCss(c.style), QString::fromLatin1(c.css)) << c.style;
}

TEST(HighlightedHtml, SpansFollowTheLooksAndBlanksStayInside)
{
    const QString kw = QStringLiteral("<span class=c0>");
    const struct
    {
        const char* text;
        const char* body;
    } cases[] = {
        // Two keywords and the blank between them: one span.
        {"if else", "<span class=c0>if else</span>\r\n"},
        // Keyword then identifier: the span closes before the identifier.
        {"if x", "<span class=c0>if </span>x\r\n"},
        // Keyword then string of another look: close and open between them.
        {"if \"s\"", "<span class=c0>if </span><span class=c1>\"s\"</span>\r\n"},
        // A comment holding markup and an ampersand is escaped, "&" first.
        {"x // <b>&lt;", "x <span class=c0>// &lt;b&gt;&amp;lt;</span>\r\n"},
        // Lines keep their own spans; an empty line stays.
        {"if\n\nelse", "<span class=c0>if</span>\r\n\r\n<span class=c0>else</span>\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bodyOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.body)) << c.text;
    Q_UNUSED(kw);
}

TEST(HighlightedHtml, ClassesInOrderOfFirstUseAndTheBodyStyle)
{
    const RuleHighlighter syn = syntax();
    ExportFont font{QStringLiteral("Mono \"X\"</style>"), 12};
    const QString text = QStringLiteral("a // c\nif b\n\"s\" if");
    const auto first = HighlightedHtml::build(HighlightedHtml::tokensOf(text, syn), font);
    const auto second = HighlightedHtml::build(HighlightedHtml::tokensOf(text, syn), font);
    EXPECT_EQ(first.styleSheet, second.styleSheet);
    EXPECT_EQ(first.body, second.body);
    ASSERT_EQ(first.classes.size(), 3);
    EXPECT_EQ(first.classes.at(0), QStringLiteral("background-color:#FFFF00;color:#008000;font-style:italic"));
    EXPECT_EQ(first.classes.at(1), QStringLiteral("background-color:#FFFFFF;color:#0000FF;font-weight:bold"));
    // The body takes the first default token's look (the identifier "a", no colours of its
    // own: the base colours), and the font name stays inside its quotes.
    EXPECT_TRUE(first.styleSheet.startsWith(QStringLiteral(
        "body {background-color:#FFFFFF;color:#000000;font-family:\"Mono \\\"X\\\"\\3C /style>\",monospace;font-size:12px}\r\n")))
        << first.styleSheet.toStdString();
    EXPECT_TRUE(first.styleSheet.contains(QStringLiteral("span.c2 {background-color:#FFFFFF;color:#FF0000}\r\n")));
    EXPECT_FALSE(first.styleSheet.contains(QStringLiteral("</style>")));
}

TEST(HighlightedHtml, TemplateMarkersAndAMissingTemplate)
{
    TempProgramFolder folder;
    FakeSettings settings;
    DocEditor editor;
    editor.look().setLexer(HighlighterStore::builtinLexer(0, &editor));
    editor.buffer().setText(QStringLiteral("<p>a & b</p>"));

    QString error;
    EXPECT_TRUE(HighlightedHtml::exportEditor(&editor, &error).isEmpty());
    EXPECT_EQ(error, nrv::texts().message(26) + QLatin1Char('\n') + HighlightedHtml::templatePath());
    EXPECT_TRUE(error.endsWith(QStringLiteral("/Patterns/exportcode.html")));

    QDir().mkpath(QFileInfo(HighlightedHtml::templatePath()).absolutePath());
    writeText(HighlightedHtml::templatePath(), QStringLiteral("<style>$$style$$</style>$$STYLE$$<pre>$$body$$</pre>"));
    const QString page = HighlightedHtml::exportEditor(&editor, &error);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<style>body {"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("$$STYLE$$")));                       // other spellings stay
    EXPECT_TRUE(page.contains(QStringLiteral("</span>a &amp; b<span class=c0>"))); // plain text: no span
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("\r\n</pre>")));

    // Without a highlighter there is nothing to export.
    editor.look().setLexer(nullptr);
    EXPECT_TRUE(HighlightedHtml::exportEditor(&editor, &error).isEmpty());
    EXPECT_EQ(error, nrv::texts().message(137));
}
