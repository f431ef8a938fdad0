#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "HostileCommands.h"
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
    const QList<CommandValue> values{{QStringLiteral("$t"), QString()}, {QStringLiteral("$l"), QStringLiteral("a; b")}};
    const CommandArgs shell = expandCommandArguments(QStringLiteral("/opt/my tools/bash"), QStringLiteral("-c \"echo $l$t\" $t"), values);
    EXPECT_EQ(shell.program, QStringLiteral("/opt/my tools/bash"));
    EXPECT_EQ(shell.arguments,
              (QStringList{QStringLiteral("-c"), QStringLiteral("echo \"${1}\"\"${2}\""), QString(), QStringLiteral("a; b"), QString()}));
    EXPECT_EQ(expandCommandArguments(QStringLiteral("tool"), QStringLiteral("$t \"\" x$t"), values, true).arguments,
              (QStringList{QString(), QStringLiteral("x")}));
}

// Every template of the hostile table, filled by the routine every path goes through: the value
// reaches each program as data, or the command is marked to ask first.
TEST(CommandLine, HostileValuesRunAsDataOrAskFirst)
{
    QTemporaryDir scratch;
    for (const QString& value : hostile::values())
        hostile::expectDataOrStopped(scratch.path(), value, [&](const QStringList& words) {
            const QString line = hostile::commandLine(words, QStringLiteral("$v"));
            const CommandArgs command = expandCommandTemplate(line, {{QStringLiteral("$v"), value}});
            return hostile::Filled{command, command.needsConsent, line};
        });
}

// A placeholder the user quoted inside the script keeps those quotes: the name with its suffix
// is one word, so the backup goes and the unrelated file stays.
TEST(CommandLine, AQuotedPlaceholderStaysOneWordWithItsSuffix)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("important notes.txt"));
    for (const QString& file : {dir.filePath(QStringLiteral("important")), name + QStringLiteral(".bak")}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const CommandArgs cmd = expandCommandTemplate(QStringLiteral("sh -c \"rm -f \\\"$n.bak\\\"\""), {{QStringLiteral("$n"), name}});
    EXPECT_EQ(cmd.arguments, (QStringList{QStringLiteral("-c"), QStringLiteral("rm -f \"${1}.bak\""), QStringLiteral("sh"), name}));
    hostile::output(dir.path(), cmd.program, cmd.arguments);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("important")});

    const CommandArgs printed =
        expandCommandTemplate(QStringLiteral("sh -c 'printf \"[%s]\" \"$l\"'"), {{QStringLiteral("$l"), QStringLiteral("a  b *")}});
    EXPECT_EQ(hostile::output(dir.path(), printed.program, printed.arguments), QStringLiteral("[a  b *]"));
}

// Only a value from outside asks: the command's own texts may stand anywhere, and a template
// asks the same whatever the values are now.
TEST(CommandLine, OnlyOutsideValuesPlacedAsTextAsk)
{
    const QList<CommandValue> values{{QStringLiteral("$f"), QString()}, {QStringLiteral("$s"), QStringLiteral("/start"), false}};
    const struct
    {
        const char* line;
        bool asks;
    } cases[] = {
        {"tool --dir=$s/x $f", false},
        {"tool --name=$f", true}, // even while the value is empty
        {"$s/bin/tool $f", false},
        {"$f.sh", true},
        {"sh -c 'echo $f' $s", false},
        {"sh -c 'echo $((1+$s))'", false},
        {"sh -c 'echo $((1+$f))'", true},
        {"sed -n p $f", false}, // a file for sed, not its script
        {"awk -f prog.awk $f", false},
        {"awk -v x=1 '{print}' $f", false},
        {"gawk --source $f", true},
        {"sed -es/a/$f/ x", true},
        {"sudo -u bob bash -c 'rm \"$f\"'", false},
        {"env FOO=1 python3 -c 'import sys' $f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandCommandTemplate(QString::fromUtf8(c.line), values).needsConsent, c.asks) << c.line;
    EXPECT_EQ(shownCommandLine(QStringLiteral("tool"), {QStringLiteral("--name=a b"), QStringLiteral("it's"), QString()}),
              QStringLiteral("tool '--name=a b' 'it'\\''s' ''"));
}
