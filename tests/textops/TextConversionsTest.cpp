// The 24 conversions of the "Konvertálás" menu over texts.
#include <gtest/gtest.h>

#include "core/TextTables.h"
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
        {4, "a b\r\n", "a+b"},           // without the trailing line break
        {4, "árvíz", "%C3%A1rv%C3%ADz"}, // addresses are UTF-8
        {5, "a+b%21", "a b!"},
        {5, "a%20b%C3%A1rv%C3%ADz", "a bárvíz"},
        {6, LegacyCodePage::toUnicode(QByteArray("\xC3\xA1")), "á"}, // the text's legacy bytes read as UTF-8
        {7, "á", LegacyCodePage::toUnicode(QByteArray("\xC3\xA1"))},
        {10, "A", " 41 0D 0A"},
        {10, "AB\nC", " 41 42 0D 0A\r\n 43 0D 0A"},
        {11, " 41 42", "AB"},
        {11, "41,42", "AB"},
        {11, "41 00 42 \"43\"", "ABC"}, // "00" is skipped
        {11, "E1 151 171", "áőű"},      // up to FF the legacy page, above it Unicode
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
    // 8 and 9 go through the legacy page first; 9 keeps what the page holds, Hungarian letters too.
    EXPECT_EQ(converted(8, "á"), converted(7, "á"));
    EXPECT_EQ(converted(9, converted(8, "árvíztűrő")), "árvíztűrő");
    EXPECT_EQ(converted(9, "árvíztűrő ÁRVÍZTŰRŐ"), "árvíztűrő ÁRVÍZTŰRŐ");
    EXPECT_EQ(converted(6, converted(7, "árvíztűrő ÁRVÍZTŰRŐ")), "árvíztűrő ÁRVÍZTŰRŐ");
    // 10 then 11 gives the text back (one line: its line break is coded too).
    EXPECT_EQ(converted(11, converted(10, "Hello")), "Hello\r\n");
    EXPECT_EQ(converted(11, converted(10, "Tűrő 😀")), "Tűrő 😀\r\n");
    EXPECT_EQ(converted(18, "255", 16), "FF");
}

// A number is converted only where it stands as a whole token: the letters of a word are never
// digits, and a text without a number says so.
TEST(TextConversions, NumbersAreConvertedOnlyAsWholeTokens)
{
    const struct
    {
        int number;
        const char *text, *expected;
    } cases[] = {
        {16, "tükörfúrógép", nullptr}, // "f" inside a word is no hexadecimal digit
        {17, "tükörfúrógép", nullptr},
        {20, "Árvíztűrő", nullptr}, // nor "v" a Roman five thousand
        {12, "alma", nullptr},
        {13, "alma", nullptr},
        {14, "alma", nullptr},
        {15, "alma", nullptr},
        {19, "alma", nullptr},
        {13, "2024", nullptr}, // no binary number
        {12, "h1 12px 12", "h1 12px 1100"},
        {13, "a 101", "a 5"},
        {16, "color FF0000 fa", "color 16711680 fa"}, // letters alone read as a word in a sentence
        {16, "a fa 1A", "10 250 26"},                 // but not in a list of numbers
        {16, "$ff;", "$255;"},
        {17, "x_1 1", "x_1 0001"},
        {19, "fejezet 4.", "fejezet IV."},
        {20, "Fejezet XIV, Mv", "Fejezet 14, 4000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.text);
        const QString text = QString::fromUtf8(c.text);
        const auto r = TextConversions::convert({c.number, text, "\n", 2});
        if (c.expected) {
            EXPECT_EQ(r.text, QString::fromUtf8(c.expected));
            EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        } else {
            EXPECT_EQ(r.text, text);
            EXPECT_EQ(r.error, nrv::texts().message(183));
        }
    }
}

// A conversion that cannot apply leaves the text and says why in Hungarian.
TEST(TextConversions, FailuresLeaveTheTextAndSayWhy)
{
    LegacyCodePage::setName(QStringLiteral("windows-1250"));
    const struct
    {
        int number;
        const char *text, *why;
    } cases[] = {
        {5, "%E1rv%EDz", "UTF-8"},                           // legacy bytes are no address text
        {6, "árvíz", "UTF-8"},                               // no UTF-8 bytes to read back
        {6, "ŵ", "„ŵ”"},                                     // not even legacy bytes
        {8, "aŵb", "„ŵ”"},                                   // the page cannot hold it
        {9, "ŵ árvíz", "„ŵ”"},                               // the same, after reading back
        {11, "alma körte", "nem hexadecimális kód: „alma”"}, // ordinary words are no codes
        {11, "41 110000", "nem karakterkód: „110000”"},
        {21, "2*(3", "zárójel"},
        {21, "4/0", "Nullával való osztás"},
        {22, "@@@", "nem érvényes Base64"},
        {22, "/w==", "nem UTF-8"}, // a byte FF
        {24, "x", "„x” nem egész szám"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto r = TextConversions::convert({c.number, text, "\n", 2});
        SCOPED_TRACE(std::to_string(c.number) + " " + c.text);
        EXPECT_EQ(r.text, text);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.why))) << r.error.toStdString();
    }
    const auto r = TextConversions::convert({16, "a 123456789ABCDEF01", "\n", 2});
    EXPECT_EQ(r.text, "10 123456789ABCDEF01"); // the run that is too long stays and is reported
    EXPECT_EQ(r.numberErrors.size(), 1);
}

} // namespace
