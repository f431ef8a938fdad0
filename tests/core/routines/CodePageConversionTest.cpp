// The one way text goes into and out of the code pages: pages by number (the list file's too),
// each page's own question mark for what it lacks, undefined bytes left out and told.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/routines/CodePageConversion.h"

TEST(CodePageConversion, ReadsAndWritesPagesByNumber)
{
    const struct
    {
        int page;
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {1250, "őű", "\xF5\xFB"},
        {28592, "ő", "\xF5"},
        {65001, "ő", "\xC5\x91"},
        {10029, "őű", "\xCE\xF5"},                          // Mac Central European
        {37, "Az?", "\xC1\xA9\x6F"},                        // EBCDIC
        {1200, "a😀", QByteArray("a\0\x3D\xD8\x00\xDE", 6)}, // UTF-16 little-endian, no mark
        {50220, "a日", "a\x1B$BF|\x1B(B"},                  // ISO-2022-JP, back in ASCII at the end
        {1250, "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto encoded = CodePageConversion::encode(text, c.page);
        ASSERT_TRUE(encoded) << c.page;
        EXPECT_EQ(encoded->bytes, c.bytes) << c.page;
        EXPECT_EQ(encoded->missing, 0) << c.page;
        const auto decoded = CodePageConversion::decode(c.bytes, c.page);
        ASSERT_TRUE(decoded) << c.page;
        EXPECT_EQ(decoded->text, text) << c.page;
        EXPECT_FALSE(decoded->dropped) << c.page;
    }
    // No such page, and no name for it.
    EXPECT_EQ(CodePageConversion::encode(QStringLiteral("abc"), 12345), std::nullopt);
    EXPECT_EQ(CodePageConversion::decode("abc", 12345), std::nullopt);
    EXPECT_EQ(CodePageConversion::decode("abc", 0), std::nullopt);
}

// A character the page lacks becomes the page's own question mark, in the state a shifting page
// is in, and is counted.
TEST(CodePageConversion, WritesWhatAPageLacksAsItsOwnQuestionMark)
{
    const struct
    {
        int page;
        const char* text;
        QByteArray bytes;
        int missing;
        const char* first;
    } cases[] = {
        {1252, "aőbű", "a?b?", 2, "ő"},
        {37, "a€", "\x81\x6F", 1, "€"},
        {1047, "😀", "\x6F", 1, "😀"},                                // one character, not its two halves
        {50220, "日€本", "\x1B$BF|\x1B(B?\x1B$BK\\\x1B(B", 1, "€"}, // "?" in ASCII between the kanji
        {20290, "A€", "\xC1\x6F", 1, "€"},                          // EBCDIC Katakana
        {709, "1\u060C€", "1,?", 1, "€"},                           // the Arabic 7-bit page: its "؟" is 0x3F
    };
    for (const auto& c : cases) {
        const auto encoded = CodePageConversion::encode(QString::fromUtf8(c.text), c.page);
        ASSERT_TRUE(encoded) << c.page;
        EXPECT_EQ(encoded->bytes.toHex(' '), c.bytes.toHex(' ')) << c.page;
        EXPECT_EQ(encoded->missing, c.missing) << c.page;
        EXPECT_EQ(encoded->firstMissing, QString::fromUtf8(c.first)) << c.page;
    }
}

// Bytes the page does not define are left out and told; a character cut off at the end too.
TEST(CodePageConversion, LeavesOutAndTellsBytesAPageDoesNotDefine)
{
    const struct
    {
        int page;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {1250, "a\x81\x83z", "az"},
        {65001, "a\xFF\xC3", "a"},
        {1200,
         QByteArray("a\0\x00\xDC"
                    "b",
                    5),
         "a"}, // a lone low surrogate, then half a unit
        {932,
         "\x82\xA0"
         "a\x80",
         "\xE3\x81\x82"
         "a"}, // Shift-JIS: a kana, then no character
    };
    for (const auto& c : cases) {
        const auto decoded = CodePageConversion::decode(c.bytes, c.page);
        ASSERT_TRUE(decoded) << c.page;
        EXPECT_EQ(decoded->text, QString::fromUtf8(c.text)) << c.page;
        EXPECT_TRUE(decoded->dropped) << c.page;
    }
}

// A page only the list file "Kódlapok" names is read by the name it gives there.
TEST(CodePageConversion, PageOnlyTheListFileNamesGoesByItsName)
{
    TempProgramFolder folder;
    EXPECT_EQ(CodePageConversion::decode("\xA1", 8859), std::nullopt);
    writeFileBytes(CodePageConversion::listFile(), "28592 |iso-8859-2 |Latin 2\r\n8859 |ISO-8859-16 |Latin 10\r\n");
    EXPECT_EQ(CodePageConversion::listedPages().size(), 2);
    EXPECT_EQ(CodePageConversion::iconvName(8859), QStringLiteral("ISO-8859-16"));
    EXPECT_EQ(CodePageConversion::decode("\xA1", 8859)->text, QStringLiteral("\u0104"));
    // The built-in name wins for a built-in page.
    EXPECT_EQ(CodePageConversion::iconvName(28592), QStringLiteral("ISO-8859-2"));
}
