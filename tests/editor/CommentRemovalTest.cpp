/*
 * Checks removeComments against a table of texts, comment kinds and expected results, and on empty
 * input.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "editor/CommentRemoval.h"

TEST(CommentRemoval, RemoveCommentsByKind)
{
    struct Case
    {
        // In the rows below, 1 removes HTML comments, 2 removes line and block comments, and 3
        // removes block comments.
        int kind;
        const char* text;
        // Each result has "\r\n" line breaks and one more of them than its text; breaks inside a
        // removed HTML comment stay.
        const char* result;
    };
    const Case cases[] = {
        {1, "<p>a<!-- x -->b</p>\n<!-- whole\nline -->\n<i>c</i>", "<p>ab</p>\r\n\r\n\r\n<i>c</i>\r\n"},
        {2, "var a = 1; // note\n/* block */var b;\n", "var a = 1; \r\nvar b;\r\n\r\n"},
        {3, "p { color: red; /* red */ }\nh1{}", "p { color: red;  }\r\nh1{}\r\n"},
        {1, "<p>árvíztűrő <!-- ő --> tükörfúrógép</p>", "<p>árvíztűrő  tükörfúrógép</p>\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(removeComments(QString::fromUtf8(c.text), c.kind), QString::fromUtf8(c.result)) << c.text;
    EXPECT_EQ(removeComments(QString(), 1), QString());
}
