#pragma once
// Command templates that put one value where a program might run it, for every path that fills
// a command template (user commands, "Megnyitás ezzel", test browsers): each either runs with a
// hostile value and prints exactly what it should, or must not run before the user agreed (or
// is refused). "@V@" stands for the placeholder in the words.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "utils/CommandLine.h"

namespace hostile {

// Values that would run "touch PWNED" wherever a shell read them as code: blanks, a glob,
// quotes of both kinds, $( ), backquotes, ";", "#", and a line break.
inline QStringList values()
{
    return {QStringLiteral("a  b * \"; touch PWNED; \" $(touch PWNED) `touch PWNED` it's \\ $HOME; touch PWNED #"),
            QStringLiteral("x'; touch PWNED; '\n$(touch PWNED)")};
}

struct CommandCase
{
    QStringList words;
    QString output; // what it prints, "@V@" standing for the value; null: it must not run unasked
};

inline std::vector<CommandCase> cases()
{
    const auto q = [](const char* s) { return QString::fromUtf8(s); };
    const QString v = QStringLiteral("[@V@]");
    return {
        // A whole argument of its own.
        {{q("printf"), q("[%s]"), q("@V@")}, v},
        // POSIX shells, the script after options as the shell reads them, in each quoting.
        {{q("sh"), q("-c"), q("printf '[%s]' @V@")}, v},
        {{q("sh"), q("-c"), q("printf '[%s]' \"@V@\"")}, v},
        {{q("sh"), q("-c"), q("printf \"[%s]\" 'x@V@y'")}, q("[x@V@y]")},
        {{q("bash"), q("-c"), q("--"), q("printf '[%s]' \"@V@\"")}, v},
        {{q("bash"), q("-e"), q("-c"), q("printf '[%s]' @V@")}, v},
        {{q("dash"), q("-xc"), q("printf '[%s]' \"@V@.bak\"")}, q("[@V@.bak]")},
        {{q("bash"), q("-o"), q("pipefail"), q("-c"), q("printf '[%s]' \"@V@\" | cat")}, v},
        {{q("bash"), q("--norc"), q("-c"), q("printf '[%s]' $'\\t'@V@$'\\t'")}, q("[\t@V@\t]")},
        {{q("bash"), q("-c"), q("printf '[%s]' $'<@V@>'")}, q("[<@V@>]")},
        {{q("sh"), q("-c"), q("printf '[%s|%s]' \"$1\" \"${x:-@V@}\""), q("zero"), q("one")}, q("[one|@V@]")},
        {{q("sh"), q("-c"), q("printf '[%s]' ${x:-@V@} # it's the value")}, v},
        {{q("sh"), q("-c"), q("cat <<EOF\n[@V@]\nEOF")}, q("[@V@]\n")},
        {{q("bash"), q("-c"), q("cat <<< [@V@]")}, q("[@V@]\n")},
        // Wrappers that start the shell with its arguments unchanged.
        {{q("env"), q("LC_ALL=C"), q("sh"), q("-c"), q("printf '[%s]' \"$(printf %s \"@V@\")\"")}, v},
        {{q("nice"), q("-n"), q("1"), q("sh"), q("-c"), q("printf '[%s]' \"`printf %s @V@`\"")}, v},
        {{q("timeout"), q("20"), q("flock"), q("lock"), q("bash"), q("-ec"), q("printf '[%s]' \"@V@\"")}, v},
        // Inside a longer argument, or in code another program runs: asked first.
        {{q("printf"), q("[%s]"), q("--out=@V@")}, {}},
        {{q("printf"), q("[%s]"), q("@V@/backup/")}, {}},
        {{q("awk"), q("BEGIN { printf \"[%s]\", \"@V@\" }")}, {}},
        {{q("awk"), q("@V@")}, {}},
        {{q("sed"), q("-n"), q("s/^/[@V@]/p")}, {}},
        {{q("sed"), q("-e"), q("@V@"), q("/dev/null")}, {}},
        {{q("flock"), q("lock"), q("-c"), q("printf '[%s]' '@V@'")}, {}},
        {{q("flock"), q("lock"), q("-c"), q("@V@")}, {}},
        {{q("su"), q("-c"), q("printf '[%s]' '@V@'"), q("root")}, {}},
        {{q("script"), q("-qc"), q("printf '[%s]' '@V@'"), q("/dev/null")}, {}},
        {{q("ssh"), q("localhost"), q("printf '[%s]' @V@")}, {}},
        {{q("xargs"), q("sh"), q("-c"), q("printf '[%s]' \"@V@\"")}, {}},
        {{q("env"), q("-S"), q("sh -c 'printf [%s] @V@'")}, {}},
        {{q("sh"), q("-c"), q("echo $((@V@))")}, {}},
        {{q("sh"), q("-c"), q("cat <<'EOF'\n[@V@]\nEOF")}, {}},
        {{q("python3"), q("-c"), q("print('[@V@]')")}, {}},
        {{q("pypy3"), q("-I"), q("-c"), q("print('[@V@]')")}, {}},
        {{q("perl"), q("-ne"), q("print '[@V@]'")}, {}},
        {{q("lua5.4"), q("-e"), q("print('[@V@]')")}, {}},
        {{q("Rscript"), q("-e"), q("cat('[@V@]')")}, {}},
        {{q("node"), q("-e"), q("console.log('[@V@]')")}, {}},
    };
}

// A word for splitCommandLine: double quotes, with \ and " escaped.
inline QString commandLineWord(const QString& word)
{
    return QLatin1Char('"')
        + QString(word).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""))
        + QLatin1Char('"');
}

