/*
 * Checks how a command name is settled so that it clashes neither with the titles nor with the
 * names in use. A scripted prompt stands in for the input box, and ask passes it along with the
 * two fixed lists. The flag given to ask decides whether a taken name is refused with a message or
 * asked about again.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/routines/CommandNames.h"

TEST(CommandNames, UniqueCommandNames)
{
    FakeMessages messages;
    const QStringList titles = {QStringLiteral("Tidy")};
    const QStringList commands = {QStringLiteral("Build")};
    QStringList answers;
    QStringList captions;
    const NamePrompt prompt = [&](const QString& caption, const QString&, bool& ok) {
        captions << caption;
        // An empty queue acts as a cancelled prompt.
        ok = !answers.isEmpty();
        return ok ? answers.takeFirst() : QString();
    };
    auto ask = [&](const QString& name, bool again) { return askUniqueCommandName(name, again, titles, commands, prompt); };

    EXPECT_EQ(ask(QString(), false), QString());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(ask(QStringLiteral("Deploy"), false), QStringLiteral("Deploy"));
    EXPECT_EQ(ask(QStringLiteral("tidy"), false), QString()); // titles ignore case
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().text, QString(nrv::texts().message(5)).replace(QLatin1String("%s"), QLatin1String("\n")));
    EXPECT_EQ(ask(QStringLiteral("build"), false), QStringLiteral("build")); // names do not
    // Build is in the name list with the same case, so it is refused and the prompt comes back for
    // Publish.
    answers = {QStringLiteral("Build"), QStringLiteral("Publish")};
    EXPECT_EQ(ask(QStringLiteral("Tidy"), true), QStringLiteral("Publish"));
    EXPECT_EQ(captions.last(), nrv::texts().word(11));
    answers.clear();
    EXPECT_EQ(ask(QStringLiteral("Tidy"), true), QString()); // cancelled
}
