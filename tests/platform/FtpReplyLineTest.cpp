// The FTP control connection's reply lines: which line ends a reply, and its code.
#include <gtest/gtest.h>

#include "platform/net/module/FtpReplyLine.h"

TEST(FtpReplyLine, OnlyThreeDigitsOfACodeAndABlankEndAReply)
{
    const struct
    {
        const char* line;
        int code;
    } cases[] = {
        {"220 (vsFTPd 3.0.3)\r\n", 220},
        {"234 Proceed with negotiation.\r\n", 234},
        {"530 Login incorrect.\n", 530},
        {"220-Welcome\r\n", 0}, // the first line of several
        {" 220 text of a continuation\r\n", 0},
        {"220", 0},
        // Not reply codes: a sign, a blank or a first digit outside 1-5.
        {" 12 x\r\n", 0},
        {"+12 x\r\n", 0},
        {"-12 x\r\n", 0},
        {"020 (vsFTPd 3.0.3)\r\n", 0},
        {"620 x\r\n", 0},
        {"2x0 x\r\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ftpReply::codeOfLastLine(c.line), c.code) << c.line;
}
