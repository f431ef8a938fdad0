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
