// How captions, numbers and times read in messages.
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/messages/DisplayTextRules.h"

using namespace frame;

TEST(DisplayTextRules, ThousandsGrouping)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"1234567", "1.234.567"}, {"1000", "1.000"}, {"123", "123"}, {"", ""}, {"123456", "123.456"},
    };
    // Groups are counted from the right, and no dot goes in front of a full first group: "123456"
    // gives "123.456".
    for (const auto& c : cases)
        EXPECT_EQ(groupThousands(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(DisplayTextRules, WordSeparators)
{
    for (char c : {' ', '?', '\t', '\0', '(', '\\', '=', '.'})
        EXPECT_TRUE(isWordSeparator(c)) << int(c);
    // '\xE9' is negative where char is signed, so bytes above 127 have to be handled as well.
    for (char c : {'-', '_', 'a', '0', '#', '\xE9'})
        EXPECT_FALSE(isWordSeparator(c)) << int(c);
}

TEST(DisplayTextRules, DateStampPattern)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9));
    // Here "mm" follows the year and is the month, 03, while "nn" gives the minutes, 08. Doubled
    // letters pad to two digits; single ones do not.
    EXPECT_EQ(formatStamp(QStringLiteral("yyyy.mm.dd. hh:nn:ss"), t), QStringLiteral("2024.03.05. 07:08:09"));
    // "mm" right after an hour means minutes; quoted text is copied.
    EXPECT_EQ(formatStamp(QStringLiteral("hh:mm 'at' d/m/yy"), t), QStringLiteral("07:08 at 5/3/24"));
}
