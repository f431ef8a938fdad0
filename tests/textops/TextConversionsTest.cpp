// The 24 conversions of the "Konvertálás" menu over texts.
#include <gtest/gtest.h>

#include "textops/lineops/TextConversions.h"
#include "utils/LegacyCodePage.h"

namespace {

QString converted(int number, const QString& text, int base = 2)
{
    return TextConversions::convert({number, text, QStringLiteral("\r\n"), base}).text;
}

TEST(TextConversions, EachConversionGivesItsForm)
{
    LegacyCodePage::setName(QStringLiteral("windows-1250"));
    struct Case
    {
        int number;
        QString text, expected;
    };
    const QString longText(60, QLatin1Char('a')); // 80 Base64 characters: a line break after 76
    const Case cases[] = {
        {1, "árvíz", "ÁRVÍZ"},
        {2, "ÁRVÍZ Tűrő", "árvíz tűrő"},
        {3, "alma körte", "Alma Körte"},
        {4, "a b", "a+b"},
        {4, "a b\r\n", "a+b"}, // without the trailing line break
        {4, "ő", "%F5"},       // in the legacy code page
        {5, "a+b%21", "a b!"},
        {5, "%F5", "ő"},
        {6, LegacyCodePage::toUnicode(QByteArray("\xC3\xA1")), "á"}, // the text's legacy bytes read as UTF-8
        {7, "á", LegacyCodePage::toUnicode(QByteArray("\xC3\xA1"))},
        {10, "A", " 41 0D 0A"},
        {10, "AB\nC", " 41 42 0D 0A\r\n 43 0D 0A"},
        {11, " 41 42", "AB"},
        {11, "41,42", "AB"},
        {11, "41 00 42 zz \"43\"", "ABC"}, // "00" and non-hexadecimal items are dropped
        {12, "x 10", "x 1010"},
        {13, "1111111111", "1023"},
        {14, "255", "FF"},
        {15, "1111", "F"},
        {16, "ff", "255"},
        {17, "0F", "00001111"},
        {18, "255", "11111111"},
        {19, "2024", "MMXXIV"},
        {20, "MCMXC", "1990"},
        {21, "2*(3+4)", "14"},
        {22, "YWJj", "abc"},
        {22, "w6FydsOteg==", "árvíz"}, // the bytes read as UTF-8
        {23, "abc", "YWJj"},
        {23, "abc\r\n", "YWJj"}, // a trailing line break is not coded
        {23, longText, QString(longText.toUtf8().toBase64()).insert(76, "\r\n")},
        {24, "12", "Tizenkettő"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.text.toStdString());
        const auto r = TextConversions::convert({c.number, c.text, QStringLiteral("\r\n"), 2});
        EXPECT_EQ(r.text, c.expected);
        EXPECT_TRUE(r.error.isEmpty());
    }
    // 8 and 9 go through the legacy page first.
    EXPECT_EQ(converted(8, "á"), converted(7, "á"));
    EXPECT_EQ(converted(9, converted(8, "árvíz")), "árvíz");
    // 10 then 11 gives the text back (one line: its line break is coded too).
    EXPECT_EQ(converted(11, converted(10, "Hello")), "Hello\r\n");
    EXPECT_EQ(converted(18, "255", 16), "FF");
}

TEST(TextConversions, FailuresLeaveTheTextAndSayWhy)
{
    auto r = TextConversions::convert({24, "x", "\n", 2});
    EXPECT_TRUE(r.notANumber);
    EXPECT_EQ(r.text, "x");
    r = TextConversions::convert({21, "2*(3", "\n", 2});
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.text, "2*(3");
    r = TextConversions::convert({22, "@@@", "\n", 2});
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.text, "@@@");
    r = TextConversions::convert({16, "a 123456789ABCDEF01", "\n", 2});
    EXPECT_EQ(r.text, "10 123456789ABCDEF01"); // the run that is too long stays and is reported
    EXPECT_EQ(r.numberErrors.size(), 1);
}

} // namespace
