#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/QuotedText.h"

TEST(QuotedText, QuotesAndDelimitedWords)
{
    const QString line = QStringLiteral("x = \"a b\" c\n\"d");
    EXPECT_TRUE(IsOutsideQuotes(line, QStringLiteral("\""), 3));
    EXPECT_FALSE(IsOutsideQuotes(line, QStringLiteral("\""), 6));
    EXPECT_TRUE(IsOutsideQuotes(line, QStringLiteral("\""), 11));
    EXPECT_FALSE(IsOutsideQuotes(line, QStringLiteral("\""), 14));                  // the next line counts alone
    EXPECT_FALSE(IsOutsideQuotes(QStringLiteral("'ab"), QStringLiteral("'\""), 2)); // a quote in the first column counts

    const QString text = QStringLiteral("if (a) then\r\nend");
    EXPECT_TRUE(IsDelimitedWordAt(text, QStringLiteral("if"), QStringLiteral(" ()"), 1));
    EXPECT_TRUE(IsDelimitedWordAt(text, QStringLiteral("a"), QStringLiteral(" ()"), 5));
    EXPECT_TRUE(IsDelimitedWordAt(text, QStringLiteral("then"), QStringLiteral(" ()"), 8)); // before CR
    EXPECT_TRUE(IsDelimitedWordAt(text, QStringLiteral("end"), QStringLiteral(" ()"), 14)); // ends the text
    EXPECT_FALSE(IsDelimitedWordAt(text, QStringLiteral("the"), QStringLiteral(" ()"), 8));
    EXPECT_FALSE(IsDelimitedWordAt(text, QStringLiteral("If"), QStringLiteral(" ()"), 1));
    EXPECT_FALSE(IsDelimitedWordAt(text, QStringLiteral("end"), QStringLiteral(" ()"), 15));
}

TEST(QuotedText, TrimsQuotesAndSplitsAtTheLastCharacter)
{
    EXPECT_EQ(TrimQuotes(QStringLiteral("\"'a\"b'\"")), QStringLiteral("a\"b"));
    EXPECT_EQ(TrimQuotes(QStringLiteral("\"\"")), QString());

    EXPECT_EQ(SplitAtLastChar(QStringLiteral("a/b/c"), 1, u'/'), QStringLiteral("a/b"));
    EXPECT_EQ(SplitAtLastChar(QStringLiteral("a/b/c"), 0, u'/'), QStringLiteral("c"));
    EXPECT_EQ(SplitAtLastChar(QStringLiteral("abc"), 1, u'/'), QStringLiteral("/"));
    EXPECT_EQ(SplitAtLastChar(QStringLiteral("abc"), 0, u'/'), QStringLiteral("abc"));
    EXPECT_EQ(SplitAtLastChar(QStringLiteral("/abc"), 1, u'/'), QStringLiteral("/"));
}
