// Numbers written in a text, converted between number systems and Roman numerals.
#include <gtest/gtest.h>

#include "utils/NumberSystems.h"

namespace {

TEST(NumberSystems, EveryNumberOfATextIsConverted)
{
    struct Case
    {
        const char* operation;
        QString text;
        QString expected;
        int base = 2;
    };
    const Case cases[] = {
        {"IntToBin", "a 10 b 255", "a 1010 b 11111111"},
        {"IntToHex", "255;16", "FF;10"},
        {"IntToHex", "x 99999999999 y", "x  y"}, // no 32-bit number: empty in its place
        {"IntToHex", "0", "0"},
        {"IntToInput", "255", "11111111"},
        {"IntToInput", "255", "255", 10},
        {"BinToInt", "1111111111", "1023"},
        {"BinToInt", "10000000000", "0"}, // eleven digits: no 32-bit decimal reading
        {"BinToHex", "11111111", "FF"},
        {"HexToBin", "0F", "00001111"},
        {"HexToDec", "ff", "255"},
        {"HexToDec", "FFFFFFFF", "-1"},
        {"HexToDec", "offset", "o255s14t"}, // hexadecimal letters inside words count
        {"IntToRoman", "2024", "MMXXIV"},
        {"IntToRoman", "0", ""},
        {"IntToRoman", "4000", "MMMM"},
        {"RomanToInt", "MCMXC", "1990"},
        {"RomanToInt", "Mv", "4000"},
        {"RomanToInt", "X1", "-1"},
        {"RomanToInt", "year 12", "year -1"}, // digits belong to the runs and have no value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.text.toStdString());
        EXPECT_EQ(NumberSystems::convertNumbersInText(c.text, QString::fromLatin1(c.operation), c.base), c.expected);
    }
}

TEST(NumberSystems, ChosenBasesWriteEachRemainderInDecimal)
{
    // Base 16 has letters; other bases above 10 write a remainder of ten or more as its digits.
    EXPECT_EQ(NumberSystems::convertNumber("255", "IntToInput", 16), "FF");
    EXPECT_EQ(NumberSystems::convertNumber("23", "IntToInput", 12), "111"); // 1*12 + 11
    EXPECT_EQ(NumberSystems::convertNumber("8", "IntToInput", 8), "10");
    // A base outside 2..255 is taken at the nearest end rather than dividing by 0 or 1.
    EXPECT_EQ(NumberSystems::convertNumber("5", "IntToInput", 1), "101");
    EXPECT_EQ(NumberSystems::convertNumber("5", "IntToInput", 256), "5");
}

TEST(NumberSystems, RunsThatCannotBeReadStayAndAreReported)
{
    QStringList errors;
    EXPECT_EQ(NumberSystems::convertNumbersInText("1 123456789ABCDEF01 2", "HexToDec", 2, &errors), "1 123456789ABCDEF01 2");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("123456789ABCDEF01"));
    errors.clear();
    EXPECT_EQ(NumberSystems::convertNumbersInText("a 99999999999 b 3", "IntToRoman", 2, &errors), "a 99999999999 b III");
    EXPECT_EQ(errors.size(), 1);
}

} // namespace
