// The standard texts of confirmations, failure reports and required-name checks.
#include <gtest/gtest.h>

#include "core/TextTables.h"
#include "core/messages/MessageTexts.h"

using namespace frame;

TEST(MessageTexts, ConfirmQuestionModes)
{
    // The wording is read from the table, so only the way the parts are joined is checked.
    const QString q = nrv::texts().message(90);
    // Mode 1 puts the name in the given quotes, then a blank line and the question. Mode 0 shows
    // the text alone. An empty name or the unknown mode 7 leaves just the question.
    EXPECT_EQ(confirmQuestion(QStringLiteral("a.txt"), 1, QStringLiteral("\"")), QStringLiteral("\"a.txt\"\r\n\r\n") + q);
    EXPECT_EQ(confirmQuestion(QStringLiteral("Delete?"), 0, QString()), QStringLiteral("Delete?"));
    EXPECT_EQ(confirmQuestion(QString(), 1, QStringLiteral("\"")), q);
    EXPECT_EQ(confirmQuestion(QStringLiteral("x"), 7, QString()), q);
}

TEST(MessageTexts, FailureReports)
{
    EXPECT_EQ(errorReportText(QString()), nrv::texts().message(2));
    // This report puts the detail in brackets and quotes, while operationFailedText below adds it
    // as it is on a second line.
    EXPECT_EQ(errorReportText(QStringLiteral("disk full")), nrv::texts().message(2) + QStringLiteral("\r\n(\"disk full\")"));
    // Access key and dots go; no detail keeps it on one line.
    EXPECT_EQ(operationFailedText(QStringLiteral("&Mentés..."), QString()), nrv::texts().message(2) + QStringLiteral(" (Mentés)"));
    EXPECT_EQ(operationFailedText(QStringLiteral("Create"), QStringLiteral("boom")),
              nrv::texts().message(2) + QStringLiteral(" (Create)\r\nboom"));
}

TEST(MessageTexts, RequiredNameChecks)
{
    // An empty name is refused even at level 1.
    EXPECT_EQ(requiredNameMessage(QString(), QStringLiteral("Név:"), 1), nrv::texts().message(105) + QStringLiteral("\r\nNév"));
    // A blank is not plain from level 2; the caption loses its colon.
    const QString blank = requiredNameMessage(QStringLiteral("my site"), QStringLiteral("Név:"), 2);
    EXPECT_FALSE(blank.isEmpty());
    EXPECT_FALSE(blank.contains(QStringLiteral("Név:")));
    EXPECT_TRUE(requiredNameMessage(QStringLiteral("my site"), QStringLiteral("Név:"), 1).isEmpty());
    // Path characters only from level 3.
    EXPECT_FALSE(requiredNameMessage(QStringLiteral("a:b"), QStringLiteral("Név"), 3).isEmpty());
    // The same name passes one level lower, which shows where the stricter check begins.
    EXPECT_TRUE(requiredNameMessage(QStringLiteral("a:b"), QStringLiteral("Név"), 2).isEmpty());
}

TEST(MessageTexts, LongReportHeader)
{
    // The outer blanks are trimmed, and $DATE$ is replaced by the time of day with two digits in
    // each part, so 9:05:01 reads "09:05:01".
    EXPECT_EQ(longReportHeader(QStringLiteral("  <$DATE$ $filename$>  "), QTime(9, 5, 1), QStringLiteral("a.html")),
              QStringLiteral("<09:05:01 a.html>"));
}
