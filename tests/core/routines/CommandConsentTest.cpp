// Commands that place a document's text or a file name as text are asked about once per
// template.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/routines/CommandConsent.h"
#include "core/settings/Setting.h"
#include "utils/CommandLine.h"

TEST(CommandConsent, AYesHoldsForTheTemplateUntilItChanges)
{
    FakeSettings settings;
    FakeMessages messages;
    const QString templ = QStringLiteral("tool\n--out=$f");
    const CommandArgs asking{QStringLiteral("tool"), {QStringLiteral("--out=it's a file")}, true};

    // Nothing placed as text: it runs without a question.
    EXPECT_TRUE(commandconsent::mayRun(CommandArgs{QStringLiteral("tool"), {QStringLiteral("x")}, false}, templ));
    EXPECT_TRUE(messages.shown.isEmpty());

    // No (or the box closed): it does not run, and the next run asks again.
    messages.answer = Answer::No;
    EXPECT_FALSE(commandconsent::mayRun(asking, templ));
    EXPECT_FALSE(commandconsent::mayRun(asking, templ));
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("yes-no"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("tool '--out=it'\\''s a file'"))); // the line as it would run

    // Yes: it runs, and later runs of the same template do not ask, whatever the values.
    messages.answer = Answer::Yes;
    EXPECT_TRUE(commandconsent::mayRun(asking, templ));
    messages.answer = Answer::No;
    EXPECT_TRUE(commandconsent::mayRun(CommandArgs{QStringLiteral("tool"), {QStringLiteral("--out=other")}, true}, templ));
    EXPECT_EQ(messages.shown.size(), 3);
    // A changed template asks again; the settings keep a hash, not the command.
    EXPECT_FALSE(commandconsent::mayRun(asking, templ + QLatin1Char(' ')));
    EXPECT_EQ(messages.shown.size(), 4);
    const QString stored = settings.text(Setting::ProgramAgreedCommands);
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(QStringLiteral("tool")));
}

// The list keeps the latest agreements; an old one is asked about again.
TEST(CommandConsent, OnlyTheLatestAgreementsAreKept)
{
    FakeSettings settings;
    for (int i = 0; i < 250; ++i)
        commandconsent::remember(QString::number(i));
    EXPECT_TRUE(commandconsent::isAgreed(QStringLiteral("249")));
    EXPECT_TRUE(commandconsent::isAgreed(QStringLiteral("50")));
    EXPECT_FALSE(commandconsent::isAgreed(QStringLiteral("49")));
    commandconsent::remember(QStringLiteral("50")); // agreed again: it becomes the latest
    commandconsent::remember(QStringLiteral("new"));
    EXPECT_TRUE(commandconsent::isAgreed(QStringLiteral("50")));
    EXPECT_FALSE(commandconsent::isAgreed(QStringLiteral("51")));
}