// The words joined as a command line, "@V@" becoming `key`.
inline QString commandLine(const QStringList& words, const QString& key)
{
    QStringList out;
    for (const QString& w : words)
        out << commandLineWord(w);
    return out.join(QLatin1Char(' ')).replace(QStringLiteral("@V@"), key);
}

// The words as a desktop entry's Exec line: double quotes with " ` $ \ escaped, "%" doubled,
// "@V@" becoming `key`.
inline QString execLine(const QStringList& words, const QString& key)
{
    QStringList out;
    for (QString w : words) {
        for (const char* c : {"\\", "\"", "`", "$"})
            w.replace(QLatin1String(c), QLatin1Char('\\') + QLatin1String(c));
        out << QLatin1Char('"') + w.replace(QLatin1Char('%'), QStringLiteral("%%")) + QLatin1Char('"');
    }
    return out.join(QLatin1Char(' ')).replace(QStringLiteral("@V@"), key);
}

// Runs the program in `folder` and gives what it printed.
inline QString output(const QString& folder, const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, arguments);
    if (!p.waitForFinished(20000))
        p.kill();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// True when some run made the file that the values' code would make.
inline bool pwned(const QString& folder)
{
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("PWNED")));
}

// What a path made of a case's words: the command, whether it is stopped before it runs (asked
// or refused), and the template to name in a failure.
struct Filled
{
    CommandArgs command;
    bool stopped = false;
    QString shown;
};

// Every case filled by `fill` with `value`: the cases that may run do, in `folder`, and print
// what they should; the others are stopped. Nothing runs the values' code.
inline void expectDataOrStopped(const QString& folder, const QString& value, const std::function<Filled(const QStringList&)>& fill)
{
    for (const CommandCase& c : cases()) {
        const Filled f = fill(c.words);
        EXPECT_EQ(f.stopped, c.output.isNull()) << f.shown.toStdString();
        if (c.output.isNull())
            continue;
        EXPECT_EQ(output(folder, f.command.program, f.command.arguments), QString(c.output).replace(QStringLiteral("@V@"), value))
            << f.shown.toStdString();
    }
    EXPECT_FALSE(pwned(folder));
}

} // namespace hostile
