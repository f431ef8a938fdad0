#pragma once
// Command lines as argument lists: splitting by the usual quoting rules and filling a command
// template, never through a shell line built from data.
#include <QList>
#include <QString>
#include <QStringList>

// A placeholder of a command template and its value. `outside`: the value comes from a
// document or a file name and may hold anything; the command's own texts (its start folder,
// its buffer file, an answer the user typed) are not outside values.
struct CommandValue
{
    QString key;
    QString value;
    bool outside = true;
};

// A command template split into its program and arguments once; each placeholder is then
// replaced inside its own argument, in one pass, so a value (a file name, the selection) never
// adds or splits arguments. A value goes in only
//  - as a whole argument of its own, or
//  - into the script of a POSIX shell's "-c" (the shell found as the program or after a wrapper
//    that starts it with its arguments unchanged, its options read as the shell reads them), as
//    a positional parameter ("${1}" ...) in the quoting the user wrote there: the value follows
//    the script as an argument of its own and the shell never parses it as code.
// Anywhere else (inside a longer argument, in the code an interpreter takes, in a part of a
// script where a parameter cannot stand) the value is put in as text and `needsConsent` is set:
// the program may read it as code, so the command runs only once the user agreed to it.
struct CommandArgs
{
    QString program;
    QStringList arguments;
    bool needsConsent = false;
};
CommandArgs expandCommandTemplate(const QString& commandTemplate, const QList<CommandValue>& values);
// The same for a program named on its own (its path may hold blanks; it is taken as it is) and
// the template of its arguments. `dropEmptied`: an argument that its placeholders left empty is
// left out (a literal "" stays), as a one-line command line loses an empty value.
CommandArgs expandCommandArguments(const QString& program, const QString& argumentTemplate, const QList<CommandValue>& values,
                                   bool dropEmptied = false);
// The same for a template already split into words, the program first.
CommandArgs expandCommandWords(const QStringList& words, const QList<CommandValue>& values, bool dropEmptied = false);
// True when a placeholder stands in the code an interpreter that is no shell gets inline
// ("python3 -c", "perl -e", "ruby -e", "node -e", "php -r", "lua -e", "Rscript -e"), directly or
// after a wrapper: there a value would be read as code and no quoting makes it data, so such a
// template is refused.
bool placesValueInInlineCode(const QString& program, const QString& argumentTemplate, const QStringList& keys);
// Splits a command line into arguments: blanks separate, '...' is literal, "..." keeps blanks
// (\" and \\ inside), a backslash outside quotes takes the next character. No shell.
QStringList splitCommandLine(const QString& line);
// 'text' for a POSIX shell: every ' becomes '\''.
QString shellQuote(const QString& text);
// The command as a POSIX shell would take it, to show to the user: an argument with anything
// but letters, digits and "-_./:=+,@%" is quoted.
QString shownCommandLine(const QString& program, const QStringList& arguments);
