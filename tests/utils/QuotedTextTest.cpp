/*
 * Checks small text helpers: whether a position lies outside quotes, whether a whole word starts
 * at a position, and how quotes are trimmed and text is split at its last separator. Positions
 * count from 1, unlike QString indexes.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/QuotedText.h"

TEST(QuotedText, QuotesAndDelimitedWords)
{
    // The quotes stand at positions 5, 9 and 13. Position 6 has one before it and is inside; 11
    // has two and is outside.
    const QString line = QStringLiteral("x = \"a b\" c\n\"d");
    EXPECT_TRUE(isOutsideQuotes(line, QStringLiteral("\""), 3));
    EXPECT_FALSE(isOutsideQuotes(line, QStringLiteral("\""), 6));
    EXPECT_TRUE(isOutsideQuotes(line, QStringLiteral("\""), 11));
    EXPECT_FALSE(isOutsideQuotes(line, QStringLiteral("\""), 14));                  // the next line counts alone
    EXPECT_FALSE(isOutsideQuotes(QStringLiteral("'ab"), QStringLiteral("'\""), 2)); // a quote in the first column counts

    const QString text = QStringLiteral("if (a) then\r\nend");
    EXPECT_TRUE(isDelimitedWordAt(text, QStringLiteral("if"), QStringLiteral(" ()"), 1));
    EXPECT_TRUE(isDelimitedWordAt(text, QStringLiteral("a"), QStringLiteral(" ()"), 5));
    EXPECT_TRUE(isDelimitedWordAt(text, QStringLiteral("then"), QStringLiteral(" ()"), 8)); // before CR
    EXPECT_TRUE(isDelimitedWordAt(text, QStringLiteral("end"), QStringLiteral(" ()"), 14)); // ends the text
    // The word is followed by n, which is no delimiter.
    EXPECT_FALSE(isDelimitedWordAt(text, QStringLiteral("the"), QStringLiteral(" ()"), 8));
    EXPECT_FALSE(isDelimitedWordAt(text, QStringLiteral("If"), QStringLiteral(" ()"), 1));
    EXPECT_FALSE(isDelimitedWordAt(text, QStringLiteral("end"), QStringLiteral(" ()"), 15));
}

TEST(QuotedText, TrimsQuotesAndSplitsAtTheLastCharacter)
{
    // Both kinds of quote are peeled off the ends in turn; the one between a and b stays.
    EXPECT_EQ(trimQuotes(QStringLiteral("\"'a\"b'\"")), QStringLiteral("a\"b"));
    EXPECT_EQ(trimQuotes(QStringLiteral("\"\"")), QString());

    EXPECT_EQ(splitAtLastChar(QStringLiteral("a/b/c"), 1, u'/'), QStringLiteral("a/b"));
    EXPECT_EQ(splitAtLastChar(QStringLiteral("a/b/c"), 0, u'/'), QStringLiteral("c"));
    // With no separator, or with it in first place, the front part is the separator itself.
    EXPECT_EQ(splitAtLastChar(QStringLiteral("abc"), 1, u'/'), QStringLiteral("/"));
    EXPECT_EQ(splitAtLastChar(QStringLiteral("abc"), 0, u'/'), QStringLiteral("abc"));
    EXPECT_EQ(splitAtLastChar(QStringLiteral("/abc"), 1, u'/'), QStringLiteral("/"));
}
