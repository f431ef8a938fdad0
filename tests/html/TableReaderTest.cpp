/*
 * Checks how tableAt() finds the innermost table around a text position and what it returns: the
 * cells row by row, the attributes of the start tag and the range the table covers. A helper
 * flattens the rows into short strings so that a whole table can be compared at once. A position
 * outside a table gives no result.
 */
#include <gtest/gtest.h>

#include "html/table/TableReader.h"

namespace {
// Rows as "text[attributes]|text|..." lines.
QStringList shown(const ReadTable& t)
{
    QStringList rows;
    for (const auto& row : t.rows) {
        QStringList cells;
        for (const ReadTable::Cell& c : row)
            cells << (c.attributes.isEmpty() ? c.text : c.text + QLatin1Char('[') + c.attributes + QLatin1Char(']'));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}
} // namespace

TEST(TableReader, TheTableAroundTheCaret)
{
    const QString page = QStringLiteral("<p>before</p>\n<TABLE border=1>\n <tr><th>A</th><td align=\"right\">1</td></tr>\n"
                                        " <tr><td colspan=2>two <b>bold</b></td></tr>\n</TABLE>\n<p>after</p>");
    const qsizetype inside = page.indexOf(QStringLiteral("1</td>"));
    const auto t = tableAt(page, inside);
    ASSERT_TRUE(t);
    EXPECT_EQ(shown(*t), QStringList({"A|1[align=\"right\"]", "two <b>bold</b>[colspan=2]"}));
    EXPECT_EQ(t->columns(), 2);
    EXPECT_EQ(t->attributes, QStringLiteral("border=1"));
    // end lies one past the last character, so end - start is the length.
    EXPECT_EQ(page.mid(t->start, t->end - t->start).left(6), QStringLiteral("<TABLE"));
    EXPECT_TRUE(page.mid(t->start, t->end - t->start).endsWith(QStringLiteral("</TABLE>")));
    // On the start tag's first character, and outside.
    EXPECT_TRUE(tableAt(page, t->start));
    EXPECT_FALSE(tableAt(page, 3));
    EXPECT_FALSE(tableAt(page, page.size() - 3));
    // Position 9 is where the end tag starts; a tag name that merely begins with "table" does not
    // count.
    EXPECT_FALSE(tableAt(QStringLiteral("<tablet>x</tablet>"), 9));
}

TEST(TableReader, NestedUnclosedAndLooseCells)
{
    // The inner table is the content of its cell; in it, the inner one is read.
    const QString nested =
        QStringLiteral("<table><tr><td><table class=in\r\n  width=5><tr><td>in</td></tr></table></td><td>b</td></tr></table>");
    const auto outer = tableAt(nested, nested.indexOf(QStringLiteral("b</td>")));
    ASSERT_TRUE(outer);
    EXPECT_EQ(shown(*outer), QStringList({"<table class=in\r\n  width=5><tr><td>in</td></tr></table>|b"}));
    EXPECT_EQ(outer->attributes, QString());
    // The first match of this text is in the inner cell, as the class value is followed by a line
    // break.
    const auto inner = tableAt(nested, nested.indexOf(QStringLiteral("in<")));
    ASSERT_TRUE(inner);
    EXPECT_EQ(shown(*inner), QStringList({"in"}));
    EXPECT_EQ(inner->attributes, QStringLiteral("class=in\r\n  width=5"));

    // Cells without end tags, rows of different lengths, a table left open.
    const QString loose = QStringLiteral("<table>\n<tr><td>a<td>b\n<tr><td>c\n");
    // A new cell or row closes the open cell, and the line break before it is trimmed. The widest
    // row sets columns().
    const auto t = tableAt(loose, loose.size() - 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(shown(*t), QStringList({"a|b", "c"}));
    EXPECT_EQ(t->columns(), 2);
    EXPECT_EQ(t->end, loose.size());
}
