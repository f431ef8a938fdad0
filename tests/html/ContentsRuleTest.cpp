/*
 * Checks how a rule string picks the headings of a document, and how rules are made and stored. A
 * rule holds an offset, a mode, flags and a search text between semicolons: the mode says where in
 * a line the text must stand, the line at the offset from a match is listed with its 1-based
 * number, and a filter narrows the list. Text selected in a line turns into such a rule, and a
 * saved format is a rule with a name in front.
 */
#include <gtest/gtest.h>

#include "html/contents/ContentsRule.h"

namespace {
QStringList lines(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}
} // namespace

TEST(ContentsRule, RulesListTheirLines)
{
    const QStringList doc = lines("Title\n============\n\nFirst part\ntext\n  \n\nSecond part\nEnd x");
    struct Case
    {
        const char* rule;
        const char* filter;
        QStringList expected;
        const char* text = nullptr; // another document than `doc`
    };
    const Case cases[] = {
        {"1;1;000;\\n", "", {"First part 4", " 7", "Second part 8"}},
        {"1;2;000;\\n\\n", "", {"Second part 8"}},
        {"-1;0;000;============", "", {"Title 1"}},
        {"0;2;part", "", {"First part 4", "Second part 8"}},
        {"0;2;part", "SECOND", {"Second part 8"}},
        {"0;3;00;x", "", {"End x 9"}},
        {"0;0;10;first ", "", {"part 4"}},
        {"", "", {" 3", "   6", " 7"}},
        // Headings the offset puts outside the document are not listed.
        {"-1;0;000;t", "", {}, "title\nnext"},
        {"1;0;000;next", "", {}, "title\nnext"},
        {"1;1;000;\\n", "", {}, "title\n"},
        {"junk;1;01;Title", "", {"Title 1"}},
    };
    for (const Case& c : cases) {
        const QStringList doc2 = c.text ? lines(c.text) : doc;
        EXPECT_EQ(ContentsRule(QString::fromUtf8(c.rule)).build(doc2, QString::fromUtf8(c.filter)), c.expected)
            << c.rule << " / " << c.filter;
    }
}

TEST(ContentsRule, SelectionChoosesTheMode)
{
    // A selection of the whole line gives mode 1 even though it also begins at 0; otherwise the
    // start gives 0, the end 3 and the middle 2.
    EXPECT_EQ(ContentsRule::fromSelection(QStringLiteral("abc"), 0, QStringLiteral("abc")), QStringLiteral("0;1;abc"));
    EXPECT_EQ(ContentsRule::fromSelection(QStringLiteral("abc"), 0, QStringLiteral("ab")), QStringLiteral("0;0;ab"));
    EXPECT_EQ(ContentsRule::fromSelection(QStringLiteral("abc"), 1, QStringLiteral("bc")), QStringLiteral("0;3;bc"));
    EXPECT_EQ(ContentsRule::fromSelection(QStringLiteral("abcd"), 1, QStringLiteral("b")), QStringLiteral("0;2;b"));
}

TEST(ContentsRule, SavingFormatsRefusesMissingFieldsAndDuplicateNames)
{
    QStringList list{QStringLiteral("Empty line;1;1;000;\\n"), QStringLiteral("Other;0;2;00;x")};
    int missing = -1;
    EXPECT_EQ(saveContentsFormat(list, -1, false, {QString(), 0, 2, false, false, QStringLiteral("x")}, &missing), 105);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(saveContentsFormat(list, -1, false, {QStringLiteral("n"), 0, 2, false, false, QString()}, &missing), 105);
    EXPECT_EQ(missing, 2);
    EXPECT_EQ(saveContentsFormat(list, -1, false, {QStringLiteral("Other"), 0, 2, false, false, QStringLiteral("y")}), 5);
    // Entry 0 may not take the name of entry 1, while entry 1 may keep its own two lines below:
    // the entry being replaced is left out of the duplicate check.
    EXPECT_EQ(saveContentsFormat(list, 0, true, {QStringLiteral("Other"), 0, 2, false, false, QStringLiteral("y")}), 5);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(saveContentsFormat(list, 1, true, {QStringLiteral("Other"), -1, 3, true, true, QStringLiteral("a;b")}), 0);
    // The search text stands last, so its own semicolon survives: parse takes everything after the
    // fourth one.
    EXPECT_EQ(list[1], QStringLiteral("Other;-1;3;11;a;b"));
    const ContentsFormat back = ContentsFormat::parse(list[1]);
    EXPECT_EQ(back.search, QStringLiteral("a;b"));
    EXPECT_EQ(back.rule(), QStringLiteral("-1;3;11;a;b"));
    EXPECT_EQ(ContentsFormat::parse(QStringLiteral("n;zz;9")).offset, 0);
    EXPECT_EQ(ContentsFormat::parse(QStringLiteral("n;zz;9")).mode, 0);
}
