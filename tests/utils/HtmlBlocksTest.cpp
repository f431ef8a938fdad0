// Tag-delimited blocks: only real tags start and end them.
#include <gtest/gtest.h>

#include "utils/HtmlBlocks.h"

namespace {
const QString kPage = QStringLiteral("<!DOCTYPE html>\n"
                                     "<html lang=\"hu\"><head>\n"
                                     "<!-- <style>p{}</style> -->\n"
                                     "<style>h1{color:red}/* note */</style>\n"
                                     "<script>var s = \"<style>x</style>\";</script>\n"
                                     "<STYLE media=\"print\">p{margin:0}</STYLE>\n"
                                     "</head>\n"
                                     "<body class=\"a>b\"><p title='<body>'>Hi</p></body></html>\n");
}

TEST(getcode, TagsInCommentsStringsAndScriptsStartNoBlock)
{
    const HtmlBlocks::Result r = HtmlBlocks::collect(kPage, QStringLiteral("<style"), QStringLiteral("</style"), true, false);
    // The commented style and the one in the script's string are skipped; CSS comments go.
    EXPECT_EQ(r.code, QStringLiteral("h1{color:red}p{margin:0}"));
    EXPECT_EQ(r.firstStart, int(kPage.indexOf(QLatin1String("<style>h1"))));
    EXPECT_EQ(r.afterStart, int(kPage.indexOf(QLatin1String("<STYLE")) + 6));
}

TEST(getcode, FirstBlockWholeTagsAndVariants)
{
    struct Case
    {
        const char* start;
        const char* end;
        bool all;
        bool whole;
        const char* code;
    };
    const Case cases[] = {
        // The head of the page up to the end of its body tag: the ">" in the quoted class does
        // not end the tag early, and the "<body>" in the title attribute is no tag.
        {"<html", "<body", false, true,
         "<html lang=\"hu\"><head>\n<!-- <style>p{}</style> -->\n<style>h1{color:red}/* note */</style>\n"
         "<script>var s = \"<style>x</style>\";</script>\n<STYLE media=\"print\">p{margin:0}</STYLE>\n</head>\n<body class=\"a>b\">"},
        {"<style", "</style", false, true, "<style>h1{color:red}</style>"},
        {"<style", "</style", true, true, "<style>h1{color:red}</style><STYLE media=\"print\">p{margin:0}</STYLE>"},
        {"<p", "</p", false, false, "Hi"},
        {"<table", "</table", true, false, ""},
    };
    for (const Case& c : cases) {
        const HtmlBlocks::Result r = HtmlBlocks::collect(kPage, QString::fromUtf8(c.start), QString::fromUtf8(c.end), c.all, c.whole);
        EXPECT_EQ(r.code, QString::fromUtf8(c.code)) << c.start << " all=" << c.all << " whole=" << c.whole;
    }
    EXPECT_EQ(HtmlBlocks::collect(kPage, QStringLiteral("<table"), QStringLiteral("</table"), true, false).firstStart, -1);
}

TEST(getcode, UnclosedCommentAndLoneLessThan)
{
    const QString text = QStringLiteral("a < b <p>x</p><!-- <p>y</p>");
    const QVector<bool> tags = HtmlBlocks::tagStarts(text);
    EXPECT_FALSE(tags.at(2));
    EXPECT_TRUE(tags.at(6));
    EXPECT_EQ(HtmlBlocks::collect(text, QStringLiteral("<p"), QStringLiteral("</p"), true, true).code, QStringLiteral("<p>x</p>"));
    EXPECT_EQ(HtmlBlocks::withoutCssComments(QStringLiteral("a/*b*/c/*d")), QStringLiteral("ac"));
}
