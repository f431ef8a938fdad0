/*
 * Checks the wrappers that turn a failed conversion, calculation, match or file check into a
 * message for the user. Results come back through the return value and output arguments, while
 * FakeMessages collects what would have been shown. The message count runs on through each test,
 * so a count that stays the same proves that a call was silent.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/routines/FailureMessages.h"

TEST(FailureMessages, BadNumbersNameTheirField)
{
    FakeMessages m;
    qint32 v = 99;
    // The label loses its closing colon before it goes under the message, so Width: is shown as
    // Width.
    EXPECT_FALSE(parseIntOrWarn(QStringLiteral("12a"), QStringLiteral("Width:"), v));
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_EQ(m.shown[0].text, nrv::texts().message(92) + QStringLiteral("\nWidth"));
    EXPECT_EQ(m.shown[0].kind, QStringLiteral("info"));
    // An empty label still makes the call fail, but silently: the count is 2 only after the later
    // Size failure.
    EXPECT_FALSE(parseIntOrWarn(QStringLiteral("12a"), QString(), v));
    // A leading $ marks a hexadecimal number: 1F is 1 * 16 + 15 = 31.
    EXPECT_TRUE(parseIntOrWarn(QStringLiteral("$1F"), QStringLiteral("Width:"), v));
    EXPECT_EQ(v, 31);
    qint64 big = 0;
    EXPECT_FALSE(parseInt64OrWarn(QStringLiteral("x"), QStringLiteral("Size"), big));
    EXPECT_EQ(m.shown.size(), 2);
    EXPECT_EQ(m.shown[1].text, nrv::texts().message(92) + QStringLiteral("\nSize"));
}

TEST(FailureMessages, PlainQuotedAndConditionalMessages)
{
    FakeMessages m;
    showQuotedMessage(QStringLiteral("x"));
    // Text that already starts with a quote is left as it is, even without a closing one.
    showQuotedMessage(QStringLiteral("\"y"));
    showQuotedMessage(QString());
    showPlainMessage(QString());
    ASSERT_EQ(m.shown.size(), 4);
    EXPECT_EQ(m.shown[0].text, QStringLiteral("\"x\""));
    EXPECT_EQ(m.shown[1].text, QStringLiteral("\"y"));
    EXPECT_EQ(m.shown[2].text, QStringLiteral("\"\""));
    EXPECT_EQ(m.shown[3].text, QStringLiteral("\"\""));
    EXPECT_EQ(reportUnlessOk(1, QStringLiteral("no")), 1);
    EXPECT_EQ(reportUnlessOk(0, QStringLiteral("shown")), 0);
    EXPECT_EQ(m.shown.size(), 5);
    EXPECT_EQ(m.shown.last().level, 0);
    EXPECT_TRUE(isMissingValue(QString(), QStringLiteral("Név")));
    EXPECT_EQ(m.shown.last().text, nrv::texts().message(105) + QStringLiteral("\nNév"));
    EXPECT_FALSE(isMissingValue(QStringLiteral("x"), QStringLiteral("Név")));
    EXPECT_EQ(m.shown.size(), 6);
}

TEST(FailureMessages, FailuresOfPureRoutinesAreShown)
{
    FakeMessages m;
    QString result;
    EXPECT_TRUE(evaluateExpressionOrWarn(QStringLiteral("1+2"), result, true));
    // The last argument switches the message on; the result is false either way.
    EXPECT_FALSE(evaluateExpressionOrWarn(QStringLiteral("4/0"), result, false));
    EXPECT_TRUE(m.shown.isEmpty());
    EXPECT_FALSE(evaluateExpressionOrWarn(QStringLiteral("4/0"), result, true));
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_EQ(m.shown[0].text, QStringLiteral("Nullával való osztás: 4/0"));
    EXPECT_EQ(m.shown[0].level, 2);

    // Eight stars are within the limit. The next pattern would fit its text too, but its ninth
    // star makes the match fail with a warning.
    EXPECT_TRUE(matchWildcardOrWarn(QStringLiteral("abcdefgh"), QStringLiteral("a*b*c*d*e*f*g*h*")));
    EXPECT_EQ(m.shown.size(), 1);
    EXPECT_FALSE(matchWildcardOrWarn(QStringLiteral("abcdefghi"), QStringLiteral("a*b*c*d*e*f*g*h*i*")));
    ASSERT_EQ(m.shown.size(), 2);
    EXPECT_EQ(m.shown[1].text, nrv::texts().message(2) + QStringLiteral(" (abcdefghi , a*b*c*d*e*f*g*h*i*)"));
    EXPECT_EQ(m.shown[1].level, 2);

    QTemporaryDir dir;
    EXPECT_FALSE(fileExistsOrSay(dir.filePath(QStringLiteral("none")), QStringLiteral("hiányzik")));
    ASSERT_EQ(m.shown.size(), 3);
    EXPECT_EQ(m.shown[2].text, QStringLiteral("hiányzik"));
    // With an empty text a missing file is still false, but nothing is shown.
    EXPECT_FALSE(fileExistsOrSay(dir.filePath(QStringLiteral("none")), QString()));
    EXPECT_EQ(m.shown.size(), 3);
}
