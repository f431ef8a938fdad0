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
// The same for a program named on its own (its path may hold blanks; it is taken as it is) and
// the template of its arguments. `dropEmptied`: an argument that its placeholders left empty is
// left out (a literal "" stays), as a one-line command line loses an empty value.
CommandArgs expandCommandArguments(const QString& program, const QString& argumentTemplate, const QList<QPair<QString, QString>>& values,
                                   bool dropEmptied = false);
// True when a placeholder stands in the code an interpreter that is no shell gets inline
// ("python3 -c", "perl -e", "ruby -e", "node -e", "php -r"), directly or after a wrapper: there a
// value would be read as code and no quoting makes it data, so such a template is refused.
bool placesValueInInlineCode(const QString& program, const QString& argumentTemplate, const QStringList& keys);
// Splits a command line into arguments: blanks separate, '...' is literal, "..." keeps blanks
// (\" and \\ inside), a backslash outside quotes takes the next character. No shell.
QStringList splitCommandLine(const QString& line);
// 'text' for a POSIX shell: every ' becomes '\''.
QString shellQuote(const QString& text);
