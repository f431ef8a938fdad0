/*
 * Checks with tables of inputs and expected results how a link is resolved against a base folder
 * and how comments are taken out of markup, script and style text.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "editor/TextHelpers.h"

TEST(TextHelpers, ResolveLinkPathKeepsTheCurrentFolder)
{
    // The current folder belongs to the whole process, so a change left behind would affect
    // unrelated code.
    const QString before = QDir::currentPath();
    struct Case { const char* link; const char* base; const char* anchor; const char* path; };
    const Case cases[] = {
        {"img/a.png", "/site/pages", "", "/site/pages/img/a.png"},
        {"../css/s.css", "/site/pages", "", "/site/css/s.css"},
        {"\\img\\a.png", "/site", "", "/site/img/a.png"},
        {"sub/page.html#part", "/site", "#part", "/site/sub/page.html"},
        {"page.html#top", "/site", "#top", "/site/page.html"},
        {"/abs/x.html", "/site", "", "/abs/x.html"},
        {"a", "/site", "", "a"},
        {"x?.html", "/site", "", ""},
        {"img/a.png", "", "", "img/a.png"},
    };
    for (const Case& c : cases) {
        QString anchor, path;
        ResolveLinkPath(QString::fromUtf8(c.link), QString::fromUtf8(c.base), anchor, path);
        EXPECT_EQ(anchor, QString::fromUtf8(c.anchor)) << c.link;
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.link;
    }
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(TextHelpers, RemoveCommentsByKind)
{
    struct Case { int kind; const char* text; const char* result; };
    // Lines come back joined with "\r\n", one after the last line too. A removed comment leaves
    // its line breaks: the two-line one in the first case becomes two empty lines.
    const Case cases[] = {
        {1, "<p>a<!-- x -->b</p>\n<!-- whole\nline -->\n<i>c</i>", "<p>ab</p>\r\n\r\n\r\n<i>c</i>\r\n"},
        {2, "var a = 1; // note\n/* block */var b;\n", "var a = 1; \r\nvar b;\r\n\r\n"},
        {3, "p { color: red; /* red */ }\nh1{}", "p { color: red;  }\r\nh1{}\r\n"},
        {1, "<p>árvíztűrő <!-- ő --> tükörfúrógép</p>", "<p>árvíztűrő  tükörfúrógép</p>\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveComments(QString::fromUtf8(c.text), c.kind), QString::fromUtf8(c.result)) << c.text;
    // No text gives no text, not a lone line break.
    EXPECT_EQ(RemoveComments(QString(), 1), QString());
}
