// "Megnyitás ezzel": the command that opens a file with a desktop entry, from its Exec line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "HostileCommands.h"
#include "QtPrinters.h"
#include "core/routines/OpenWithCommand.h"

namespace {
QStringList argv(const CommandArgs& c)
{
    return c.program.isEmpty() ? QStringList() : QStringList{c.program} + c.arguments;
}
} // namespace

TEST(OpenWithCommand, TheFileIsAlwaysOneArgument)
{
    const QString file = QStringLiteral("/tmp/a b/$(touch x) \"q\".html");
    const struct
    {
        const char* exec;
        QStringList argv;
        bool asks;
    } cases[] = {
        {"gedit %U", {QStringLiteral("gedit"), file}, false},
        {"gedit", {QStringLiteral("gedit"), file}, false}, // no code: the file goes last
        {"\"/opt/my app/run\" --open=%f", {QStringLiteral("/opt/my app/run"), QStringLiteral("--open=") + file}, true},
        {"sh -c \"echo \\\"\\$1\\\"\" %f", {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo \"$1\""), file}, false},
        {"app %i %c %d 100%% %%f",
         {QStringLiteral("app"), QStringLiteral("--icon"), QStringLiteral("i%c"), QStringLiteral("App"), QStringLiteral("100%"),
          QStringLiteral("%f"), file},
         false},
        {"app \"unclosed %f", {}, false},
    };
    for (const auto& c : cases) {
        DesktopEntry e;
        e.name = QStringLiteral("App");
        e.icon = QStringLiteral("i%c");
        e.exec = QString::fromUtf8(c.exec);
        const CommandArgs command = openWithCommand(e, file);
        EXPECT_EQ(argv(command), c.argv) << c.exec;
        EXPECT_EQ(command.needsConsent, c.asks) << c.exec;
    }
}

// A file code inside a shell's script must not let the name run as code: the script refers to
// it as a positional parameter and the name is an argument of its own.
TEST(OpenWithCommand, AShellScriptGetsTheFileAsAParameterNotAsCode)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("'q' \"a\" b;touch X;$(touch X).html"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file.toUtf8());
    f.close();
    const QString script = QStringLiteral("\"${1}\"");
    const struct
    {
        const char* exec;
        QStringList argv;
        bool runs; // printing the file's name when run
    } cases[] = {
        {"sh -c \"cat %f\"",
         {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("cat ") + script, QStringLiteral("sh"), file},
         true},
        // The words after the script stay in front of the file, the first being $0.
        {"sh -c \"cat %f\" viewer",
         {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("cat ") + script, QStringLiteral("viewer"), file},
         true},
        {"env sh -c \"echo %F\"",
         {QStringLiteral("env"), QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo ") + script, QStringLiteral("sh"), file},
         true},
        // Single quotes do not group in an Exec line: the code stands outside the script word,
        // where the file name is text inside a longer argument.
        {"bash -c 'echo %u'", {QStringLiteral("bash"), QStringLiteral("-c"), QStringLiteral("'echo"), file + QLatin1Char('\'')}, false},
    };
    for (const auto& c : cases) {
        DesktopEntry e;
        e.exec = QString::fromUtf8(c.exec);
        const CommandArgs command = openWithCommand(e, file);
        EXPECT_EQ(argv(command), c.argv) << c.exec;
        EXPECT_EQ(command.needsConsent, !c.runs) << c.exec;
        if (c.runs) {
            EXPECT_EQ(hostile::output(dir.path(), command.program, command.arguments).trimmed(), file) << c.exec;
        }
    }
    // A line without a field code gets the file at its end: after a shell's -c that is the
    // script's own place, so the file comes as a parameter of a script that names it.
    DesktopEntry bare;
    bare.exec = QStringLiteral("sh -ec");
    const CommandArgs appended = openWithCommand(bare, file);
    EXPECT_EQ(argv(appended), (QStringList{QStringLiteral("sh"), QStringLiteral("-ec"), script, QStringLiteral("sh"), file}));
    EXPECT_FALSE(appended.needsConsent);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("X"))));
}

// The table every path that fills a command template answers to, with a hostile file name.
TEST(OpenWithCommand, HostileFileNamesRunAsDataOrAskFirst)
{
    QTemporaryDir scratch;
    for (const QString& name : hostile::values()) {
        const QString file = scratch.filePath(name + QStringLiteral(".html"));
        hostile::expectDataOrStopped(scratch.path(), file, [&](const QStringList& words) {
            DesktopEntry e;
            e.exec = hostile::execLine(words, QStringLiteral("%f"));
            const CommandArgs command = openWithCommand(e, file);
            return hostile::Filled{command, command.needsConsent, e.exec};
        });
    }
}
