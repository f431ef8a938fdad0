#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/routines/FailureMessages.h"

TEST(FailureMessages, BadNumbersNameTheirField)
{
    FakeMessages m;
    qint32 v = 99;
    EXPECT_FALSE(StrToIntChecked(QStringLiteral("12a"), QStringLiteral("Width:"), v));
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_EQ(m.shown[0].text, nrv::texts().message(92) + QStringLiteral("\nWidth"));
    EXPECT_EQ(m.shown[0].kind, QStringLiteral("info"));
    EXPECT_FALSE(StrToIntChecked(QStringLiteral("12a"), QString(), v));
    EXPECT_TRUE(StrToIntChecked(QStringLiteral("$1F"), QStringLiteral("Width:"), v));
    EXPECT_EQ(v, 31);
    qint64 big = 0;
    EXPECT_FALSE(StrToInt64Checked(QStringLiteral("x"), QStringLiteral("Size"), big));
    EXPECT_EQ(m.shown.size(), 2);
    EXPECT_EQ(m.shown[1].text, nrv::texts().message(92) + QStringLiteral("\nSize"));
}

TEST(FailureMessages, PlainQuotedAndConditionalMessages)
{
    FakeMessages m;
    ShowQuotedMessage(QStringLiteral("x"));
    ShowQuotedMessage(QStringLiteral("\"y"));
    ShowQuotedMessage(QString());
    PlainMessage(QString());
    ASSERT_EQ(m.shown.size(), 4);
    EXPECT_EQ(m.shown[0].text, QStringLiteral("\"x\""));
    EXPECT_EQ(m.shown[1].text, QStringLiteral("\"y"));
    EXPECT_EQ(m.shown[2].text, QStringLiteral("\"\""));
    EXPECT_EQ(m.shown[3].text, QStringLiteral("\"\""));
    EXPECT_EQ(InfoUnless(1, QStringLiteral("no")), 1);
    EXPECT_EQ(InfoUnless(0, QStringLiteral("shown")), 0);
    EXPECT_EQ(m.shown.size(), 5);
    EXPECT_EQ(m.shown.last().level, 0);
    EXPECT_TRUE(IsMissingValue(QString(), QStringLiteral("Név")));
    EXPECT_EQ(m.shown.last().text, nrv::texts().message(105) + QStringLiteral("\nNév"));
    EXPECT_FALSE(IsMissingValue(QStringLiteral("x"), QStringLiteral("Név")));
    EXPECT_EQ(m.shown.size(), 6);
}

TEST(FailureMessages, FailuresOfPureRoutinesAreShown)
{
    FakeMessages m;
    QString result;
    EXPECT_TRUE(EvaluateExpressionOrWarn(QStringLiteral("1+2"), result, true));
    EXPECT_FALSE(EvaluateExpressionOrWarn(QStringLiteral("4/0"), result, false));
    EXPECT_TRUE(m.shown.isEmpty());
    EXPECT_FALSE(EvaluateExpressionOrWarn(QStringLiteral("4/0"), result, true));
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_EQ(m.shown[0].text, QStringLiteral("Division by zero"));
    EXPECT_EQ(m.shown[0].level, 2);

    EXPECT_TRUE(MatchWildcardOrWarn(QStringLiteral("abcdefgh"), QStringLiteral("a*b*c*d*e*f*g*h*")));
    EXPECT_EQ(m.shown.size(), 1);
    EXPECT_FALSE(MatchWildcardOrWarn(QStringLiteral("abcdefghi"), QStringLiteral("a*b*c*d*e*f*g*h*i*")));
    ASSERT_EQ(m.shown.size(), 2);
    EXPECT_EQ(m.shown[1].text, nrv::texts().message(2) + QStringLiteral(" (abcdefghi , a*b*c*d*e*f*g*h*i*)"));
    EXPECT_EQ(m.shown[1].level, 2);

    QTemporaryDir dir;
    EXPECT_FALSE(FileExistsOrSay(dir.filePath(QStringLiteral("none")), QStringLiteral("hiányzik")));
    ASSERT_EQ(m.shown.size(), 3);
    EXPECT_EQ(m.shown[2].text, QStringLiteral("hiányzik"));
    EXPECT_FALSE(FileExistsOrSay(dir.filePath(QStringLiteral("none")), QString()));
    EXPECT_EQ(m.shown.size(), 3);
}
