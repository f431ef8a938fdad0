#pragma once
// Command lines as argument lists: splitting by the usual quoting rules and filling a user
// command template, never through a shell line built from data.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A user command template split into its program and arguments once; each placeholder is then
// replaced inside its own argument, in one pass, so a substituted value (a file name, the
// selection) stays one argument and cannot change the command. When the program is a shell
// started with "-c", a placeholder in the script becomes a positional parameter ("${1}") and
// its value is passed as an argument of its own, so the shell never parses it as code.
struct CommandArgs
{
    QString program;
    QStringList arguments;
};
CommandArgs expandCommandTemplate(const QString& commandTemplate, const QList<QPair<QString, QString>>& values);
// Splits a command line into arguments: blanks separate, '...' is literal, "..." keeps blanks
// (\" and \\ inside), a backslash outside quotes takes the next character. No shell.
QStringList splitCommandLine(const QString& line);
// 'text' for a POSIX shell: every ' becomes '\''.
QString shellQuote(const QString& text);
