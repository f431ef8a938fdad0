/*
 * Checks through tables of cases which closing partner a typed character gets under a given
 * setting, and which texts count as starting with a word character.
 */
#include <gtest/gtest.h>

#include "editor/lang/BracketPairs.h"

TEST(BracketPairs, PartnersAndDelimiters)
{
    struct
    {
        // Read in threes, as opener, flag, closer: "(0)[1]" turns "(" off and leaves "[" paired
        // with "]".
        const char* setting;
        QChar ch;
        const char* partner;
    } cases[] = {
        {"", '(', ")"},       {"", '{', "}"},     {"(0)[1]", '(', ""},
        {"(0)[1]", '[', "]"}, {"(1)[", '[', "]"}, // not whole triples: the default pairs
        {"'0'", '\'', "'"},                       // quotes always pair
        {"", '"', "\""},      {"", '<', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BracketPairs::partnerOf(c.ch, QString::fromUtf8(c.setting)), QString::fromUtf8(c.partner))
            << c.setting << " " << c.ch.toLatin1();
    for (const char* d : {" x", "(", "\"", "-a", "\tb", "}"})
        EXPECT_FALSE(BracketPairs::startsWithWordCharacter(QString::fromUtf8(d))) << d;
    // Empty text counts as a word start too.
    for (const char* w : {"a", "9", "_", "#", ""})
        EXPECT_TRUE(BracketPairs::startsWithWordCharacter(QString::fromUtf8(w))) << w;
}
