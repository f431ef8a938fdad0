/*
 * Checks wildcard matching of a whole text, where a star stands for any run of characters, even
 * none, and a question mark for one, along with the flag that reports a mask with too many stars.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QDir>

#include "utils/Wildcards.h"

TEST(Wildcards, Wildcards)
{
    struct Case
    {
        const char* text;
        const char* mask;
        bool match;
    };
    const Case cases[] = {
        {"abc", "a*c", true},     {"abc", "a?", false},    {"abc", "*", true},     {"abc", "a?c", true},
        {"", "*", true},          {"", "", true},          {"a", "", false},       {"abc", "ABC", false},
        {"abcbc", "a*bc", true},  {"abxbc", "*x*c", true}, {"ab", "a*b*c", false}, {"index.html", "*.htm", false},
        {"a.b.c", "*.*.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchWildcard(QString::fromUtf8(c.text), QString::fromUtf8(c.mask)), c.match) << c.text << " " << c.mask;

    // Set to true beforehand, so the false below shows that a successful call clears it.
    bool tooMany = true;
    EXPECT_TRUE(matchWildcard(QStringLiteral("abcdefgh"), QStringLiteral("a*b*c*d*e*f*g*h*"), &tooMany)); // eight stars
    EXPECT_FALSE(tooMany);
    EXPECT_FALSE(matchWildcard(QStringLiteral("abcdefghi"), QStringLiteral("a*b*c*d*e*f*g*h*i*"), &tooMany));
    EXPECT_TRUE(tooMany);
    // The flag is still true from the refused nine-star mask, so this also shows that an ordinary
    // mismatch resets it.
    EXPECT_FALSE(matchWildcard(QStringLiteral("abc"), QStringLiteral("x*"), &tooMany)); // a plain mismatch
    EXPECT_FALSE(tooMany);
}
