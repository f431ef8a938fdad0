/*
 * Runs real programs and checks what is captured from them: the decoded text, the error and the
 * messages shown. The last test first fills a command template with expandCommandTemplate and then
 * runs the resulting program and argument list, so it covers both steps together. It needs a
 * system with sh, printf, env and touch.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/routines/ProgramOutput.h"
#include "utils/CommandLine.h"

TEST(ProgramOutput, CapturesOutputAsText)
{
    FakeMessages messages;
    QString error, output;
    // printf turns the octal escapes into the bytes C3 A9, the UTF-8 form of é, so the test covers
    // decoding and not just copying of the command's text.
    runAndCaptureOutput(QStringLiteral("printf '\\303\\251\\n'"), error, false, output);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(output, QStringLiteral("é\n"));

    // Standard error is merged in; output that is no UTF-8 is read in the legacy page.
    runAndCaptureOutput(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'a\\365'; printf e >&2")}, error, output);
    // The byte F5 cannot occur in UTF-8, so the output as a whole is read in the legacy page,
    // where it is ő. The e written to standard error follows in the same string.
    EXPECT_EQ(output, QStringLiteral("aőe"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(ProgramOutput, MissingProgramIsReported)
{
    FakeMessages messages;
    // The old text shows that a failed start clears the output instead of leaving the previous
    // result in place.
    QString error, output = QStringLiteral("old");
    runAndCaptureOutput(QStringLiteral("/nonexistent/program --x"), error, false, output);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(output.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.startsWith(nrv::texts().message(2) + QStringLiteral(" (GetConsoleOutput) ")));
    EXPECT_EQ(messages.shown.first().level, 1);
    runAndCaptureOutput(QStringLiteral("  "), error, false, output); // no program at all
    // The whole error is compared here, not just its start: with a blank command nothing follows
    // the prefix.
    EXPECT_EQ(error, nrv::texts().message(2) + QStringLiteral(" (GetConsoleOutput) "));
    EXPECT_EQ(messages.shown.size(), 2);
}

TEST(ProgramOutput, SubstitutedValuesCannotChangeTheCommand)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("x"));
    // This value closes a double quote, runs touch and opens a quote again; the marker file would
    // appear if a shell ever read the value as code.
    const QString hostile = QStringLiteral("a\"; touch %1; \"b").arg(marker);
    // This one tries command substitution first and then breaks out of single quotes, for the
    // templates whose script stands in single quotes.
    const QString sneaky = QStringLiteral("$(touch %1)'; touch %1; '").arg(marker);
    struct Case
    {
        QString commandTemplate;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("printf %s \"$f\""), hostile},         {QStringLiteral("printf %s $f"), hostile},
        {QStringLiteral("sh -c \"printf %s $f\""), hostile}, // a shell the user chose: values quoted for it
        {QStringLiteral("/bin/sh -c 'printf %s $f'"), sneaky}, {QStringLiteral("env LC_ALL=C sh -ec 'printf %s $f'"), sneaky},
    };
    for (const Case& c : cases) {
        // The first two templates run printf directly, so the value only has to stay one argument.
        // In the others a shell reads the script, so the value must also be quoted for that shell.
        const CommandArgs cmd = expandCommandTemplate(c.commandTemplate, {{QStringLiteral("$f"), c.value}});
        QString error, output;
        runAndCaptureOutput(cmd.program, cmd.arguments, error, output);
        EXPECT_EQ(output, c.value) << c.commandTemplate.toStdString();
        // The marker is shared by the cases, so once one of them creates it the later ones fail as
        // well; look at the first failure.
        EXPECT_FALSE(QFile::exists(marker)) << c.commandTemplate.toStdString();
    }
    // The literal case of the report: a file name that would touch /tmp/x.
    const bool existedBefore = QFile::exists(QStringLiteral("/tmp/x"));
    const QString literal = QStringLiteral("a\"; touch /tmp/x; \"b");
    for (const char* t : {"printf %s \"$f\"", "sh -c \"printf %s $f\""}) {
        const CommandArgs cmd = expandCommandTemplate(QString::fromLatin1(t), {{QStringLiteral("$f"), literal}});
        QString error, output;
        runAndCaptureOutput(cmd.program, cmd.arguments, error, output);
        EXPECT_EQ(output, literal);
    }
    // A file left by something else would fail this check for no reason, so it only counts when
    // the path was free before the loop.
    if (!existedBefore) {
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x")));
    }

    // A placeholder the user wrapped in single quotes inside shell code stays harmless too.
    const CommandArgs quoted = expandCommandTemplate(QStringLiteral("sh -c \"printf %s '$f'\""), {{QStringLiteral("$f"), sneaky}});
    QString error, output;
    runAndCaptureOutput(quoted.program, quoted.arguments, error, output);
    // Only the missing marker is checked: with the user's own quotes around the placeholder, the
    // exact output is not promised here.
    EXPECT_FALSE(QFile::exists(marker));
}
