// The colour dialog keeps the source's form; downloaded names stay inside their folder.
#include <gtest/gtest.h>

#include "utils/ColorForms.h"
#include "utils/DownloadNames.h"

TEST(ColorForms, ResultKeepsTheSourceForm)
{
    const int green = 0x00FF00; // red low byte: pure green is 0x00FF00 here too
    const int orange = 255 + 128 * 256;
    struct Case
    {
        const char* source;
        int color;
        bool given;
        const char* result;
    };
    const Case cases[] = {
        {"#FF0000", green, false, "#00ff00"},
        {"#ff0000", orange, true, "ff8000"}, // the caller's own text comes back without "#"
        {"255", orange, false, "33023"},
        {"", green, false, "65280"}, // an empty text counts as the number 0
        {"10, 20;30", orange, false, "255, 128;0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorResultText(QString::fromLatin1(c.source), c.color, c.given), QString::fromLatin1(c.result)) << c.source;
    EXPECT_EQ(parseColorSource("#00FF00").form, 1);
    EXPECT_EQ(parseColorSource("#00FF00").color, green);
    EXPECT_EQ(parseColorSource("1,2,3").form, 3);
}

TEST(DownloadNames, OnlyAPlainBaseNameSurvives)
{
    struct Case
    {
        const char* address;
        const char* name;
    };
    const Case cases[] = {
        {"https://example.org/files/setup.exe", "setup.exe"},
        {"https://example.org/a/b.zip?x=1#top", "b.zip"},
        {"https://example.org/..%5C..%5Cevil.sh", "evil.sh"},
        {"https://example.org/x/..\\..\\run.bat", "run.bat"},
        {"https://example.org/%2E%2E", ""},
        {"https://example.org/.hidden", "hidden"},
        {"https://example.org/a%0Ab.txt", "ab.txt"},
        {"https://example.org/a%C2%89b%7F.zip", "ab.zip"}, // C1 controls and DEL, percent-encoded
        {"https://example.org/x/c\x9B.zip", "c.zip"},      // a raw C1 control (Latin-1 here)
        {"https://example.org/", "download"},
        {"https://example.org", "download"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safeDownloadName(QString::fromLatin1(c.address)), QString::fromLatin1(c.name)) << c.address;
}
