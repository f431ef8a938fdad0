#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <iterator>

#include "utils/EscapedText.h"

// The scrambled-file header showed as raw control bytes in its options field.
TEST(EscapedText, HeaderWithControlBytesShowedAsRawText)
{
    // With a NUL byte inside, so the length is given.
    const char16_t raw[] = u"MZP \u0002   \u0004 \u000F \u02D9\u02D9  \u00B8\u0000x\\y\u200B";
    const QString header = QString::fromUtf16(raw, qsizetype(std::size(raw)) - 1);
    const QString shown = escapeUnprintable(header);
    EXPECT_EQ(shown, QStringLiteral("MZP \\x02   \\x04 \\x0F \\u02D9\\u02D9  \\xB8\\x00x\\\\y\\u200B"));
    for (const QChar c : shown)
        EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F) << int(c.unicode());
    EXPECT_EQ(unescapeUnprintable(shown), header);

    struct Case
    {
        const char16_t* typed;
        const char16_t* value;
    };
    const Case cases[] = {{u"a\\q", u"a\\q"}, {u"\\x4", u"\\x4"}, {u"\\x41\\u00e9", u"A\u00E9"}, {u"end\\", u"end\\"}};
    for (const Case& c : cases)
        EXPECT_EQ(unescapeUnprintable(QString::fromUtf16(c.typed)), QString::fromUtf16(c.value));
}
