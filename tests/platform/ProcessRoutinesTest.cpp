#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "RoutineFakes.h"
#include "TestSupport.h"
#include "platform/ProcessRoutines.h"

TEST(ProcessRoutines, CapturesOutputAsText)
{
    FakeMessages messages;
    QString error, output;
    RunCaptureOutput(QStringLiteral("printf '\\303\\251\\n'"), error, false, output);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(output, QStringLiteral("é\n"));

    // Standard error is merged in; output that is no UTF-8 is read in the legacy page.
    RunCaptureOutput(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'a\\365'; printf e >&2")},
                     error, output);
    EXPECT_EQ(output, QStringLiteral("aőe"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(ProcessRoutines, MissingProgramIsReported)
{
    FakeMessages messages;
    QString error, output = QStringLiteral("old");
    RunCaptureOutput(QStringLiteral("/nonexistent/program --x"), error, false, output);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(output.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.contains(QLatin1String("(GetConsoleOutput)")));
}

TEST(ProcessRoutines, SubstitutedValuesCannotChangeTheCommand)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("x"));
    const QString hostile = QStringLiteral("a\"; touch %1; \"b").arg(marker);
    const QString sneaky = QStringLiteral("$(touch %1)'; touch %1; '").arg(marker);
    struct Case { QString commandTemplate; QString value; };
    const Case cases[] = {
        {QStringLiteral("printf %s \"$f\""), hostile},
        {QStringLiteral("printf %s $f"), hostile},
        {QStringLiteral("sh -c \"printf %s $f\""), hostile},   // a shell the user chose: values quoted for it
        {QStringLiteral("/bin/sh -c 'printf %s $f'"), sneaky},
        {QStringLiteral("env LC_ALL=C sh -ec 'printf %s $f'"), sneaky},
    };
    for (const Case& c : cases) {
        const CommandArgs cmd = ExpandCommandTemplate(c.commandTemplate, {{QStringLiteral("$f"), c.value}});
        QString error, output;
        RunCaptureOutput(cmd.program, cmd.arguments, error, output);
        EXPECT_EQ(output, c.value) << c.commandTemplate.toStdString();
        EXPECT_FALSE(QFile::exists(marker)) << c.commandTemplate.toStdString();
    }
    // The literal case of the report: a file name that would touch /tmp/x.
    const bool existedBefore = QFile::exists(QStringLiteral("/tmp/x"));
    const QString literal = QStringLiteral("a\"; touch /tmp/x; \"b");
    for (const char* t : {"printf %s \"$f\"", "sh -c \"printf %s $f\""}) {
        const CommandArgs cmd = ExpandCommandTemplate(QString::fromLatin1(t), {{QStringLiteral("$f"), literal}});
        QString error, output;
        RunCaptureOutput(cmd.program, cmd.arguments, error, output);
        EXPECT_EQ(output, literal);
    }
    if (!existedBefore) {
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x")));
    }

    // A placeholder the user wrapped in single quotes inside shell code stays harmless too.
    const CommandArgs quoted = ExpandCommandTemplate(QStringLiteral("sh -c \"printf %s '$f'\""), {{QStringLiteral("$f"), sneaky}});
    QString error, output;
    RunCaptureOutput(quoted.program, quoted.arguments, error, output);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ProcessRoutines, SplitsCommandLinesWithoutShell)
{
    struct Case { QString line; QStringList args; };
    const Case cases[] = {
        {QStringLiteral("a  b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("tidy -q \"my page.html\""), {QStringLiteral("tidy"), QStringLiteral("-q"), QStringLiteral("my page.html")}},
        {QStringLiteral("echo '$HOME; x' \"\""), {QStringLiteral("echo"), QStringLiteral("$HOME; x"), QString()}},
        {QStringLiteral("a\\ b \"q\\\"q\""), {QStringLiteral("a b"), QStringLiteral("q\"q")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line.toStdString();
}

TEST(ProcessRoutines, TemplateIsExpandedInOnePass)
{
    const CommandArgs cmd = ExpandCommandTemplate(QStringLiteral("tool $t --name=$f"),
                                                  {{QStringLiteral("$t"), QStringLiteral("$f and more")},
                                                   {QStringLiteral("$f"), QStringLiteral("my file.txt")}});
    EXPECT_EQ(cmd.program, QStringLiteral("tool"));
    EXPECT_EQ(cmd.arguments, (QStringList{QStringLiteral("$f and more"), QStringLiteral("--name=my file.txt")}));
}

TEST(ProcessRoutines, DesktopFileExecLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("browser.desktop"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Desktop Action new]\nExec=/nonexistent/other\n[Desktop Entry]\nType=Application\nExec=sh -c %u\n");
    f.close();
    EXPECT_TRUE(ExecProgramOfDesktopFile(path).endsWith(QLatin1String("/sh")));
    EXPECT_TRUE(LocateSystemProgram(QStringLiteral("sh")).endsWith(QLatin1String("/sh")));
    EXPECT_EQ(LocateSystemProgram(QStringLiteral("no-such-program-x")), QStringLiteral("no-such-program-x"));
}

TEST(ProcessRoutines, BrowserGetsTheAddressAsOneArgument)
{
    FakeLauncher launcher;
    const QString address = QStringLiteral("https://x.org/a b?q=\"1\";touch x");
    OpenInBrowser(address);
    if (!DefaultBrowserExe().isEmpty()) {
        ASSERT_EQ(launcher.started.size(), 1);
        EXPECT_EQ(launcher.started.first().args, QStringList{address});
    } else {
        ASSERT_EQ(launcher.opened.size(), 1);
        EXPECT_EQ(launcher.opened.first().host(), QStringLiteral("x.org"));
    }
}
