#include <gtest/gtest.h>

#include "../editor/LangTestSupport.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/format/TextModeCleanup.h"

namespace {
QString clean(LangDefinitions& defs, const QString& text, const QString& language, bool scripts = false)
{
    QString out;
    EXPECT_TRUE(HtmlCleanup::cleanTextMode(defs, text, scripts, language, out));
    return out;
}
} // namespace

TEST(TextModeCleanup, CompactsLinesOutsidePreformattedBlocks)
{
    TempProgramFolder dir;
    FakeMessages messages;
    LangDefinitions defs;
    const QList<QPair<QString, QString>> cases = {
        {"<p>\n   a  b\t\n\n</p>\n", "<p> a b </p> "},
        // Double blanks inside quotes stay.
        {"<a title=\"x  y\">  z  </a>", "<a title=\"x  y\"> z </a> "},
        // A preformatted block keeps its empty lines, indentation and line breaks.
        {"<pre>\n  keep  this\n\n</pre>\n<p>x</p>", "<pre>\r\n  keep  this\r\n\r\n</pre> <p>x</p> "},
        {"<PRE class=\"c\">\n a\n\n</PRE>", "<PRE class=\"c\">\r\n a\r\n\r\n</PRE> "},
        // A line of one blank is kept as it is.
        {"a\n \nb", "a   b "},
        // Script blocks: a line comment keeps the line break that ends it; the block's end
        // tag gets a line of its own.
        {"<script>\nvar a; // note\nvar b;\n</script>\n<p>x</p>", "<script> \r\n var a; // note\r\nvar b; \r\n</script>\r\n<p>x</p> "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clean(defs, c.first, "html"), c.second) << qPrintable(c.first);

    // A language with comments of its own keeps the breaks inside them.
    EXPECT_EQ(clean(defs, "a;\n/* x\n y */\nb; // c\nd;", "php"), QStringLiteral("a; /* x\r\ny */ b; // c\r\nd; "));
    QString out;
    EXPECT_FALSE(HtmlCleanup::cleanTextMode(defs, QString(), false, "html", out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(TextModeCleanup, ScriptProtectionKeepsTheEmptyLinesOfScripts)
{
    TempProgramFolder dir;
    FakeMessages messages;
    LangDefinitions defs;
    EXPECT_EQ(clean(defs, "<script>\n\nx\n</script>\n\n", "html", true), QStringLiteral("<script> \r\n  x \r\n</script>\r\n"));
    EXPECT_EQ(clean(defs, "<script>\n\nx\n</script>\n\n", "html", false), QStringLiteral("<script> \r\n x \r\n</script>\r\n"));
}
