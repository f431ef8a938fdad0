/*
 * Checks that a line end converts to and from its name and its bytes, and that text splits at CR
 * LF, LF and CR alike. The first test runs one table in both directions. The second takes Qt's own
 * regular-expression split as the expected answer, so no list of pieces is written out by hand.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "QtPrinters.h"
#include "utils/LineEnd.h"

TEST(LineEnd, OneMappingBetweenValueNameAndBreak)
{
    struct Case
    {
        LineEnd end;
        const char* name;
        const char* bytes;
    };
    for (const Case& c : {Case{LineEnd::CRLF, "CRLF", "\r\n"}, Case{LineEnd::LF, "LF", "\n"}, Case{LineEnd::CR, "CR", "\r"}}) {
        EXPECT_EQ(lineEndName(c.end), QString::fromLatin1(c.name));
        EXPECT_EQ(lineEndFromName(QString::fromLatin1(c.name)), c.end);
        EXPECT_EQ(lineEndFromName(QString::fromLatin1(c.name).toLower()), c.end) << c.name; // stored in any case
        EXPECT_EQ(lineBreakBytes(c.end).toByteArray(), QByteArray(c.bytes));
        EXPECT_EQ(lineBreak(c.end), QString::fromLatin1(c.bytes));
    }
    // Nothing stored: unknown; anything else stored stands for CR LF.
    EXPECT_FALSE(lineEndFromName(u" ").has_value());
    EXPECT_EQ(lineEndFromName(u"Windows"), LineEnd::CRLF);
    EXPECT_EQ(lineEndFromName(u" lf "), LineEnd::LF);
}

TEST(LineEnd, SplitsAtEveryKindOfBreakAsTheRegularExpressionSplitDoes)
{
    // CR LF must come first in the alternation so that a pair counts as one break; with CR tried
    // first, "a\r\nb" would give an empty piece between a and b.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    for (const char* text : {"", "a", "a\r\nb", "a\nb\rc", "a\r\r\nb", "\n", "\r\n\r\n", "a\n\nb\r", "\ra\n\r", "a\n\r"}) {
        const QString t = QString::fromLatin1(text);
        EXPECT_EQ(splitAtLineBreaks(t), t.split(breaks)) << text;
        EXPECT_EQ(splitAtLineBreaks(t, Qt::SkipEmptyParts), t.split(breaks, Qt::SkipEmptyParts)) << text;
    }
}
