#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "utils/CommandLine.h"

TEST(CommandLine, SplitsCommandLinesWithoutShell)
{
    struct Case
    {
        QString line;
        QStringList args;
    };
    const Case cases[] = {
        {QStringLiteral("a  b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("tidy -q \"my page.html\""), {QStringLiteral("tidy"), QStringLiteral("-q"), QStringLiteral("my page.html")}},
        {QStringLiteral("echo '$HOME; x' \"\""), {QStringLiteral("echo"), QStringLiteral("$HOME; x"), QString()}},
        {QStringLiteral("a\\ b \"q\\\"q\""), {QStringLiteral("a b"), QStringLiteral("q\"q")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.args) << c.line.toStdString();
}

TEST(CommandLine, TemplateIsExpandedInOnePass)
{
    const CommandArgs cmd = expandCommandTemplate(
        QStringLiteral("tool $t --name=$f"),
        {{QStringLiteral("$t"), QStringLiteral("$f and more")}, {QStringLiteral("$f"), QStringLiteral("my file.txt")}});
    EXPECT_EQ(cmd.program, QStringLiteral("tool"));
    EXPECT_EQ(cmd.arguments, (QStringList{QStringLiteral("$f and more"), QStringLiteral("--name=my file.txt")}));
    EXPECT_EQ(shellQuote(QStringLiteral("it's")), QStringLiteral("'it'\\''s'"));
}

// A program named on its own keeps its blanks and is still known as a shell; an argument only
// its placeholders emptied is left out when asked, a literal "" stays.
TEST(CommandLine, ArgumentsOfAProgramNamedOnItsOwn)
{
    const QList<QPair<QString, QString>> values{{QStringLiteral("$t"), QString()}, {QStringLiteral("$l"), QStringLiteral("a; b")}};
    const CommandArgs shell = expandCommandArguments(QStringLiteral("/opt/my tools/bash"), QStringLiteral("-c \"echo $l$t\" $t"), values);
    EXPECT_EQ(shell.program, QStringLiteral("/opt/my tools/bash"));
    EXPECT_EQ(shell.arguments,
              (QStringList{QStringLiteral("-c"), QStringLiteral("echo \"${1}\"\"${2}\""), QString(), QStringLiteral("a; b"), QString()}));
    EXPECT_EQ(expandCommandArguments(QStringLiteral("tool"), QStringLiteral("$t \"\" x$t"), values, true).arguments,
              (QStringList{QString(), QStringLiteral("x")}));
}
